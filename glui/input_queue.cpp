#include "glui/input_queue.h"

#include <imgui.h>

#include <cfloat>
#include <set>
#include <utility>

namespace {

bool IsButton(InputKind kind) {
    return kind == InputKind::kButtonDown || kind == InputKind::kButtonUp;
}

bool IsKey(InputKind kind) {
    return kind == InputKind::kKeyDown || kind == InputKind::kKeyUp;
}

// GLUT reports Ctrl+A..Ctrl+Z as 1..26, and a letter in the case the shift
// key gave it, each at the moment of the event: a letter pressed with Control
// comes up as the plain letter when Control was let go first. One key, one
// code, whichever form it came in.
int KeyIdentity(int code) {
    if (code >= 1 && code <= 26) return code - 1 + 'A';
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    return code;
}

bool SameModifiers(const InputEvent& a, const InputEvent& b) {
    return a.ctrl == b.ctrl && a.shift == b.shift && a.alt == b.alt;
}

// Like the backend, mark all the key's forms down or up.
void SetKeyDown(ImGuiIO& io, int code, bool down) {
    if (code < 0 || code >= static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) return;
    io.KeysDown[code] = down;
    const int key = KeyIdentity(code);
    if (key >= 'A' && key <= 'Z') {
        io.KeysDown[key - 'A' + 1] = io.KeysDown[key] = io.KeysDown[key - 'A' + 'a'] = down;
    }
}

}  // namespace

std::vector<InputEvent> TakeFrameEvents(std::deque<InputEvent>* queue) {
    std::vector<InputEvent> frame;
    std::set<std::pair<bool, int>> changed;  // (is a key, code)
    bool button_changed = false;
    bool key_pressed = false;
    // ImGui reads the modifiers once a frame too: from the frame's first key
    // press or button change on, they must stay as they were at it.
    bool modifiers_held = false;
    InputEvent held{InputKind::kKeyDown};
    while (!queue->empty()) {
        const InputEvent& event = queue->front();
        if (event.kind == InputKind::kMotion && button_changed) break;
        if (modifiers_held && event.has_modifiers && !SameModifiers(event, held)) break;
        if (IsButton(event.kind) || IsKey(event.kind)) {
            const bool is_key = IsKey(event.kind);
            const auto id = std::make_pair(is_key, is_key ? KeyIdentity(event.code) : event.code);
            if (changed.count(id)) break;
            if (event.kind == InputKind::kKeyDown) {
                if (key_pressed || button_changed) break;
                key_pressed = true;
            }
            changed.insert(id);
            if (!is_key) button_changed = true;
            if ((event.kind == InputKind::kKeyDown || !is_key) && event.has_modifiers) {
                modifiers_held = true;
                held = event;
            }
        }
        frame.push_back(event);
        queue->pop_front();
    }
    return frame;
}

void ApplyInputEvent(const InputEvent& event, ImGuiIO& io) {
    if (event.has_modifiers) {
        io.KeyCtrl = event.ctrl;
        io.KeyShift = event.shift;
        io.KeyAlt = event.alt;
    }
    switch (event.kind) {
        case InputKind::kMotion:
            io.MousePos = ImVec2(static_cast<float>(event.x), static_cast<float>(event.y));
            break;
        case InputKind::kButtonDown:
        case InputKind::kButtonUp:
            io.MousePos = ImVec2(static_cast<float>(event.x), static_cast<float>(event.y));
            if (event.code >= 0 && event.code < static_cast<int>(IM_ARRAYSIZE(io.MouseDown))) {
                io.MouseDown[event.code] = event.kind == InputKind::kButtonDown;
            }
            break;
        case InputKind::kKeyDown:
            if (event.character >= 32 && event.character != 127) {
                io.AddInputCharacter(event.character);
            }
            SetKeyDown(io, event.code, true);
            break;
        case InputKind::kKeyUp:
            SetKeyDown(io, event.code, false);
            break;
        case InputKind::kPointerLeft:
            io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            break;
    }
}
