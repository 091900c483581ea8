// The control panel's widget layer as the program sees it: GLUI's calls,
// standing on Dear ImGui in a top-level GLUT window of its own. Controls are
// bound by address to the program's variables ("live variables"): a change
// by the user writes the variable at once and asks for a frame of the main
// graphics window; the program calls sync_live after changing bound
// variables itself.
//
// This is all the program may use. The layer's own side is in
// glui/control_tree.h and glui/panel_window.h.
#pragma once

#include <memory>
#include <string>

namespace glui {
class ControlTree;
struct PanelWindow;
}  // namespace glui

// Callback of a control, given the control's id.
typedef void (*GLUI_Update_CB)(int id);

// Panel styles.
constexpr int GLUI_PANEL_NONE = 0;      // no frame, no title: only groups controls
constexpr int GLUI_PANEL_EMBOSSED = 1;  // etched frame, title on its top edge

// Spinner value types: an int or a float live variable.
constexpr int GLUI_SPINNER_INT = 1;
constexpr int GLUI_SPINNER_FLOAT = 2;

// What a spinner does with a value beyond its limits.
constexpr int GLUI_LIMIT_NONE = 0;
constexpr int GLUI_LIMIT_CLAMP = 1;  // replaced by the limit it passed

// Translation controls: which way a drag moves the bound floats.
constexpr int GLUI_TRANSLATION_XY = 0;  // two floats: right and up
constexpr int GLUI_TRANSLATION_Z = 1;   // one float: up
constexpr int GLUI_TRANSLATION_Y = 3;   // one float: up

// What the controls that take input can do: stand greyed, taking neither
// pointer nor keys, until enabled again. A disabled panel disables all it
// holds.
class GLUI_Control {
  public:
    virtual void enable() = 0;
    virtual void disable() = 0;

  protected:
    ~GLUI_Control() = default;
};

// The controls, as the add_ calls return them. The layer makes them; they
// last as long as their window.
class GLUI_StaticText {
  public:
    // Shows text in place of what it showed; a long text wraps.
    virtual void set_text(const char* text) = 0;

  protected:
    ~GLUI_StaticText() = default;
};
class GLUI_Separator {};
class GLUI_Checkbox : public GLUI_Control {};
class GLUI_Column {};
class GLUI_Button {};
class GLUI_RadioButton {};
// A container, for the add_..._to_panel calls.
class GLUI_Panel : public GLUI_Control {};
// A container whose title opens and closes it; a GLUI_Panel for the
// add_..._to_panel calls.
class GLUI_Rollout : public GLUI_Panel {};
// A one-line text field.
class GLUI_EditText : public GLUI_Control {};
// For add_radiobutton_to_group.
class GLUI_RadioGroup {};

class GLUI_Spinner : public GLUI_Control {
  public:
    // With GLUI_LIMIT_CLAMP, a value beyond a limit becomes that limit.
    // Limits may be set again (a new unit): the value is clamped to the new
    // ones at once.
    virtual void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP) = 0;
    // The same for an int spinner.
    virtual void set_int_limits(int low, int high, int limit_type = GLUI_LIMIT_CLAMP) = 0;

  protected:
    ~GLUI_Spinner() = default;
};

class GLUI_Rotation {
  public:
    // With a damping above 0, a ball let go while moving keeps turning on
    // idle passes, each turn that factor of the one before.
    virtual void set_spin(float damping) = 0;

  protected:
    ~GLUI_Rotation() = default;
};

class GLUI_Translation {
  public:
    // Change of the bound value per pixel dragged.
    virtual void set_speed(float speed) = 0;

  protected:
    ~GLUI_Translation() = default;
};

// One panel window and its controls, made by GLUI_Master.create_glui.
class GLUI {
  public:
    // The controls of tree in window; without a window (tests) the controls
    // work alone.
    GLUI(std::unique_ptr<glui::ControlTree> tree, glui::PanelWindow* window);
    ~GLUI();

    GLUI_StaticText* add_statictext(const char* name);
    GLUI_Separator* add_separator();
    GLUI_Checkbox* add_checkbox(const char* name, int* live_var = nullptr, int id = -1,
                                GLUI_Update_CB callback = nullptr);
    GLUI_Panel* add_panel(const char* name, int type = GLUI_PANEL_EMBOSSED);
    GLUI_Button* add_button(const char* name, int id = -1, GLUI_Update_CB callback = nullptr);

    // Open (or closed) at first; a click on its title opens or closes it.
    GLUI_Rollout* add_rollout(const char* name, int open = 1, int type = GLUI_PANEL_EMBOSSED);

    GLUI_Panel* add_panel_to_panel(GLUI_Panel* panel, const char* name,
                                   int type = GLUI_PANEL_EMBOSSED);
    GLUI_StaticText* add_statictext_to_panel(GLUI_Panel* panel, const char* name);
    GLUI_Checkbox* add_checkbox_to_panel(GLUI_Panel* panel, const char* name,
                                         int* live_var = nullptr, int id = -1,
                                         GLUI_Update_CB callback = nullptr);
    GLUI_RadioGroup* add_radiogroup_to_panel(GLUI_Panel* panel, int* live_var = nullptr,
                                             int id = -1, GLUI_Update_CB callback = nullptr);
    GLUI_RadioButton* add_radiobutton_to_group(GLUI_RadioGroup* group, const char* name);
    // data_type: GLUI_SPINNER_FLOAT with live_var a float, GLUI_SPINNER_INT
    // with an int.
    GLUI_Spinner* add_spinner_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                       void* live_var = nullptr, int id = -1,
                                       GLUI_Update_CB callback = nullptr);
    // A text field bound to live_var; the callback runs when the text typed
    // is applied (Return, or a click elsewhere).
    GLUI_EditText* add_edittext_to_panel(GLUI_Panel* panel, const char* name, std::string& live_var,
                                         int id = -1, GLUI_Update_CB callback = nullptr);
    GLUI_Button* add_button_to_panel(GLUI_Panel* panel, const char* name, int id = -1,
                                     GLUI_Update_CB callback = nullptr);
    // Writes the identity into the 16 floats of live_var.
    GLUI_Rotation* add_rotation_to_panel(GLUI_Panel* panel, const char* name,
                                         float* live_var = nullptr, int id = -1,
                                         GLUI_Update_CB callback = nullptr);
    GLUI_Column* add_column_to_panel(GLUI_Panel* panel, int draw_bar = 1);
    GLUI_Translation* add_translation_to_panel(GLUI_Panel* panel, const char* name, int trans_type,
                                               float* live_var = nullptr, int id = -1,
                                               GLUI_Update_CB callback = nullptr);

    // The window whose redisplay control changes post, and which is current
    // while a callback runs.
    void set_main_gfx_window(int window_id);
    // GLUT id of the panel's window; 0 without one.
    int get_glut_window_id() const;
    // Brings every control whose variable changed back in line with it.
    void sync_live();
    // Takes the window down at its next display.
    void close();

  private:
    std::unique_ptr<glui::ControlTree> tree_;
    glui::PanelWindow* window_;
};

// The panel windows of the process.
class GLUI_Master_Object {
  public:
    // flags 0 makes a top-level window; x and y of -1 leave its place to the
    // window system. The current GLUT window stays current.
    GLUI* create_glui(const char* name, long flags = 0, int x = -1, int y = -1);
    // Installs the layer's idle handler, which gives the controls their idle
    // step and then calls idle.
    void set_glutIdleFunc(void (*idle)());
};

extern GLUI_Master_Object GLUI_Master;
