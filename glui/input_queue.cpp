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
// key gave it; like the backend, mark all the key's forms down or up.
void SetKeyDown(ImGuiIO& io, int code, bool down) {
    if (code < 0 || code >= static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) return;
    io.KeysDown[code] = down;
    if (code >= 1 && code <= 26) {
        io.KeysDown[code - 1 + 'a'] = io.KeysDown[code - 1 + 'A'] = down;
    } else if (code >= 'a' && code <= 'z') {
        io.KeysDown[code - 'a' + 'A'] = down;
    } else if (code >= 'A' && code <= 'Z') {
        io.KeysDown[code - 'A' + 'a'] = down;
    }
}

}  // namespace

std::vector<InputEvent> TakeFrameEvents(std::deque<InputEvent>* queue) {
    std::vector<InputEvent> frame;
    std::set<std::pair<bool, int>> changed;  // (is a key, code)
    bool button_changed = false;
    bool key_pressed = false;
    while (!queue->empty()) {
        const InputEvent& event = queue->front();
        if (event.kind == InputKind::kMotion && button_changed) break;
        if (IsButton(event.kind) || IsKey(event.kind)) {
            const auto id = std::make_pair(IsKey(event.kind), event.code);
            if (changed.count(id)) break;
            if (event.kind == InputKind::kKeyDown) {
                if (key_pressed) break;
                key_pressed = true;
            }
            changed.insert(id);
            if (IsButton(event.kind)) button_changed = true;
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
