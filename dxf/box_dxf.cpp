#include "dxf/box_dxf.h"

#include <cstdio>

#include "app/state.h"
#include "dxf/layout_dxf.h"
#include "fileio/atomic_file.h"
#include "layout/rows_layout.h"

Layout PlainLayout(const PanelSizeSet& p, const MaterialSheet& sheet) {
    const PlainPanelSizes sizes = {p.front_width, p.front_height, p.side_width,
                                   p.side_height, p.top_width,    p.top_depth};
    return PlainRowsLayout(sizes, sheet.length, sheet.width);
}

Layout CurrentPlainLayout() {
    return PlainLayout(CurrentPanelSizes(), CurrentMaterialSheet());
}

int WritePanelFile(const char* path, const std::function<void(FILE*)>& write) {
    AtomicWriteOptions options;
    options.may_wait = false;
    return WriteFileAtomically(path, write, options);
}

void WriteBoxDxf() {
    // Held-back input can reach the button before any frame has derived the
    // sizes of what was typed, so they are derived here, without a trace.
    const Layout layout = PlainLayout(DerivePanelSizes(CurrentBoxInputs(), CurrentPanelSizes()),
                                      CurrentMaterialSheet());
    const int error =
        WritePanelFile(kBoxDxfFileName, [&](FILE* out) { WritePlainLayoutDxf(out, layout); });
    if (error && DebugTrace) fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
