// jointara as the cut rollout will show it: the same program and options,
// with the preview's maker's view on (every cut contour drawn as a line, the
// view fitted to the box). The benchmarks measure what that view costs.
#include <GL/freeglut.h>

#include "app/lifecycle.h"
#include "app/start_options.h"
#include "app/window_system.h"
#include "state/state.h"

int main(int argc, char** argv) {
    const int answered = ReadStartOptions(argc, argv);
    if (answered != kStartGoOn) return answered;
    MakerView = true;
    LimitSoftwareRendererThreads();
    OpenPreview(&argc, argv);
    InitGlui(LifecycleCallbacks());
    glutMainLoop();
    return 0;
}
