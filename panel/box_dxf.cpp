#include "panel/box_dxf.h"

#include <cstdio>

#include "panel/layout_export.h"
#include "state/state.h"

void WriteBoxDxf() {
    // Held-back input can reach the button before any frame has derived the
    // sizes of what was typed, so the export derives them from the inputs,
    // without a trace. The plain layout refuses nothing: only the write
    // can fail.
    if (ExportLayout(StartExportOptions()).status != 0 && DebugTrace)
        fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
