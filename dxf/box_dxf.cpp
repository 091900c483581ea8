#include "dxf/box_dxf.h"

#include <cstdio>

#include "app/state.h"
#include "fileio/atomic_file.h"
#include "dxf/cutting_layout.h"

void WriteBoxDxf() {
    LayoutOutline outlines[kLayoutOutlines];
    ComputeCuttingLayout(outlines);
    const int error =
        WriteFileAtomically(kBoxDxfFileName, [&](FILE* out) { WriteLayoutDxf(out, outlines); });
    if (error && DebugTrace) fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
