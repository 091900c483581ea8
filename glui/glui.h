// The control panel's widget layer: GLUI's calls, standing on Dear ImGui in
// a top-level GLUT window of its own. Controls are bound by address to the
// program's variables ("live variables"): a change by the user writes the
// variable at once and asks for a frame of the main graphics window; the
// program calls sync_live after changing bound variables itself.
//
// The objects are created by the layer and never freed.
#pragma once

#include <string>
#include <vector>

#include "glui/arcball.h"
#include "glui/spinner_math.h"

class GLUI;
class GLUI_Panel;

// Callback of a control, given the control's id.
typedef void (*GLUI_Update_CB)(int id);

// Panel styles.
constexpr int GLUI_PANEL_NONE = 0;      // no frame, no title: only groups controls
constexpr int GLUI_PANEL_EMBOSSED = 1;  // etched frame, title on its top edge

// Spinner value types; this layer binds floats only.
constexpr int GLUI_SPINNER_FLOAT = 2;

// What a spinner does with a value beyond its limits.
constexpr int GLUI_LIMIT_NONE = 0;
constexpr int GLUI_LIMIT_CLAMP = 1;  // replaced by the limit it passed

// Translation controls: which way a drag moves the bound floats.
constexpr int GLUI_TRANSLATION_XY = 0;  // two floats: right and up
constexpr int GLUI_TRANSLATION_Z = 1;   // one float: up
constexpr int GLUI_TRANSLATION_Y = 3;   // one float: up

// One control of a panel window. The ImGui calls of a control run only
// between the window's NewFrame and Render, in the window's ImGui context.
class GLUI_Control {
  public:
    virtual ~GLUI_Control() = default;

    // This frame's ImGui calls.
    virtual void draw() = 0;
    // Takes the bound variable's value when it differs from the control's;
    // true when it did.
    virtual bool sync_live() { return false; }
    // The control's share of an idle pass; true when it changed something.
    virtual bool idle_step() { return false; }
    virtual bool is_column() const { return false; }

    const std::string& name() const { return name_; }
    // Screen rectangle of the control in the window after its last frame.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  protected:
    GLUI_Control(GLUI* glui, const char* name, int id, GLUI_Update_CB callback);
    // Records that the user changed the bound variable: the main window
    // wants a frame and the control's callback, if any, is called.
    void value_changed();
    void keep_item_rect();

    GLUI* glui_;
    std::string name_;
    int id_;
    GLUI_Update_CB callback_;
};

class GLUI_StaticText : public GLUI_Control {
  public:
    GLUI_StaticText(GLUI* glui, const char* name);
    void draw() override;
};

class GLUI_Separator : public GLUI_Control {
  public:
    explicit GLUI_Separator(GLUI* glui);
    void draw() override;
};

class GLUI_Checkbox : public GLUI_Control {
  public:
    GLUI_Checkbox(GLUI* glui, const char* name, int* live_var, int id, GLUI_Update_CB callback);
    void draw() override;
    bool sync_live() override;

  private:
    int* live_var_;
    int value_;
};

// Starts a new column to the right of the earlier controls of its panel.
class GLUI_Column : public GLUI_Control {
  public:
    GLUI_Column(GLUI* glui, bool draw_bar);
    void draw() override {}
    bool is_column() const override { return true; }
    bool draw_bar() const { return draw_bar_; }

  private:
    bool draw_bar_;
};

// A container: stacks its controls top to bottom, in columns.
class GLUI_Panel : public GLUI_Control {
  public:
    GLUI_Panel(GLUI* glui, const char* name, int type);
    void draw() override;
    bool sync_live() override;
    bool idle_step() override;

    void add(GLUI_Control* control) { children_.push_back(control); }
    const std::vector<GLUI_Control*>& children() const { return children_; }
    // Width of the widest spinner label here, so the spinners' fields line up.
    float spinner_label_width() const;

  protected:
    void draw_children();

  private:
    int type_;
    std::vector<GLUI_Control*> children_;
};

class GLUI_RadioButton;

// Binds an int to the index of the selected button, in creation order.
class GLUI_RadioGroup : public GLUI_Panel {
  public:
    GLUI_RadioGroup(GLUI* glui, int* live_var, int id, GLUI_Update_CB callback);
    bool sync_live() override;
    int value() const { return value_; }
    void select(int index);
    int add_button(GLUI_RadioButton* button);

  private:
    int* live_var_;
    int value_;
    int buttons_ = 0;
};

class GLUI_RadioButton : public GLUI_Control {
  public:
    GLUI_RadioButton(GLUI* glui, GLUI_RadioGroup* group, const char* name);
    void draw() override;

  private:
    GLUI_RadioGroup* group_;
    int index_;
};

// A float field that takes typed numbers, with up and down arrows that step
// the value and can be dragged.
class GLUI_Spinner : public GLUI_Control {
  public:
    GLUI_Spinner(GLUI* glui, GLUI_Panel* panel, const char* name, float* live_var, int id,
                 GLUI_Update_CB callback);
    void set_float_limits(float low, float high, int limit_type = GLUI_LIMIT_CLAMP);
    void draw() override;
    bool sync_live() override;

    float value() const { return value_; }
    const char* text() const { return text_; }

  private:
    void draw_field();
    void draw_arrows();
    void set_value(float value);  // as the user gave it: clamped, then written
    void show_value();

    GLUI_Panel* panel_;
    float* live_var_;
    float value_;
    SpinnerLimits limits_;
    char text_[kSpinnerTextSize];
    float arrow_drag_rest_ = 0;  // pixels dragged on the arrows not yet stepped
    float arrow_last_y_ = 0;
};

class GLUI_Button : public GLUI_Control {
  public:
    GLUI_Button(GLUI* glui, const char* name, int id, GLUI_Update_CB callback);
    void draw() override;
};

// An arcball drawn as a lit sphere; drags turn the 16 bound floats, a
// column-major rotation matrix.
class GLUI_Rotation : public GLUI_Control {
  public:
    GLUI_Rotation(GLUI* glui, const char* name, float* live_var, int id, GLUI_Update_CB callback);
    // With a damping above 0, a ball let go while moving keeps turning on
    // idle passes, each turn that factor of the one before.
    void set_spin(float damping) { damping_ = damping; }
    void draw() override;
    bool sync_live() override;
    bool idle_step() override;

    const float* matrix() const { return value_; }
    bool spinning() const { return spin_.active; }
    // The ball's square on screen, for drawing the sphere after ImGui.
    float ball_x0 = 0, ball_y0 = 0, ball_size = 0;

  private:
    void write_live();

    float* live_var_;
    float value_[16];
    float damping_ = 0;
    BallDrag drag_{};
    BallSpin spin_{};
};

// Drags move one or two bound floats by a speed per pixel.
class GLUI_Translation : public GLUI_Control {
  public:
    GLUI_Translation(GLUI* glui, const char* name, int trans_type, float* live_var, int id,
                     GLUI_Update_CB callback);
    void set_speed(float speed) { speed_ = speed; }
    void draw() override;
    bool sync_live() override;

  private:
    int value_count() const { return trans_type_ == GLUI_TRANSLATION_XY ? 2 : 1; }

    int trans_type_;
    float* live_var_;
    float value_[2] = {0, 0};
    float speed_ = 1.0f;
    float last_x_ = 0, last_y_ = 0;
};

// One panel window and its controls.
class GLUI {
  public:
    // The controls alone; GLUI_Master.create_glui also opens the window.
    explicit GLUI(const char* name);

    GLUI_StaticText* add_statictext(const char* name);
    GLUI_Separator* add_separator();
    GLUI_Checkbox* add_checkbox(const char* name, int* live_var = nullptr, int id = -1,
                                GLUI_Update_CB callback = nullptr);
    GLUI_Panel* add_panel(const char* name, int type = GLUI_PANEL_EMBOSSED);
    GLUI_Button* add_button(const char* name, int id = -1, GLUI_Update_CB callback = nullptr);

    GLUI_RadioGroup* add_radiogroup_to_panel(GLUI_Panel* panel, int* live_var = nullptr,
                                             int id = -1, GLUI_Update_CB callback = nullptr);
    GLUI_RadioButton* add_radiobutton_to_group(GLUI_RadioGroup* group, const char* name);
    GLUI_Spinner* add_spinner_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                       void* live_var = nullptr, int id = -1,
                                       GLUI_Update_CB callback = nullptr);
    GLUI_Button* add_button_to_panel(GLUI_Panel* panel, const char* name, int id = -1,
                                     GLUI_Update_CB callback = nullptr);
    GLUI_Rotation* add_rotation_to_panel(GLUI_Panel* panel, const char* name,
                                         float* live_var = nullptr, int id = -1,
                                         GLUI_Update_CB callback = nullptr);
    GLUI_Column* add_column_to_panel(GLUI_Panel* panel, int draw_bar = 1);
    GLUI_Translation* add_translation_to_panel(GLUI_Panel* panel, const char* name, int trans_type,
                                               float* live_var = nullptr, int id = -1,
                                               GLUI_Update_CB callback = nullptr);

    // The window whose redisplay control changes post, and which is current
    // while a callback runs.
    void set_main_gfx_window(int window_id) { main_gfx_window_ = window_id; }
    int get_glut_window_id() const { return window_id; }
    // Brings every control whose variable changed back in line with it.
    void sync_live();
    // Takes the window down at its next display.
    void close();

    // ---- Used by the layer's window code, and by tests without a window ----

    // All controls' ImGui calls for one frame, in a full-window ImGui window.
    void draw_frame();
    // The controls' idle step; true when a control changed something.
    bool idle_step();
    // Calls the callbacks that this frame's changes asked for.
    void run_callbacks();
    // Takes the flag that a control changed a live variable since the last take.
    bool take_main_redisplay();
    // Takes the flag that the window should draw again.
    bool take_redraw();
    void want_redraw() { redraw_wanted_ = true; }
    void want_main_redisplay() { main_redisplay_wanted_ = true; }
    void queue_callback(GLUI_Update_CB callback, int id);
    bool callbacks_due() const { return !callbacks_.empty(); }

    const std::string& name() const { return name_; }
    GLUI_Panel* root() { return &root_; }
    std::vector<GLUI_Rotation*>& rotations() { return rotations_; }
    int main_gfx_window() const { return main_gfx_window_; }
    int window_id = 0;  // GLUT id of the window; 0 without one
    bool closing = false;
    float width = 0, height = 0;  // size the controls took in the last frame

  private:
    template <typename T>
    T* place(GLUI_Panel* panel, T* control);

    std::string name_;
    GLUI_Panel root_;
    std::vector<GLUI_Rotation*> rotations_;
    std::vector<std::pair<GLUI_Update_CB, int>> callbacks_;
    int main_gfx_window_ = 0;
    bool main_redisplay_wanted_ = false;
    bool redraw_wanted_ = true;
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

    std::vector<GLUI*> windows;
    void (*user_idle)() = nullptr;
};

extern GLUI_Master_Object GLUI_Master;
