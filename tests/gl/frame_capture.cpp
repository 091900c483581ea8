/*
 * Draws a frame with Display and copies the back buffer into memory, top row first, for tests to
 * examine or save; the window must be open before a frame is rendered or resized.
 */
#include "tests/gl/frame_capture.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/lifecycle.h"
#include "preview/preview.h"
#include "state/state.h"

void OpenPreviewWindow() {
    static bool open = false;
    if (open) return;
    int argc = 1;
    char name[] = "preview_gl_tests";
    char* argv[] = {name, nullptr};
    OpenPreview(&argc, argv);
    open = true;
}

Frame RenderFrame() {
    Display();
    glFinish();
    Frame frame;
    frame.width = glutGet(GLUT_WINDOW_WIDTH);
    frame.height = glutGet(GLUT_WINDOW_HEIGHT);
    std::vector<unsigned char> bottom_up(3 * frame.width * frame.height);
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad a 401-pixel row from 1203 bytes to 1204 and overrun the
    // tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
    frame.rgb.resize(bottom_up.size());
    const int row = 3 * frame.width;
    for (int y = 0; y < frame.height; ++y) {
        // GL returns the bottom row first: at height 400, row 0 comes from row 399.
        std::copy(&bottom_up[(frame.height - 1 - y) * row], &bottom_up[(frame.height - y) * row],
                  &frame.rgb[y * row]);
    }
    return frame;
}

void SaveFrame(const Frame& frame, const std::string& name) {
    const std::string base = std::string(JOINTARA_ARTIFACT_DIR) + "/" + name;
    FILE* out = fopen((base + ".ppm").c_str(), "wb");
    if (!out) return;
    fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
    fwrite(frame.rgb.data(), 1, frame.rgb.size(), out);
    fclose(out);
    const std::string convert = "convert '" + base + ".ppm' '" + base + ".png' 2>/dev/null";
    if (std::system(convert.c_str()) == 0) std::remove((base + ".ppm").c_str());
}

void ResizePreviewWindow(int width, int height) {
    glutSetWindow(MainWindowId);
    glutReshapeWindow(width, height);
    // The new size arrives through events, so they are pumped here, for at most 200 rounds of 5
    // ms; then it returns whatever the size.
    for (int i = 0; i < 200; ++i) {
        glutMainLoopEvent();
        if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) return;
        usleep(5000);
    }
}
