#include <GL/freeglut.h>

#include "app/lifecycle.h"
#include "panel/control_panel.h"

int main(int argc, char** argv) {
    OpenPreview(&argc, argv);  // Jointara has no options of its own
    InitGlui();
    glutMainLoop();
    return 0;
}
