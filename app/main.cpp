#include <GL/freeglut.h>

#include "app/lifecycle.h"
#include "panel/control_panel.h"
#include "preview/preview.h"

int main(int argc, char** argv) {
    glutInit(&argc, argv);  // GLUT's own options; Jointara has none
    InitGraphics();
    InitLists();
    ResetState();
    InitGlui();
    glutMainLoop();
    return 0;
}
