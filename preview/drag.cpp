/*
 * Keeps the held buttons as bits and the last pointer position in shared state, and turns each
 * drag's step from that position into angle or scale changes.
 */
#include "preview/drag.h"

#include "state/state.h"

void PressButton(int mask, int x, int y) {
    PressedButtons |= mask;
    LastMouseX = x;
    LastMouseY = y;
}

void ReleaseButton(int mask) {
    PressedButtons &= ~mask;
}

void DragTo(int x, int y) {
    const int dx = x - LastMouseX;
    const int dy = y - LastMouseY;
    if (PressedButtons & kLeftMask) {
        ViewAngleX = WrapAngle(ViewAngleX + dy * kDegreesPerPixel);
        ViewAngleY = WrapAngle(ViewAngleY + dx * kDegreesPerPixel);
    }
    // Right and up enlarge; equal moves right and down cancel.
    if (PressedButtons & kMiddleMask) {
        // Window y grows downward, so 20 right and 10 up gives dx 20, dy -10 and adds 30 x 0.005 =
        // 0.15.
        ViewScale += (dx - dy) * kScalePerPixel;
        if (ViewScale < kMinimumScale) ViewScale = kMinimumScale;
    }
    LastMouseX = x;
    LastMouseY = y;
}
