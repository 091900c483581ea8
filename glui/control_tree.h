// The widget layer's own side of a panel: the controls, and the tree that
// holds them. Window-free: the window code (panel_window.cpp) feeds it
// frames and hands it a redisplay hook; the tests drive it directly. Only
// glui/ and its tests include this; the program uses glui/glui.h.
//
// Every control keeps its own copy of its bound variable: the user's
// changes go to both, and sync_live brings the copy back in line when the
// program changed the variable itself. The ImGui calls of a control run
// only between NewFrame and Render, in the window's ImGui context.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "glui/arcball.h"
#include "glui/glui.h"
#include "glui/spinner_math.h"

namespace glui {

class ControlTree;

// One control of a panel.
class Control {
  public:
    virtual ~Control() = default;

    // This frame's ImGui calls.
    virtual void draw() = 0;
    // Takes the bound variable's value when it differs from the control's;
    // true when it did.
    virtual bool sync_live() { return false; }
    // The control's share of an idle pass; true when it changed something.
    virtual bool idle_step() { return false; }
    virtual bool is_column() const { return false; }

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    // Screen rectangle of the control in the window after its last frame.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  protected:
    Control(ControlTree* tree, const char* name, int id, GLUI_Update_CB callback);
    // Records that the user changed the bound variable: the main window
    // wants a frame and the control's callback, if any, is called.
    void value_changed();
    void keep_item_rect();
    void set_enabled(bool enabled);

    ControlTree* tree_;
    std::string name_;
    int id_;
    GLUI_Update_CB callback_;
    bool enabled_ = true;
};

class StaticText final : public Control, public GLUI_StaticText {
  public:
    StaticText(ControlTree* tree, const char* name);
    void set_text(const char* text) override;
    void draw() override;
};

class Separator final : public Control, public GLUI_Separator {
  public:
    explicit Separator(ControlTree* tree);
    void draw() override;
};

class Checkbox final : public Control, public GLUI_Checkbox {
  public:
    void enable() override { set_enabled(true); }
    void disable() override { set_enabled(false); }
    Checkbox(ControlTree* tree, const char* name, int* live_var, int id, GLUI_Update_CB callback);
    void draw() override;
    bool sync_live() override;

  private:
    int* live_var_;
    int value_;
};

// Starts a new column to the right of the earlier controls of its panel.
class Column final : public Control, public GLUI_Column {
  public:
    Column(ControlTree* tree, bool draw_bar);
    void draw() override {}
    bool is_column() const override { return true; }
    bool draw_bar() const { return draw_bar_; }

  private:
    bool draw_bar_;
};

// A container: stacks its controls top to bottom, in columns. Every panel
// carries the rollout's interface, so that a rollout is a GLUI_Panel along
// one path; only Rollout is handed out as one.
class Panel : public Control, public GLUI_Rollout {
  public:
    void enable() override { set_enabled(true); }
    void disable() override { set_enabled(false); }
    Panel(ControlTree* tree, const char* name, int type);
    void draw() override;
    bool sync_live() override;
    bool idle_step() override;

    void add(Control* control) { children_.push_back(control); }
    const std::vector<Control*>& children() const { return children_; }
    // Width of the widest spinner label here, so the spinners' fields line up.
    float spinner_label_width() const;

  protected:
    void draw_children();

  private:
    int type_;
    std::vector<Control*> children_;
};

// A panel under a title bar that opens and closes it at a click.
class Rollout final : public Panel {
  public:
    Rollout(ControlTree* tree, const char* name, bool open);
    void draw() override;
    bool is_open() const { return open_; }
    // Screen rectangle of the title bar after the last frame.
    float bar_x0 = 0, bar_y0 = 0, bar_x1 = 0, bar_y1 = 0;

  private:
    bool open_;
    float width_ = 0;  // of the open rollout's last frame, for the bar
};

// Binds an int to the index of the selected button, in creation order.
class RadioGroup final : public Panel, public GLUI_RadioGroup {
  public:
    RadioGroup(ControlTree* tree, int* live_var, int id, GLUI_Update_CB callback);
    bool sync_live() override;
    int value() const { return value_; }
    void select(int index);
    // The index of the next button.
    int add_button() { return buttons_++; }

  private:
    int* live_var_;
    int value_;
    int buttons_ = 0;
};

class RadioButton final : public Control, public GLUI_RadioButton {
  public:
    RadioButton(ControlTree* tree, RadioGroup* group, const char* name);
    void draw() override;

  private:
    RadioGroup* group_;
    int index_;
};

// A number field that takes typed numbers, with up and down arrows that
// step the value and can be dragged. Bound to a float, or to an int: then
// every value is rounded to a whole number, and the arrows step by one at
// least.
class Spinner final : public Control, public GLUI_Spinner {
  public:
    void enable() override { set_enabled(true); }
    void disable() override { set_enabled(false); }
    Spinner(ControlTree* tree, Panel* panel, const char* name, float* live_var, int id,
            GLUI_Update_CB callback);
    Spinner(ControlTree* tree, Panel* panel, const char* name, int* int_var, int id,
            GLUI_Update_CB callback);
    void set_float_limits(float low, float high, int limit_type) override;
    void set_int_limits(int low, int high, int limit_type) override;
    void draw() override;
    bool sync_live() override;

    float value() const { return value_; }
    const char* text() const { return text_; }

  private:
    void draw_field();
    void draw_arrows();
    void set_value(float value);  // as the user gave it: clamped, then written
    void show_value();

    float live_value() const;
    void write_live();

    Panel* panel_;
    float* live_var_;
    int* int_var_ = nullptr;
    float value_;
    SpinnerLimits limits_;
    char text_[kSpinnerTextSize];
    float arrow_drag_rest_ = 0;  // pixels dragged on the arrows not yet stepped
    float arrow_last_y_ = 0;
};

// A one-line text field bound to a std::string, applied as a spinner's
// text is: at Return or a click elsewhere.
class EditText final : public Control, public GLUI_EditText {
  public:
    void enable() override { set_enabled(true); }
    void disable() override { set_enabled(false); }
    EditText(ControlTree* tree, Panel* panel, const char* name, std::string* live_var, int id,
             GLUI_Update_CB callback);
    void draw() override;
    bool sync_live() override;
    const char* text() const { return text_.data(); }

  private:
    void show_value();

    Panel* panel_;
    std::string* live_var_;
    std::string value_;
    std::vector<char> text_;  // what the field shows and is typed into
};

class Button final : public Control, public GLUI_Button {
  public:
    Button(ControlTree* tree, const char* name, int id, GLUI_Update_CB callback);
    void draw() override;
};

// An arcball drawn as a lit sphere; drags turn the 16 bound floats, a
// column-major rotation matrix.
class Rotation final : public Control, public GLUI_Rotation {
  public:
    Rotation(ControlTree* tree, const char* name, float* live_var, int id, GLUI_Update_CB callback);
    void set_spin(float damping) override { damping_ = damping; }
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
class Translation final : public Control, public GLUI_Translation {
  public:
    Translation(ControlTree* tree, const char* name, int trans_type, float* live_var, int id,
                GLUI_Update_CB callback);
    void set_speed(float speed) override { speed_ = speed; }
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

// The controls of one panel, which it owns, and what their changes ask for.
class ControlTree {
  public:
    explicit ControlTree(const char* name);
    ControlTree(const ControlTree&) = delete;
    ControlTree& operator=(const ControlTree&) = delete;

    // Each places a new control at the end of its container.
    StaticText* add_statictext(Panel* panel, const char* name);
    Separator* add_separator(Panel* panel);
    Checkbox* add_checkbox(Panel* panel, const char* name, int* live_var, int id,
                           GLUI_Update_CB callback);
    Panel* add_panel(Panel* panel, const char* name, int type);
    RadioGroup* add_radiogroup(Panel* panel, int* live_var, int id, GLUI_Update_CB callback);
    RadioButton* add_radiobutton(RadioGroup* group, const char* name);
    Rollout* add_rollout(Panel* panel, const char* name, bool open);
    Spinner* add_spinner(Panel* panel, const char* name, float* live_var, int id,
                         GLUI_Update_CB callback);
    Spinner* add_int_spinner(Panel* panel, const char* name, int* live_var, int id,
                             GLUI_Update_CB callback);
    EditText* add_edittext(Panel* panel, const char* name, std::string* live_var, int id,
                           GLUI_Update_CB callback);
    Button* add_button(Panel* panel, const char* name, int id, GLUI_Update_CB callback);
    Rotation* add_rotation(Panel* panel, const char* name, float* live_var, int id,
                           GLUI_Update_CB callback);
    Column* add_column(Panel* panel, bool draw_bar);
    Translation* add_translation(Panel* panel, const char* name, int trans_type, float* live_var,
                                 int id, GLUI_Update_CB callback);

    // Called when the controls need drawing again outside of a frame (after
    // sync_live changed one); the window code sets it, none without one.
    void set_redisplay_hook(std::function<void()> hook) { redisplay_ = std::move(hook); }

    // Brings every control whose variable changed back in line with it.
    void sync_live();
    // A control changed by the program outside of a frame: draw again.
    void redisplay();
    // All controls' ImGui calls for one frame, in a full-window ImGui window.
    void draw_frame();
    // The controls' idle step; true when a control changed something.
    bool idle_step();
    // Calls the callbacks that the frames' changes asked for.
    void run_callbacks();
    bool callbacks_due() const { return !callbacks_.empty(); }
    // Takes the flag that a control changed a live variable since the last take.
    bool take_main_redisplay();
    // Takes the flag that the window should draw again.
    bool take_redraw();

    // For the controls.
    void want_redraw() { redraw_wanted_ = true; }
    void want_main_redisplay() { main_redisplay_wanted_ = true; }
    void queue_callback(GLUI_Update_CB callback, int id);

    const std::string& name() const { return name_; }
    Panel* root() { return root_; }
    const std::vector<Rotation*>& rotations() const { return rotations_; }
    // Size the controls took in the last frame.
    float width() const { return width_; }
    float height() const { return height_; }

  private:
    template <typename T>
    T* place(Panel* panel, std::unique_ptr<T> control);

    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;  // every control, the root first
    Panel* root_;
    std::vector<Rotation*> rotations_;
    std::vector<std::pair<GLUI_Update_CB, int>> callbacks_;
    std::function<void()> redisplay_;
    bool main_redisplay_wanted_ = false;
    bool redraw_wanted_ = true;
    float width_ = 0, height_ = 0;
};

}  // namespace glui
