#include "app/lifecycle.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "app/frame_pacer.h"
#include "app/window_system.h"
#include "glui/glui.h"
#include "preview/events.h"
#include "preview/preview.h"
#include "state/state.h"

void InitGraphics() {
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 400);
    MainWindowId = glutCreateWindow("Jointara");
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glutSetWindow(MainWindowId);
    RequestVerticalSync();

    glutDisplayFunc(Display);
    glutReshapeFunc(Resize);
    glutKeyboardFunc(DoKeyboard);
    glutMouseFunc(MouseButton);
    glutMotionFunc(MouseMotion);
    glutVisibilityFunc(Visibility);
    // The idle step is registered through the control panel.
}

void OpenPreview(int* argc, char** argv) {
    glutInit(argc, argv);
    InitGraphics();
    InitLists();
    ResetState();
}

void ResetState() {
    ResetViewState();
    PostMainRedisplay();
}

// Paced: a pass before the next frame is due only waits, and returns as soon
// as input arrives so that GLUT handles it at once.
void IdleStep() {
    const double now = MonotonicSeconds();
    if (!TakeFrameIfDue(now)) {
        WaitForInputOrTimeout(SecondsUntilFrameDue(now));
        return;
    }
    AdvanceAutoRotation();
    PostMainRedisplay();
}

PanelCallbacks LifecycleCallbacks() {
    return {ResetState, QuitProgram, IdleStep, RequestVerticalSync};
}

void QuitProgram() {
    if (ControlPanel) ControlPanel->close();
    glFinish();
    glutDestroyWindow(MainWindowId);
    exit(0);
}
