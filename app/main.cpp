#include <GL/freeglut.h>

#include "app/lifecycle.h"
#include "app/start_options.h"

int main(int argc, char** argv) {
    const int answered = ReadStartOptions(argc, argv);
    if (answered != kStartGoOn) return answered;
    OpenPreview(&argc, argv);  // GLUT takes its own options
    InitGlui(LifecycleCallbacks());
    glutMainLoop();
    return 0;
}
