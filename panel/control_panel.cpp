// Placeholder until the control panel lands: drives the idle step and the
// buttons' actions without a panel window.
#include "panel/control_panel.h"

#include <GL/freeglut.h>

#include "app/lifecycle.h"
#include "dxf/box_dxf.h"

void InitGlui() {
    glutIdleFunc(IdleStep);
    glutPositionWindow(400, 50);
}

void OnButton(int id) {
    if (id == kButtonReset) ResetState();
    if (id == kButtonQuit) QuitProgram();
    if (id == kButtonDxf) WriteBoxDxf();
}
