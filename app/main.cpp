#include "app/state.h"
#include "dxf/box_dxf.h"

int main() {
    ResetViewState();
    ComputePanelSizes();
    WriteBoxDxf();
    return 0;
}
