#include "dxf/box_dxf.h"

#include <cstdio>

#include "app/state.h"
#include "dxf/layout_dxf.h"
#include "fileio/atomic_file.h"
#include "layout/rows_layout.h"

Layout PlainLayout(const PanelSizeSet& panels, float thickness, const MaterialSheet& sheet) {
    return PlainRowsLayout(panels, thickness, sheet.length, sheet.width);
}

Layout CurrentPlainLayout() {
    return PlainLayout(CurrentPanelSizes(), Thickness, CurrentMaterialSheet());
}

Layout PlainLayoutOfTheInputs() {
    const BoxInputs inputs = CurrentBoxInputs();
    return PlainLayout(DerivePanelSizes(inputs, CurrentPanelSizes()), inputs.thickness,
                       CurrentMaterialSheet());
}

int WritePanelFile(const char* path, const std::function<void(FILE*)>& write) {
    AtomicWriteOptions options;
    options.may_wait = false;
    return WriteFileAtomically(path, write, options);
}

void WriteBoxDxf() {
    // Held-back input can reach the button before any frame has derived the
    // sizes of what was typed, so they are derived here, without a trace.
    const Layout layout = PlainLayoutOfTheInputs();
    const int error =
        WritePanelFile(kBoxDxfFileName, [&](FILE* out) { WritePlainLayoutDxf(out, layout); });
    if (error && DebugTrace) fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
