// The least program that draws Jointara's default frame: the same preview
// code and the same pacing in one 400 x 400 GLUT window, without the control
// panel. Benchmarks compare Jointara against it.
#include <GL/freeglut.h>

#include "app/lifecycle.h"

int main(int argc, char** argv) {
    OpenPreview(&argc, argv);
    glutIdleFunc(IdleStep);
    glutMainLoop();
    return 0;
}
