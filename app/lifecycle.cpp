#include "app/lifecycle.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "app/state.h"
#include "glui/glui.h"
#include "preview/events.h"
#include "preview/preview.h"

void PostMainRedisplay() {
    glutSetWindow(MainWindowId);
    glutPostRedisplay();
}

void InitGraphics() {
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 400);
    MainWindowId = glutCreateWindow("Jointara");
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glutSetWindow(MainWindowId);

    glutDisplayFunc(Display);
    glutReshapeFunc(Resize);
    glutKeyboardFunc(DoKeyboard);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);
    glutVisibilityFunc(Visibility);
    // The idle step is registered through the control panel.
}

void ResetState() {
    ResetViewState();
    PostMainRedisplay();
}

void IdleStep() {
    AdvanceAutoRotation();
    PostMainRedisplay();
}

void QuitProgram() {
    if (ControlPanel) ControlPanel->close();
    glFinish();
    glutDestroyWindow(MainWindowId);
    exit(0);
}
