// GLUI's calls: the controls go to the panel's control tree, the window's
// business to the window code.
#include "glui/glui.h"

#include <cassert>
#include <utility>

#include "glui/control_tree.h"
#include "glui/panel_window.h"

using glui::Panel;
using glui::RadioGroup;

namespace {

// Every GLUI_Panel and GLUI_RadioGroup the program holds came from the
// tree's add calls, which make only these.
Panel* Container(GLUI_Panel* panel) {
    // The cast below has no run-time check, so this catches only a null panel, and only in builds
    // that keep asserts. With NDEBUG a null passes through the cast as null and reaches the tree.
    assert(panel && "a control needs the panel that receives it");
    return static_cast<Panel*>(panel);
}

RadioGroup* Group(GLUI_RadioGroup* group) {
    assert(group && "a radio button needs its group");
    return static_cast<RadioGroup*>(group);
}

}  // namespace

GLUI_Master_Object GLUI_Master;

// The tree is built before the window because the window is opened on a raw pointer to it. The new
// GLUI is handed to the caller as a plain pointer; nothing here keeps a second one.
GLUI* GLUI_Master_Object::create_glui(const char* name, long flags, int x, int y) {
    (void)flags;  // every panel is a top-level window of its own
    auto tree = std::make_unique<glui::ControlTree>(name);
    glui::PanelWindow* window = glui::OpenPanelWindow(tree.get(), x, y);
    // Moving the unique_ptr changes the owner, not the tree's address, so the pointer given to
    // OpenPanelWindow stays good.
    return new GLUI(std::move(tree), window);
}

void GLUI_Master_Object::set_glutIdleFunc(void (*idle)()) {
    glui::SetPanelIdle(idle);
}

// Takes ownership of the tree but only borrows the window, which may be null; the window calls
// below test for that.
GLUI::GLUI(std::unique_ptr<glui::ControlTree> tree, glui::PanelWindow* window)
    : tree_(std::move(tree)), window_(window) {}

// Defined here, not in the header, because unique_ptr needs the full ControlTree type to delete it
// and the header only declares that class.
GLUI::~GLUI() = default;

// The calls that name no panel put their control in the tree's root; the others differ only in
// passing their own container.
GLUI_StaticText* GLUI::add_statictext(const char* name) {
    return tree_->add_statictext(tree_->root(), name);
}

GLUI_Separator* GLUI::add_separator() {
    return tree_->add_separator(tree_->root());
}

GLUI_Checkbox* GLUI::add_checkbox(const char* name, int* live_var, int id,
                                  GLUI_Update_CB callback) {
    return tree_->add_checkbox(tree_->root(), name, live_var, id, callback);
}

GLUI_Panel* GLUI::add_panel(const char* name, int type) {
    return tree_->add_panel(tree_->root(), name, type);
}

GLUI_Rollout* GLUI::add_rollout(const char* name, int open, int type) {
    (void)type;  // a rollout is always framed
    // Any non-zero open counts as open, so 1 and -1 do the same.
    return tree_->add_rollout(tree_->root(), name, open != 0);
}

GLUI_Panel* GLUI::add_panel_to_panel(GLUI_Panel* panel, const char* name, int type) {
    return tree_->add_panel(Container(panel), name, type);
}

GLUI_StaticText* GLUI::add_statictext_to_panel(GLUI_Panel* panel, const char* name) {
    return tree_->add_statictext(Container(panel), name);
}

GLUI_Checkbox* GLUI::add_checkbox_to_panel(GLUI_Panel* panel, const char* name, int* live_var,
                                           int id, GLUI_Update_CB callback) {
    return tree_->add_checkbox(Container(panel), name, live_var, id, callback);
}

GLUI_Button* GLUI::add_button(const char* name, int id, GLUI_Update_CB callback) {
    return tree_->add_button(tree_->root(), name, id, callback);
}

GLUI_RadioGroup* GLUI::add_radiogroup_to_panel(GLUI_Panel* panel, int* live_var, int id,
                                               GLUI_Update_CB callback) {
    return tree_->add_radiogroup(Container(panel), live_var, id, callback);
}

GLUI_RadioButton* GLUI::add_radiobutton_to_group(GLUI_RadioGroup* group, const char* name) {
    return tree_->add_radiobutton(Group(group), name);
}

GLUI_Spinner* GLUI::add_spinner_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                         void* live_var, int id, GLUI_Update_CB callback) {
    assert((data_type == GLUI_SPINNER_FLOAT || data_type == GLUI_SPINNER_INT) &&
           "spinners bind floats or ints");
    // data_type alone decides how the untyped live_var is read, so it must match the variable's
    // real type: GLUI_SPINNER_INT with a float's address would treat the float's bytes as an int.
    // With asserts compiled out, any other value, say 3, takes the float path.
    if (data_type == GLUI_SPINNER_INT)
        return tree_->add_int_spinner(Container(panel), name, static_cast<int*>(live_var), id,
                                      callback);
    return tree_->add_spinner(Container(panel), name, static_cast<float*>(live_var), id, callback);
}

GLUI_EditText* GLUI::add_edittext_to_panel(GLUI_Panel* panel, const char* name,
                                           std::string& live_var, int id, GLUI_Update_CB callback) {
    // The tree gets the string's address, so the string must outlive the control.
    return tree_->add_edittext(Container(panel), name, &live_var, id, callback);
}

GLUI_Button* GLUI::add_button_to_panel(GLUI_Panel* panel, const char* name, int id,
                                       GLUI_Update_CB callback) {
    return tree_->add_button(Container(panel), name, id, callback);
}

GLUI_Rotation* GLUI::add_rotation_to_panel(GLUI_Panel* panel, const char* name, float* live_var,
                                           int id, GLUI_Update_CB callback) {
    return tree_->add_rotation(Container(panel), name, live_var, id, callback);
}

GLUI_Column* GLUI::add_column_to_panel(GLUI_Panel* panel, int draw_bar) {
    return tree_->add_column(Container(panel), draw_bar != 0);
}

GLUI_Translation* GLUI::add_translation_to_panel(GLUI_Panel* panel, const char* name,
                                                 int trans_type, float* live_var, int id,
                                                 GLUI_Update_CB callback) {
    // trans_type also sets how many floats live_var must point to: two for GLUI_TRANSLATION_XY,
    // one for Z or Y. The pointer cannot show a mismatch.
    return tree_->add_translation(Container(panel), name, trans_type, live_var, id, callback);
}

void GLUI::set_main_gfx_window(int window_id) {
    // Without a window the id is dropped, not kept for later.
    if (window_) glui::SetPanelMainWindow(window_, window_id);
}

int GLUI::get_glut_window_id() const {
    // GLUT numbers its windows from 1, so 0 cannot be mistaken for a real one.
    return window_ ? glui::PanelWindowId(window_) : 0;
}

void GLUI::sync_live() {
    // Needs no window, so it works on a tree that stands alone.
    tree_->sync_live();
}

void GLUI::close() {
    if (window_) glui::ClosePanelWindow(window_);
}
