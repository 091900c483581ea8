#include "glui/panel_frames.h"

#include <imgui.h>

#include <vector>

#include "glui/control_tree.h"

namespace glui {

namespace {

// Pointer motion shows in its own frame; a press or release also changes
// what ImGui draws in the frame after (the active and hovered looks).
bool PressesOrReleases(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        if (event.kind != InputKind::kMotion && event.kind != InputKind::kPointerLeft) return true;
    }
    return false;
}

void ApplyAll(const std::vector<InputEvent>& events) {
    ImGuiIO& io = ImGui::GetIO();
    for (const InputEvent& event : events) ApplyInputEvent(event, io);
}

void AfterFrame(ControlTree* tree, const PanelFrameSteps& steps) {
    if (tree->take_main_redisplay()) steps.main_redisplay();
    if (tree->callbacks_due()) steps.run_callbacks();
}

}  // namespace

bool RunPanelDisplay(ControlTree* tree, std::deque<InputEvent>* input,
                     const PanelFrameSteps& steps) {
    std::vector<InputEvent> events = TakeFrameEvents(input);
    while (!input->empty()) {
        ApplyAll(events);
        steps.new_frame();
        tree->draw_frame();
        ImGui::EndFrame();
        AfterFrame(tree, steps);
        events = TakeFrameEvents(input);
    }
    ApplyAll(events);
    tree->take_redraw();  // this frame draws it

    steps.new_frame();
    tree->draw_frame();
    ImGui::Render();
    steps.show_frame();
    AfterFrame(tree, steps);
    return !input->empty() || PressesOrReleases(events) || tree->take_redraw();
}

}  // namespace glui
