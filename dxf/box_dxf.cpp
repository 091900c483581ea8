#include "dxf/box_dxf.h"

#include <cstdio>

#include "app/state.h"
#include "dxf/cutting_layout.h"
#include "fileio/atomic_file.h"

void WriteBoxDxf() {
    // Held-back input can reach the button before any frame has derived the
    // sizes of what was typed, so they are derived here, without a trace.
    const PanelSizeSet panels = DerivePanelSizes(CurrentBoxInputs(), CurrentPanelSizes());
    LayoutOutline outlines[kLayoutOutlines];
    ComputeCuttingLayout(panels, CurrentMaterialSheet(), outlines);
    const int error =
        WriteFileAtomically(kBoxDxfFileName, [&](FILE* out) { WriteLayoutDxf(out, outlines); });
    if (error && DebugTrace) fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
