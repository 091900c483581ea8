// Writes the export of the start inputs into the directory given, so that an
// independent DXF reader can check it.
#include <unistd.h>

#include <cstdio>

#include "panel/box_dxf.h"
#include "state/state.h"

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        fprintf(stderr, "usage: write_default_boxfile DIRECTORY\n");
        return 2;
    }
    ResetViewState();
    ComputePanelSizes();
    WriteBoxDxf();
    return 0;
}
