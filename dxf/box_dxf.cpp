#include "dxf/box_dxf.h"

#include <cstdio>

#include "app/state.h"
#include "dxf/layout_dxf.h"
#include "fileio/atomic_file.h"
#include "layout/rows_layout.h"

Layout CurrentPlainLayout() {
    const PlainPanelSizes sizes = {FrontWidth, FrontHeight, SideWidth,
                                   SideHeight, TopWidth,    TopDepth};
    return PlainRowsLayout(sizes, MaterialLength, MaterialWidth);
}

void WriteBoxDxf() {
    const Layout layout = CurrentPlainLayout();
    const int error =
        WriteFileAtomically(kBoxDxfFileName, [&](FILE* out) { WritePlainLayoutDxf(out, layout); });
    if (error && DebugTrace) fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
