// What one display of a panel window does with the input held back since
// the one before. Window-free: the window code hands in its own steps, the
// tests theirs, and both run this same loop.
#pragma once

#include <deque>
#include <functional>

#include "glui/input_queue.h"

namespace glui {

class ControlTree;

// The window's part in a display.
struct PanelFrameSteps {
    std::function<void()> new_frame;       // starts an ImGui frame (ImGui::NewFrame last)
    std::function<void()> show_frame;      // draws what ImGui rendered and shows it
    std::function<void()> main_redisplay;  // asks for a frame of the main window
    std::function<void()> run_callbacks;   // runs the tree's due callbacks
};

// Runs the held-back input through ImGui frames of tree, in the current
// ImGui context: one frame per slice TakeFrameEvents hands out, so that no
// press, release or key is lost. All frames but the last run without being
// drawn, so a burst of input (a click and typed text after a stall) takes
// effect within this one display instead of a frame period each; the last
// frame is drawn and shown. After each frame the main window is asked for a
// frame when a control changed a live variable, and the callbacks the frame
// queued run. Returns whether the window should display again: input came
// in meanwhile, the last frame pressed or released something (which changes
// how ImGui draws the next), or a control wants drawing.
bool RunPanelDisplay(ControlTree* tree, std::deque<InputEvent>* input,
                     const PanelFrameSteps& steps);

}  // namespace glui
