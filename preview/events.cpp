/*
 * Passes GLUT's pointer events on to the drag arithmetic and asks for a new frame where the
 * picture may have changed; nothing is drawn here. A press or release changes only the button
 * state, so it asks for no frame.
 */
#include "preview/events.h"

#include <GL/freeglut.h>

#include <cstdio>

#include "glui/glui.h"
#include "panel/control_panel.h"
#include "preview/drag.h"
#include "preview/preview.h"
#include "state/state.h"

void MouseButton(int button, int state, int x, int y) {
    if (DebugTrace) fprintf(stderr, "MouseButton: %d, %d, %d, %d\n", button, state, x, y);
    // Stays 0 for a button outside the three: the press then sets no bit but still records the
    // position, and the release clears nothing.
    int mask = 0;
    switch (button) {
        case GLUT_LEFT_BUTTON:
            mask = kLeftMask;
            break;
        case GLUT_MIDDLE_BUTTON:
            mask = kMiddleMask;
            break;
        case GLUT_RIGHT_BUTTON:
            mask = kRightMask;
            break;
        default:
            fprintf(stderr, "Unknown mouse button: %d\n", button);
            break;
    }
    if (state == GLUT_DOWN) {
        PressButton(mask, x, y);
    } else {
        ReleaseButton(mask);
    }
}

void MouseMotion(int x, int y) {
    if (DebugTrace) fprintf(stderr, "MouseMotion: %d, %d\n", x, y);
    DragTo(x, y);
    PostMainRedisplay();
}

void DoKeyboard(unsigned char key, int, int) {
    const unsigned int code = key;
    if (DebugTrace) fprintf(stderr, "DoKeyboard: '%c' (0x%0x)\n", code, code);
    // 27 is the Escape key.
    if (key == 27 || key == 'Q' || key == 'q') {
        OnButton(kButtonQuit);  // does not return
    }
    fprintf(stderr, "Don't know what to do with keyboard hit:: '%c' (0x%0x)\n", code, code);
    if (ControlPanel) ControlPanel->sync_live();
    PostMainRedisplay();
}

// The new size is not stored, since Display reads the window's size again for each frame.
void Resize(int width, int height) {
    if (DebugTrace) fprintf(stderr, "ReSize: %d, %d\n", width, height);
    PostMainRedisplay();
}

void Visibility(int state) {
    if (DebugTrace) fprintf(stderr, "Visibility: %d\n", state);
    if (state == GLUT_VISIBLE) PostMainRedisplay();
}
