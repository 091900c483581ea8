/*
 * Settles the command line before a window opens, then builds the preview and the control panel
 * and hands control to GLUT's event loop.
 */
#include <GL/freeglut.h>

#include "app/lifecycle.h"
#include "app/start_options.h"
#include "app/window_system.h"
#include "panel/cut_rollout.h"
#include "state/state.h"

int main(int argc, char** argv) {
    const int answered = ReadStartOptions(argc, argv);
    if (answered != kStartGoOn) return answered;
    if (WantsCutRollout(StartOptions)) LimitSoftwareRendererThreads();  // the maker's view
    OpenPreview(&argc, argv);  // GLUT takes its own options
    InitGlui(LifecycleCallbacks());
    glutMainLoop();
    return 0;
}
