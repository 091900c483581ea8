// Window-free arithmetic of pointer drags in the preview: which buttons are
// held, and how a drag turns and scales the model.
#pragma once

constexpr float kScalePerPixel = 0.005f;  // ViewScale change per pixel of a middle drag

// A press of the button with the given PressedButtons mask (0 for a button we
// do not know) at window position x, y.
void PressButton(int mask, int x, int y);

// A release; the last position stays.
void ReleaseButton(int mask);

// A drag to x, y: a held left button turns the model, a held middle button
// scales it; the position is recorded whatever is held.
void DragTo(int x, int y);
