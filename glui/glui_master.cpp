#include <GL/freeglut.h>

#include "glui/glui.h"
#include "glui/panel_window.h"

GLUI_Master_Object GLUI_Master;

GLUI* GLUI_Master_Object::create_glui(const char* name, long flags, int x, int y) {
    (void)flags;  // every panel is a top-level window of its own
    GLUI* glui = new GLUI(name);
    OpenPanelWindow(glui, x, y);
    windows.push_back(glui);
    return glui;
}

void GLUI_Master_Object::set_glutIdleFunc(void (*idle)()) {
    user_idle = idle;
    glutIdleFunc(PanelIdle);
}
