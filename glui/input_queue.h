// The panel window's input, held between GLUT's callbacks and the next ImGui
// frame. Dear ImGui 1.86 reads the state of the mouse buttons and keys once
// per frame, so a press and its release that arrive between two frames
// would never be seen. The queue hands each frame only events that the frame
// can show without losing any, and keeps the rest for the frames after.
#pragma once

#include <deque>
#include <vector>

struct ImGuiIO;

enum class InputKind {
    kMotion,       // pointer moved to x, y
    kButtonDown,   // code: 0 left, 1 right, 2 middle (ImGui's order)
    kButtonUp,     //
    kKeyDown,      // code: the byte GLUT gives a key, or kSpecialKeyBase + a
    kKeyUp,        // GLUT special key: ImGui's GLUT backend's key map
    kPointerLeft,  // the pointer left the window
};

struct InputEvent {
    InputKind kind;
    int code = 0;
    int x = 0, y = 0;
    unsigned int character = 0;  // typed character of a key press, 0 for none
    bool ctrl = false, shift = false, alt = false;
    bool has_modifiers = false;  // GLUT reports modifiers with keys and buttons only
};

// Where the backend's key map puts GLUT's special keys (arrows, Home, End).
constexpr int kSpecialKeyBase = 256;

// Takes from the front of the queue the events of one frame: all of them
// but from the first one that the frame would lose or misorder: a second
// change of the same button or key (in any of the forms GLUT gives a key), a
// second key press (ImGui inserts typed characters before it handles editing
// keys), a key press after a button change (a text field that a click just
// made active takes no editing keys in that frame), other modifiers than at
// the frame's first press or button change, or pointer motion after a
// button change (so a drag starts where the button went down).
std::vector<InputEvent> TakeFrameEvents(std::deque<InputEvent>* queue);

// Gives one event to ImGui, following the key map of ImGui's GLUT backend.
void ApplyInputEvent(const InputEvent& event, ImGuiIO& io);
