// Building a panel's control tree, and what the program asks of it.
#include "glui/glui.h"

#include <cassert>

#include "glui/panel_window.h"

GLUI::GLUI(const char* name) : name_(name), root_(this, "", GLUI_PANEL_NONE) {}

template <typename T>
T* GLUI::place(GLUI_Panel* panel, T* control) {
    assert(panel && "a control needs the panel that receives it");
    panel->add(control);
    redraw_wanted_ = true;
    return control;
}

GLUI_StaticText* GLUI::add_statictext(const char* name) {
    return place(&root_, new GLUI_StaticText(this, name));
}

GLUI_Separator* GLUI::add_separator() {
    return place(&root_, new GLUI_Separator(this));
}

GLUI_Checkbox* GLUI::add_checkbox(const char* name, int* live_var, int id,
                                  GLUI_Update_CB callback) {
    return place(&root_, new GLUI_Checkbox(this, name, live_var, id, callback));
}

GLUI_Panel* GLUI::add_panel(const char* name, int type) {
    return place(&root_, new GLUI_Panel(this, name, type));
}

GLUI_Button* GLUI::add_button(const char* name, int id, GLUI_Update_CB callback) {
    return add_button_to_panel(&root_, name, id, callback);
}

GLUI_RadioGroup* GLUI::add_radiogroup_to_panel(GLUI_Panel* panel, int* live_var, int id,
                                               GLUI_Update_CB callback) {
    return place(panel, new GLUI_RadioGroup(this, live_var, id, callback));
}

GLUI_RadioButton* GLUI::add_radiobutton_to_group(GLUI_RadioGroup* group, const char* name) {
    return place(group, new GLUI_RadioButton(this, group, name));
}

GLUI_Spinner* GLUI::add_spinner_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                         void* live_var, int id, GLUI_Update_CB callback) {
    assert(data_type == GLUI_SPINNER_FLOAT && "spinners bind floats only");
    (void)data_type;
    return place(panel,
                 new GLUI_Spinner(this, panel, name, static_cast<float*>(live_var), id, callback));
}

GLUI_Button* GLUI::add_button_to_panel(GLUI_Panel* panel, const char* name, int id,
                                       GLUI_Update_CB callback) {
    return place(panel, new GLUI_Button(this, name, id, callback));
}

GLUI_Rotation* GLUI::add_rotation_to_panel(GLUI_Panel* panel, const char* name, float* live_var,
                                           int id, GLUI_Update_CB callback) {
    GLUI_Rotation* rotation = place(panel, new GLUI_Rotation(this, name, live_var, id, callback));
    rotations_.push_back(rotation);
    return rotation;
}

GLUI_Column* GLUI::add_column_to_panel(GLUI_Panel* panel, int draw_bar) {
    return place(panel, new GLUI_Column(this, draw_bar != 0));
}

GLUI_Translation* GLUI::add_translation_to_panel(GLUI_Panel* panel, const char* name,
                                                 int trans_type, float* live_var, int id,
                                                 GLUI_Update_CB callback) {
    return place(panel, new GLUI_Translation(this, name, trans_type, live_var, id, callback));
}

void GLUI::sync_live() {
    if (root_.sync_live()) {
        redraw_wanted_ = true;
        PostPanelRedisplay(this);
    }
}

void GLUI::close() {
    closing = true;
    PostPanelRedisplay(this);
}

bool GLUI::idle_step() {
    if (!root_.idle_step()) return false;
    redraw_wanted_ = true;
    main_redisplay_wanted_ = true;
    return true;
}

void GLUI::queue_callback(GLUI_Update_CB callback, int id) {
    if (callback) callbacks_.emplace_back(callback, id);
}

void GLUI::run_callbacks() {
    // A callback may quit, or press for more callbacks through sync_live.
    std::vector<std::pair<GLUI_Update_CB, int>> due;
    due.swap(callbacks_);
    for (const auto& [callback, id] : due) callback(id);
}

bool GLUI::take_main_redisplay() {
    const bool wanted = main_redisplay_wanted_;
    main_redisplay_wanted_ = false;
    return wanted;
}

bool GLUI::take_redraw() {
    const bool wanted = redraw_wanted_;
    redraw_wanted_ = false;
    return wanted;
}
