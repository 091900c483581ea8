// A panel's control tree: placing controls, and what the program and the
// window ask of them as a whole.
#include "glui/control_tree.h"

#include <imgui.h>

#include <cassert>

namespace glui {

ControlTree::ControlTree(const char* name) : name_(name) {
    // The root cannot go through place, as there is no panel yet to receive it. controls_ owns it
    // like the rest; root_ only points to it.
    auto root = std::make_unique<Panel>(this, "", GLUI_PANEL_NONE);
    root_ = root.get();
    controls_.push_back(std::move(root));
}

// Links a new control twice: its container gets a plain pointer, in the order of adding, and
// controls_ takes ownership. Nothing here removes a control, and each is allocated on its own, so
// the returned pointer holds for as long as the tree does, however much controls_ grows.
template <typename T>
T* ControlTree::place(Panel* panel, std::unique_ptr<T> control) {
    assert(panel && "a control needs the panel that receives it");
    // Taken before the move below, which leaves control empty.
    T* placed = control.get();
    panel->add(placed);
    controls_.push_back(std::move(control));
    redraw_wanted_ = true;
    return placed;
}

StaticText* ControlTree::add_statictext(Panel* panel, const char* name) {
    return place(panel, std::make_unique<StaticText>(this, name));
}

Separator* ControlTree::add_separator(Panel* panel) {
    return place(panel, std::make_unique<Separator>(this));
}

Checkbox* ControlTree::add_checkbox(Panel* panel, const char* name, int* live_var, int id,
                                    GLUI_Update_CB callback) {
    return place(panel, std::make_unique<Checkbox>(this, name, live_var, id, callback));
}

Panel* ControlTree::add_panel(Panel* panel, const char* name, int type) {
    return place(panel, std::make_unique<Panel>(this, name, type));
}

RadioGroup* ControlTree::add_radiogroup(Panel* panel, int* live_var, int id,
                                        GLUI_Update_CB callback) {
    return place(panel, std::make_unique<RadioGroup>(this, live_var, id, callback));
}

RadioButton* ControlTree::add_radiobutton(RadioGroup* group, const char* name) {
    // The group serves twice: as the panel that receives the button, and as the group the button
    // belongs to.
    return place(group, std::make_unique<RadioButton>(this, group, name));
}

Rollout* ControlTree::add_rollout(Panel* panel, const char* name, bool open) {
    return place(panel, std::make_unique<Rollout>(this, name, open));
}

Spinner* ControlTree::add_spinner(Panel* panel, const char* name, float* live_var, int id,
                                  GLUI_Update_CB callback) {
    return place(panel, std::make_unique<Spinner>(this, panel, name, live_var, id, callback));
}

Spinner* ControlTree::add_int_spinner(Panel* panel, const char* name, int* live_var, int id,
                                      GLUI_Update_CB callback) {
    return place(panel, std::make_unique<Spinner>(this, panel, name, live_var, id, callback));
}

EditText* ControlTree::add_edittext(Panel* panel, const char* name, std::string* live_var, int id,
                                    GLUI_Update_CB callback) {
    return place(panel, std::make_unique<EditText>(this, panel, name, live_var, id, callback));
}

Button* ControlTree::add_button(Panel* panel, const char* name, int id, GLUI_Update_CB callback) {
    return place(panel, std::make_unique<Button>(this, name, id, callback));
}

Rotation* ControlTree::add_rotation(Panel* panel, const char* name, float* live_var, int id,
                                    GLUI_Update_CB callback) {
    Rotation* rotation =
        place(panel, std::make_unique<Rotation>(this, name, live_var, id, callback));
    // A second, non-owning list, so that rotations() can hand them out without a walk through the
    // panels.
    rotations_.push_back(rotation);
    return rotation;
}

Column* ControlTree::add_column(Panel* panel, bool draw_bar) {
    return place(panel, std::make_unique<Column>(this, draw_bar));
}

Translation* ControlTree::add_translation(Panel* panel, const char* name, int trans_type,
                                          float* live_var, int id, GLUI_Update_CB callback) {
    return place(panel,
                 std::make_unique<Translation>(this, name, trans_type, live_var, id, callback));
}

void ControlTree::sync_live() {
    // One call on the root stands for the whole tree. The program made this change itself, so no
    // callback is queued here and no frame of the main window is asked for.
    if (root_->sync_live()) redisplay();
}

void ControlTree::redisplay() {
    // Set even when there is no hook, so that take_redraw still reports the request.
    redraw_wanted_ = true;
    if (redisplay_) redisplay_();
}

bool ControlTree::idle_step() {
    if (!root_->idle_step()) return false;
    redraw_wanted_ = true;
    // Unlike sync_live, an idle step changes things from the panel's side, so the main window
    // needs a frame as well as the panel.
    main_redisplay_wanted_ = true;
    return true;
}

void ControlTree::queue_callback(GLUI_Update_CB callback, int id) {
    // Null callbacks are dropped here, which lets run_callbacks call every entry without a test.
    // Entries are not merged: two changes of one control before the next run give two calls.
    if (callback) callbacks_.emplace_back(callback, id);
}

void ControlTree::run_callbacks() {
    // A callback may quit, or press for more callbacks through sync_live.
    std::vector<std::pair<GLUI_Update_CB, int>> due;
    // Emptying callbacks_ before the first call means that a callback which queues another adds to
    // callbacks_ and not to the list being walked, whose iterators would otherwise break. The new
    // entry waits for the next run, and callbacks_due reports it until then.
    due.swap(callbacks_);
    for (const auto& [callback, id] : due) callback(id);
}

// Reading clears the flag, so several changes between two calls ask for one frame, and a caller
// that drops the answer loses the request.
bool ControlTree::take_main_redisplay() {
    const bool wanted = main_redisplay_wanted_;
    main_redisplay_wanted_ = false;
    return wanted;
}

bool ControlTree::take_redraw() {
    const bool wanted = redraw_wanted_;
    redraw_wanted_ = false;
    return wanted;
}

void ControlTree::draw_frame() {
    // Pinned to the origin, so that the controls' screen coordinates can be read as distances from
    // the window's corner, as the size below needs.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::Begin(name_.c_str(), nullptr, flags);
    root_->draw();
    // Measured from the controls, not from the ImGui window, which ImGui
    // keeps within the GLUT window that is to be sized from this.
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    // Valid only after the draw above has updated the root's rectangle. x1 and y1 already include
    // the padding on the left and top, so only the far side is added: with a padding of 8,
    // controls ending at x 200 give a width of 208.
    width_ = root_->x1 + padding.x;
    height_ = root_->y1 + padding.y;
    ImGui::End();
}

}  // namespace glui
