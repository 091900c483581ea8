// The controls in an ImGui context without any window: pointer and keys go
// in through the held-back queue and the panel window's own display loop,
// and the tests look at the bound variables.
#include "glui/panel_frames.h"

#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "glui/control_tree.h"
#include "glui/input_queue.h"
#include "glui/panel_style.h"

namespace {

using namespace glui;

std::vector<int> Pressed;  // ids the buttons' callback was called with

void RecordButton(int id) {
    Pressed.push_back(id);
}

// The bound variable of the display tests, and what it held whenever the
// button's callback ran.
float Watched = 0;
std::vector<float> WatchedAtPress;

void RecordWatched(int id) {
    Pressed.push_back(id);
    WatchedAtPress.push_back(Watched);
}

class PanelFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        SetUpPanelImGui();
        ImGui_ImplGLUT_Init();  // its key map only; it needs no window
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(400, 700);
        io.DeltaTime = 1.0f / 60;
        unsigned char* pixels;
        int width, height;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
        Pressed.clear();
        WatchedAtPress.clear();
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    // One display of the panel window, less the drawing; true when it asks
    // for another.
    bool Display() {
        const PanelFrameSteps steps{
            [] { ImGui::NewFrame(); },
            [] {},
            [this] { ++main_frames_; },
            [this] { glui_.run_callbacks(); },
        };
        return RunPanelDisplay(&glui_, &input_, steps);
    }
    // Displays for as long as the window asks for them.
    void Settle() {
        for (int i = 0; Display(); ++i) ASSERT_LT(i, 100) << "the panel never settles";
    }
    // Whether a control asked for a frame of the main window since the last
    // look, in a display or on an idle step.
    bool AskedForMainFrame() {
        const bool asked = main_frames_ > 0 || glui_.take_main_redisplay();
        main_frames_ = 0;
        return asked;
    }
    Panel* Root() { return glui_.root(); }

    void Push(InputKind kind, float x, float y) {
        InputEvent e{kind};
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        e.has_modifiers = kind != InputKind::kMotion;
        input_.push_back(e);
    }
    // A press and release at once, as xdotool's click gives them.
    void QueueClickAt(float x, float y) {
        Push(InputKind::kMotion, x, y);
        Push(InputKind::kButtonDown, x, y);
        Push(InputKind::kButtonUp, x, y);
    }
    void ClickAt(float x, float y) {
        QueueClickAt(x, y);
        Settle();
    }
    void Click(const Control* c) { ClickAt((c->x0 + c->x1) / 2, (c->y0 + c->y1) / 2); }
    // Press at one point, move in steps of one pixel, release at the end.
    void Drag(float x, float y, float dx, float dy) {
        Push(InputKind::kMotion, x, y);
        Push(InputKind::kButtonDown, x, y);
        const int steps = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)));
        for (int i = 1; i <= steps; ++i) {
            Push(InputKind::kMotion, x + dx * i / steps, y + dy * i / steps);
        }
        Push(InputKind::kButtonUp, x + dx, y + dy);
        Settle();
    }
    void Key(int code, unsigned int character = 0, bool ctrl = false) {
        InputEvent down{InputKind::kKeyDown};
        down.code = code;
        down.character = character;
        down.ctrl = ctrl;
        down.has_modifiers = true;
        InputEvent up = down;
        up.kind = InputKind::kKeyUp;
        up.character = 0;
        input_.push_back(down);
        input_.push_back(up);
    }
    void QueueText(const std::string& text) {
        for (const char c : text) Key(c, c);
    }
    void Type(const std::string& text) {
        QueueText(text);
        Settle();
    }
    // Ctrl+A as xdotool presses it and GLUT reports it: the Control key as a
    // special key, modifiers as they were before each event, Ctrl+A as byte
    // 1, and Control let go before the A, which then comes up as 'a'.
    void CtrlA() {
        InputEvent event{InputKind::kKeyDown};
        event.has_modifiers = true;
        event.code = kSpecialKeyBase + GLUT_KEY_CTRL_L;
        input_.push_back(event);
        event.ctrl = true;
        event.code = 1;
        input_.push_back(event);
        event.kind = InputKind::kKeyUp;
        event.code = kSpecialKeyBase + GLUT_KEY_CTRL_L;
        input_.push_back(event);
        event.ctrl = false;
        event.code = 'a';
        input_.push_back(event);
    }
    // Clicks into a spinner's field, selects all and types text and Return,
    // either with a display after each event (an idle machine) or with all
    // of them waiting for one display (a busy or stopped one).
    void TypeInto(const Control* spinner, const std::string& text, bool all_at_once = false) {
        Pause();
        QueueClickInto(spinner);
        CtrlA();
        QueueText(text);
        Key('\r', '\r');
        if (all_at_once) {
            Display();
            return;
        }
        std::deque<InputEvent> events;
        events.swap(input_);
        for (const InputEvent& event : events) {
            input_.push_back(event);
            Settle();
        }
    }
    void QueueClickInto(const Control* spinner) {
        QueueClickAt(spinner->x1 - 30, (spinner->y0 + spinner->y1) / 2);
    }
    // A box size spinner in its panel, bound to Watched.
    Spinner* AddWatchedSpinner(const char* label, float start) {
        Watched = start;
        Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
        Spinner* spinner = glui_.add_spinner(panel, label, &Watched, -1, nullptr);
        spinner->set_float_limits(0.25f, 48.0f, GLUI_LIMIT_CLAMP);
        return spinner;
    }
    // Half a second of displays without input, so that the next click makes
    // no double click.
    void Pause() {
        for (int i = 0; i < 30; ++i) Display();
    }
    void Layout() {
        Display();
        Display();
    }
    // The "Rotation" ball in its panel, laid out.
    Rotation* AddSpinningBall(float matrix[16]) {
        Panel* panel = glui_.add_panel(Root(), "Object Transformation", GLUI_PANEL_EMBOSSED);
        Rotation* ball = glui_.add_rotation(panel, "Rotation", matrix, -1, nullptr);
        ball->set_spin(0.9f);
        Layout();
        return ball;
    }

    ImGuiContext* context_ = nullptr;
    ControlTree glui_{"Panel under test"};
    std::deque<InputEvent> input_;
    int main_frames_ = 0;  // frames of the main window the displays asked for
};

TEST_F(PanelFrames, ControlsShowTheirVariablesFromCreation) {
    int on = 1;
    float width = 5.0f;
    int mode = 1;
    float matrix[16] = {};  // the ball writes the identity into it
    Panel* panel = glui_.add_panel(Root(), "Box", GLUI_PANEL_EMBOSSED);
    glui_.add_checkbox(Root(), "Axes", &on, -1, nullptr);
    RadioGroup* group = glui_.add_radiogroup(panel, &mode, -1, nullptr);
    glui_.add_radiobutton(group, "outside");
    glui_.add_radiobutton(group, "inside");
    Spinner* spinner = glui_.add_spinner(panel, "Width:", &width, -1, nullptr);
    glui_.add_rotation(panel, "Rotation", matrix, -1, nullptr);

    EXPECT_EQ(group->value(), 1);
    EXPECT_STREQ(spinner->text(), "5.000");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    Layout();
    EXPECT_EQ(on, 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(width, 5.0f);
    EXPECT_FALSE(AskedForMainFrame());  // showing them changes nothing
}

TEST_F(PanelFrames, CheckboxAndRadioGroupWriteTheirIntsAndAskForAFrame) {
    int axes = 1;
    int mode = 0;
    Checkbox* box = glui_.add_checkbox(Root(), "Axes", &axes, -1, nullptr);
    Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
    RadioGroup* group = glui_.add_radiogroup(panel, &mode, -1, nullptr);
    glui_.add_radiobutton(group, "Dimension from outside box");
    RadioButton* inside = glui_.add_radiobutton(group, "Dimension from inside box");
    Layout();

    Click(box);
    EXPECT_EQ(axes, 0);
    EXPECT_TRUE(AskedForMainFrame());
    Click(inside);
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(AskedForMainFrame());
    Click(inside);  // already chosen
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(AskedForMainFrame());
    Click(box);
    EXPECT_EQ(axes, 1);
}

TEST_F(PanelFrames, AQuickClickPressesAButtonOnce) {
    const Button* dxf = glui_.add_button(Root(), "Create a DXF output file", 3, RecordButton);
    Layout();
    Click(dxf);
    EXPECT_EQ(Pressed, std::vector<int>{3});
}

// What the queue is for: ImGui 1.86 misses a press and release given to it
// between the same two frames.
TEST_F(PanelFrames, WithoutHoldingBackAQuickClickIsLost) {
    const Button* quit = glui_.add_button(Root(), "Quit", 1, RecordButton);
    Layout();
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2((quit->x0 + quit->x1) / 2, (quit->y0 + quit->y1) / 2);
    io.MouseDown[0] = true;
    io.MouseDown[0] = false;
    Display();
    Display();
    EXPECT_TRUE(Pressed.empty());
}

TEST_F(PanelFrames, AButtonReleasedOffItDoesNotFire) {
    const Button* reset = glui_.add_button(Root(), "Reset", 0, RecordButton);
    Layout();
    Drag((reset->x0 + reset->x1) / 2, (reset->y0 + reset->y1) / 2, 0, 200);
    EXPECT_TRUE(Pressed.empty());
    Drag((reset->x0 + reset->x1) / 2, (reset->y0 + reset->y1) / 2, 2, 1);
    EXPECT_EQ(Pressed, std::vector<int>{0});
}

TEST_F(PanelFrames, ButtonsOfAPanelSideBySideInColumns) {
    Panel* row = glui_.add_panel(Root(), "", GLUI_PANEL_NONE);
    const Button* reset = glui_.add_button(row, "Reset", 0, RecordButton);
    glui_.add_column(row, false);
    const Button* quit = glui_.add_button(row, "Quit", 1, RecordButton);
    const Button* below = glui_.add_button(Root(), "Below", 5, RecordButton);
    Layout();
    EXPECT_EQ(reset->y0, quit->y0);
    EXPECT_GT(quit->x0, reset->x1);
    EXPECT_GT(below->y0, reset->y1);
    EXPECT_EQ(below->x0, reset->x0);
    Click(quit);
    Click(reset);
    EXPECT_EQ(Pressed, (std::vector<int>{1, 0}));
}

struct TypedCase {
    const char* text;
    float low, high, start;
    float value;
};

TEST_F(PanelFrames, ASpinnerTakesTypedTextClampedToItsLimits) {
    const TypedCase cases[] = {
        {"100", 0.25f, 48.0f, 5.0f, 48.0f},  // box "Width:"
        {"0", 0.05f, 2.0f, 0.25f, 0.05f},    // "Thickness:"
        {"30", 0.1f, 24.0f, 12.0f, 24.0f},   // material "Width:"
        {"30", 0.1f, 48.0f, 12.0f, 30.0f},   // material "Length:"
        {"0", 0.0f, 1.0f, 0.7f, 0.0f},       // "Alpha:" takes both ends
        {"1", 0.0f, 1.0f, 0.7f, 1.0f},
        {"-2.5", 0.0f, 1.0f, 0.7f, 0.0f},
        // A number is read whole, a comma as its point; anything else leaves
        // the value as it was.
        {"1,5", 0.25f, 48.0f, 5.0f, 1.5f},
        {"2,25", 0.25f, 48.0f, 5.0f, 2.25f},
        {"3e1", 0.25f, 48.0f, 5.0f, 30.0f},
        {"0x10", 0.25f, 48.0f, 5.0f, 5.0f},
        {"2 1/2", 0.25f, 48.0f, 5.0f, 5.0f},
        {"1 000", 0.25f, 48.0f, 5.0f, 5.0f},
        {"1.2.3", 0.0f, 48.0f, 7.0f, 7.0f},
        {"abc", 0.0f, 48.0f, 7.0f, 7.0f},
        {"12a", 0.0f, 48.0f, 7.0f, 7.0f},
        // Beyond what a float or even a double holds is still beyond the
        // limit; infinity and NaN are not numbers.
        {"1e38", 0.25f, 48.0f, 5.0f, 48.0f},
        {"1e39", 0.25f, 48.0f, 5.0f, 48.0f},
        {"1e309", 0.25f, 48.0f, 5.0f, 48.0f},
        {"-1e39", 0.25f, 48.0f, 5.0f, 0.25f},
        {"-1e309", 0.25f, 48.0f, 5.0f, 0.25f},
        {"inf", 0.25f, 48.0f, 5.0f, 5.0f},
        {"-infinity", 0.25f, 48.0f, 5.0f, 5.0f},
        {"nan", 0.25f, 48.0f, 5.0f, 5.0f},
    };
    static float value;  // one spinner per case, all bound to this
    Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
    for (const TypedCase& c : cases) {
        value = c.start;
        Spinner* spinner = glui_.add_spinner(panel, "Value:", &value, -1, nullptr);
        spinner->set_float_limits(c.low, c.high, GLUI_LIMIT_CLAMP);
        Layout();
        for (const bool all_at_once : {false, true}) {
            value = c.start;
            glui_.sync_live();
            TypeInto(spinner, c.text, all_at_once);
            EXPECT_FLOAT_EQ(value, c.value) << c.text << (all_at_once ? " at once" : "");
            char shown[kSpinnerTextSize];
            FormatSpinnerValue(c.value, shown, sizeof shown);
            EXPECT_STREQ(spinner->text(), shown) << c.text << (all_at_once ? " at once" : "");
        }
    }
}

// An int spinner rounds what it is given to a whole number, steps by one,
// and takes new limits (a new unit's, a new range) at once.
TEST_F(PanelFrames, AnIntSpinnerTakesWholeNumbersWithinLimitsThatMayChange) {
    int count = 0;
    std::vector<int> changes;
    static std::vector<int>* seen;
    seen = &changes;
    Panel* panel = glui_.add_panel(Root(), "Cut", GLUI_PANEL_EMBOSSED);
    Spinner* spinner =
        glui_.add_int_spinner(panel, "Dividers X:", &count, 7, [](int id) { seen->push_back(id); });
    spinner->set_int_limits(0, 20, GLUI_LIMIT_CLAMP);
    Layout();
    EXPECT_STREQ(spinner->text(), "0");
    const struct {
        const char* text;
        int value;
    } cases[] = {{"2.6", 3}, {"25", 20}, {"-1", 0}, {"4", 4}, {"x", 4}};
    for (const auto& c : cases) {
        TypeInto(spinner, c.text);
        EXPECT_EQ(count, c.value) << c.text;
        EXPECT_STREQ(spinner->text(), std::to_string(c.value).c_str()) << c.text;
    }
    EXPECT_EQ(changes, (std::vector<int>{7, 7, 7, 7}));  // each change once, "x" none
    Pause();
    ClickAt((spinner->x1 - 3), spinner->y0 + 3);  // the upper arrow
    EXPECT_EQ(count, 5);
    spinner->set_int_limits(0, 2, GLUI_LIMIT_CLAMP);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(spinner->text(), "2");
    count = 1;
    glui_.sync_live();
    EXPECT_STREQ(spinner->text(), "1");
}

TEST_F(PanelFrames, AFloatSpinnersLimitsSetAgainClampItsValue) {
    float kerf = 0.2f;
    Panel* panel = glui_.add_panel(Root(), "Cut", GLUI_PANEL_EMBOSSED);
    Spinner* spinner = glui_.add_spinner(panel, "Kerf:", &kerf, -1, nullptr);
    spinner->set_float_limits(0, 6.35f, GLUI_LIMIT_CLAMP);
    EXPECT_EQ(kerf, 0.2f);
    spinner->set_float_limits(0, 0.1f, GLUI_LIMIT_CLAMP);
    EXPECT_EQ(kerf, 0.1f);
    EXPECT_TRUE(AskedForMainFrame());
    Layout();
    TypeInto(spinner, "5");
    EXPECT_EQ(kerf, 0.1f);
}

// A text field applies what was typed at Return, once, and shows what the
// program put into its variable after sync_live.
TEST_F(PanelFrames, ATextFieldAppliesTypedTextAtReturn) {
    std::string file = "Boxfile.dxf";
    static int applied;
    applied = 0;
    Panel* panel = glui_.add_panel(Root(), "Cut", GLUI_PANEL_EMBOSSED);
    EditText* field = glui_.add_edittext(panel, "File:", &file, 9, [](int) { ++applied; });
    Layout();
    EXPECT_STREQ(field->text(), "Boxfile.dxf");
    TypeInto(field, "box.svg");
    EXPECT_EQ(file, "box.svg");
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(AskedForMainFrame());
    TypeInto(field, "box.svg");  // the same text again changes nothing
    EXPECT_EQ(applied, 1);
    file = "other.dxf";
    glui_.sync_live();
    EXPECT_STREQ(field->text(), "other.dxf");
    EXPECT_TRUE(glui_.take_redraw());
}

// A name typed into a field below the export button, and the button
// clicked without Return: the field applies the name at the press, before
// the button's release runs its callback.
TEST_F(PanelFrames, ATextFieldBelowAButtonIsAppliedBeforeTheButtonsCallback) {
    static std::string file;
    static std::vector<std::string> at_press;
    file = "Boxfile.dxf";
    at_press.clear();
    const Button* dxf = glui_.add_button(Root(), "Create a DXF output file", 3,
                                         [](int) { at_press.push_back(file); });
    Panel* cut = glui_.add_panel(Root(), "Cut", GLUI_PANEL_EMBOSSED);
    EditText* field = glui_.add_edittext(cut, "File:", &file, -1, nullptr);
    Layout();
    Pause();
    QueueClickInto(field);
    CtrlA();
    QueueText("cut.dxf");
    Settle();
    Pause();
    QueueClickAt((dxf->x0 + dxf->x1) / 2, (dxf->y0 + dxf->y1) / 2);
    Settle();
    EXPECT_EQ(at_press, std::vector<std::string>{"cut.dxf"});
}

// A click on a rollout's bar closes it, hiding its controls, and another
// opens it again; the controls under it move up and down with it.
TEST_F(PanelFrames, ARolloutOpensAndClosesAtAClickOnItsBar) {
    float kerf = 0;
    Rollout* cut = glui_.add_rollout(Root(), "Cut", true);
    Spinner* spinner = glui_.add_spinner(cut, "Kerf:", &kerf, -1, nullptr);
    StaticText* status = glui_.add_statictext(cut, "Fits 1 sheet");
    const Button* below = glui_.add_button(Root(), "Below", 5, RecordButton);
    Layout();
    ASSERT_TRUE(cut->is_open());
    EXPECT_GT(spinner->y0, cut->bar_y1);
    EXPECT_GT(below->y0, status->y1);
    const float open_below = below->y0;
    ClickAt((cut->bar_x0 + cut->bar_x1) / 2, (cut->bar_y0 + cut->bar_y1) / 2);
    EXPECT_FALSE(cut->is_open());
    EXPECT_LT(below->y0, spinner->y0);
    Pause();
    ClickAt((cut->bar_x0 + cut->bar_x1) / 2, (cut->bar_y0 + cut->bar_y1) / 2);
    EXPECT_TRUE(cut->is_open());
    EXPECT_EQ(below->y0, open_below);
    TypeInto(spinner, "0.01");
    EXPECT_FLOAT_EQ(kerf, 0.01f);
}

// A disabled control takes neither clicks nor keys, and neither do those of
// a disabled panel; enabled again, they work as before.
TEST_F(PanelFrames, DisabledControlsTakeNoInputUntilEnabled) {
    float kerf = 0;
    int open_top = 0, lid = 0;
    Panel* cut = glui_.add_panel(Root(), "Cut", GLUI_PANEL_EMBOSSED);
    Spinner* spinner = glui_.add_spinner(cut, "Kerf:", &kerf, -1, nullptr);
    Checkbox* box = glui_.add_checkbox(cut, "Open top", &open_top, -1, nullptr);
    Panel* frame = glui_.add_panel(cut, "Lid", GLUI_PANEL_EMBOSSED);
    RadioGroup* group = glui_.add_radiogroup(frame, &lid, -1, nullptr);
    glui_.add_radiobutton(group, "None");
    RadioButton* flat = glui_.add_radiobutton(group, "Flat");
    Layout();
    spinner->disable();
    box->disable();
    frame->disable();
    EXPECT_TRUE(glui_.take_redraw());
    TypeInto(spinner, "0.01");
    Click(box);
    Click(flat);
    EXPECT_EQ(kerf, 0.0f);
    EXPECT_EQ(open_top, 0);
    EXPECT_EQ(lid, 0);
    EXPECT_FALSE(AskedForMainFrame());
    spinner->enable();
    box->enable();
    frame->enable();
    TypeInto(spinner, "0.01");
    Click(box);
    Click(flat);
    EXPECT_FLOAT_EQ(kerf, 0.01f);
    EXPECT_EQ(open_top, 1);
    EXPECT_EQ(lid, 1);
}

// A static text shows the text it is given, and asks for a display to show
// it; a long one wraps onto more lines.
TEST_F(PanelFrames, AStaticTextShowsANewTextAndWrapsALongOne) {
    StaticText* status = glui_.add_statictext(Root(), "Fits 1 sheet, 46.6 % used");
    Layout();
    const float one_line = status->y1 - status->y0;
    glui_.take_redraw();
    status->set_text(
        "Wrote /a/rather/long/path/to/a/folder/of/boxes/Boxfile.dxf: 6 parts on 1 "
        "sheet, assembly checked");
    EXPECT_TRUE(glui_.take_redraw());
    EXPECT_EQ(status->name().substr(0, 6), "Wrote ");
    Layout();
    EXPECT_GT(status->y1 - status->y0, 1.5f * one_line);
    status->set_text(status->name().c_str());
    EXPECT_FALSE(glui_.take_redraw());  // nothing new to show
}

TEST_F(PanelFrames, ASpinnerEditsItsTextWithTheKeys) {
    float depth = 4.0f;
    Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
    Spinner* spinner = glui_.add_spinner(panel, "Depth:", &depth, -1, nullptr);
    Layout();
    ClickAt(spinner->x1 - 30, (spinner->y0 + spinner->y1) / 2);
    Key(kSpecialKeyBase + GLUT_KEY_END);
    Key(8);  // Backspace: "4.00"
    Key(8);  // "4.0"
    Key(kSpecialKeyBase + GLUT_KEY_HOME);
    Key(127);  // Delete: ".0"
    Type("12");
    Key(kSpecialKeyBase + GLUT_KEY_RIGHT);
    Type("5");
    EXPECT_EQ(depth, 4.0f);  // nothing applied while typing
    Key('\r', '\r');
    Settle();
    EXPECT_FLOAT_EQ(depth, 12.5f);
    EXPECT_TRUE(AskedForMainFrame());
}

// What a person did while the program was stopped (SIGSTOP) waits in the
// queue all at once: the next display takes all of it, in order, so the
// typed width is in place before the button's callback runs.
TEST_F(PanelFrames, ABurstAfterAStallTakesEffectInOneDisplay) {
    const Spinner* spinner = AddWatchedSpinner("Width:", 5.0f);
    const Button* dxf = glui_.add_button(Root(), "Create a DXF output file", 3, RecordWatched);
    Layout();
    Pause();
    AskedForMainFrame();

    QueueClickInto(spinner);
    CtrlA();
    QueueText("22");
    Key('\r', '\r');
    QueueClickAt((dxf->x0 + dxf->x1) / 2, (dxf->y0 + dxf->y1) / 2);
    EXPECT_TRUE(Display());  // the frame after the release
    EXPECT_TRUE(input_.empty());
    EXPECT_EQ(Watched, 22.0f);
    EXPECT_STREQ(spinner->text(), "22.000");
    EXPECT_EQ(Pressed, std::vector<int>{3});
    EXPECT_EQ(WatchedAtPress, std::vector<float>{22.0f});
    EXPECT_TRUE(AskedForMainFrame());
    Settle();
    EXPECT_EQ(Pressed, std::vector<int>{3});  // pressed once
}

// A click into a field and the keys right after it, waiting together: the
// click makes the field active before the keys reach it.
TEST_F(PanelFrames, AQuickClickFollowedByTypingEditsTheField) {
    const Spinner* spinner = AddWatchedSpinner("Depth:", 4.0f);
    Layout();
    Pause();
    QueueClickInto(spinner);
    Key(kSpecialKeyBase + GLUT_KEY_END);
    Key(8);  // Backspace: "4.00"
    Key(8);  // "4.0"
    QueueText("25");
    Key('\r', '\r');
    Display();
    EXPECT_TRUE(input_.empty());
    EXPECT_FLOAT_EQ(Watched, 4.025f);
    EXPECT_TRUE(AskedForMainFrame());
}

// Ctrl+A right after the click selects what the click made editable, so
// the typed text replaces the whole of it.
TEST_F(PanelFrames, CtrlAAfterAClickSelectsTheWholeField) {
    const Spinner* spinner = AddWatchedSpinner("Height:", 10.0f);
    Layout();
    for (const bool one_display : {true, false}) {
        Watched = 10.0f;
        glui_.sync_live();
        TypeInto(spinner, "7.5", one_display);
        EXPECT_TRUE(input_.empty()) << one_display;
        EXPECT_FLOAT_EQ(Watched, 7.5f) << one_display;
        EXPECT_STREQ(spinner->text(), "7.500") << one_display;
    }
}

TEST_F(PanelFrames, ASpinnerAppliesTextWhenLeft) {
    float height = 10.0f;
    int axes = 1;
    Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
    Spinner* spinner = glui_.add_spinner(panel, "Height:", &height, -1, nullptr);
    Checkbox* box = glui_.add_checkbox(Root(), "Axes", &axes, -1, nullptr);
    Layout();
    ClickAt(spinner->x1 - 30, (spinner->y0 + spinner->y1) / 2);
    Key(1, 0, true);
    Type("7");
    Click(box);
    EXPECT_EQ(height, 7.0f);
    EXPECT_EQ(axes, 0);
}

TEST_F(PanelFrames, ASpinnersArrowsStepAndDrag) {
    float alpha = 0.7f;
    Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
    Spinner* spinner = glui_.add_spinner(panel, "Alpha:", &alpha, -1, nullptr);
    spinner->set_float_limits(0.0f, 1.0f, GLUI_LIMIT_CLAMP);
    Layout();
    const float arrows = spinner->x1 - 3;  // the arrows end the spinner
    const float up = spinner->y0 + 4, down = spinner->y1 - 4;
    ClickAt(arrows, up);
    EXPECT_NEAR(alpha, 0.71f, 1e-6);
    ClickAt(arrows, down);
    ClickAt(arrows, down);
    EXPECT_NEAR(alpha, 0.69f, 1e-6);
    EXPECT_STREQ(spinner->text(), "0.690");
    Drag(arrows, up, 0, -20);  // one step for the press, one per 2 pixels up
    EXPECT_NEAR(alpha, 0.80f, 1e-5);
    Drag(arrows, up, 0, -200);  // far beyond the limit
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(PanelFrames, DraggingATranslationControlUpRaisesItsValue) {
    float scale = 0.0f;
    float xy[2] = {-2.5f, -5.0f};
    Panel* panel = glui_.add_panel(Root(), "Object Transformation", GLUI_PANEL_EMBOSSED);
    Translation* scaler =
        glui_.add_translation(panel, "Scale", GLUI_TRANSLATION_Y, &scale, -1, nullptr);
    scaler->set_speed(0.01f);
    glui_.add_column(panel, false);
    Translation* mover =
        glui_.add_translation(panel, "Trans XY", GLUI_TRANSLATION_XY, xy, -1, nullptr);
    mover->set_speed(0.1f);
    Layout();
    const float cx = (scaler->x0 + scaler->x1) / 2, cy = scaler->y0 + 20;
    Drag(cx, cy, 0, -10);
    EXPECT_NEAR(scale, 0.1f, 1e-5);
    EXPECT_TRUE(AskedForMainFrame());
    Drag(cx, cy, 7, 20);  // down, and sideways which it ignores
    EXPECT_NEAR(scale, -0.1f, 1e-5);
    Drag((mover->x0 + mover->x1) / 2, mover->y0 + 20, 10, -20);
    EXPECT_NEAR(xy[0], -1.5f, 1e-5);
    EXPECT_NEAR(xy[1], -3.0f, 1e-5);
}

TEST_F(PanelFrames, TheBallTurnsWithADragAndSpinsOnIdleAfterALetGo) {
    float matrix[16];
    Rotation* ball = AddSpinningBall(matrix);
    const float cx = ball->ball_x0 + ball->ball_size / 2, cy = ball->ball_y0 + ball->ball_size / 2;
    Drag(cx, cy, 12, 0);
    // Dragged right through the centre: turned about y, x going into -z.
    EXPECT_GT(matrix[0], 0.5f);
    EXPECT_LT(matrix[2], -0.1f);
    EXPECT_NEAR(matrix[5], 1.0f, 1e-5);
    EXPECT_TRUE(AskedForMainFrame());
    ASSERT_TRUE(ball->spinning());

    // Each idle step turns on about y, by 0.9 of the step before.
    const auto angle = [&matrix] { return std::atan2(matrix[8], matrix[0]) * 180 / M_PI; };
    double previous_angle = angle(), previous_turn = 0;
    int steps = 0;
    while (glui_.idle_step()) {
        const double turn = std::remainder(angle() - previous_angle, 360.0);
        EXPECT_GT(turn, 0) << steps;
        if (steps > 0) {
            EXPECT_NEAR(turn, 0.9 * previous_turn, 1e-3) << steps;
        }
        previous_angle = angle();
        previous_turn = turn;
        ASSERT_LT(++steps, 1000);
    }
    EXPECT_GT(steps, 10);
    EXPECT_FALSE(ball->spinning());
    EXPECT_TRUE(AskedForMainFrame());
    EXPECT_TRUE(glui_.take_redraw());
}

TEST_F(PanelFrames, ABallHeldStillBeforeItsReleaseDoesNotSpin) {
    float matrix[16];
    Rotation* ball = AddSpinningBall(matrix);
    const float cx = ball->ball_x0 + ball->ball_size / 2, cy = ball->ball_y0 + ball->ball_size / 2;
    Push(InputKind::kMotion, cx, cy);
    Push(InputKind::kButtonDown, cx, cy);
    Push(InputKind::kMotion, cx + 10, cy);
    Settle();
    for (int i = 0; i < 12; ++i) Display();  // a fifth of a second without movement
    Push(InputKind::kButtonUp, cx + 10, cy);
    Settle();
    EXPECT_FALSE(ball->spinning());
    EXPECT_FALSE(glui_.idle_step());
}

TEST_F(PanelFrames, SyncLiveBringsChangedControlsInLineAndStopsASpin) {
    int axes = 1;
    float width = 5.0f;
    float matrix[16];
    Checkbox* box = glui_.add_checkbox(Root(), "Axes", &axes, -1, nullptr);
    Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
    Spinner* spinner = glui_.add_spinner(panel, "Width:", &width, -1, nullptr);
    Rotation* ball = glui_.add_rotation(panel, "Rotation", matrix, -1, nullptr);
    ball->set_spin(0.9f);
    Layout();
    Drag(ball->ball_x0 + 32, ball->ball_y0 + 32, 12, 0);
    ASSERT_TRUE(ball->spinning());
    glui_.take_redraw();

    glui_.sync_live();
    EXPECT_FALSE(glui_.take_redraw());  // nothing changed: nothing to draw

    axes = 0;  // as a reset does
    width = 8.0f;
    SetIdentity(matrix);
    EXPECT_STREQ(spinner->text(), "5.000");
    glui_.sync_live();
    EXPECT_TRUE(glui_.take_redraw());
    EXPECT_STREQ(spinner->text(), "8.000");
    EXPECT_FALSE(ball->spinning());
    EXPECT_FALSE(glui_.idle_step());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ball->matrix()[i], matrix[i]);
    Click(box);  // the box shows 0 now, so a click turns it on
    EXPECT_EQ(axes, 1);
}

TEST_F(PanelFrames, AControlsCallbackGetsItsIdAfterTheChange) {
    int debug = 0;
    glui_.add_checkbox(Root(), "Debug", &debug, 7, RecordButton);
    const Control* box = glui_.root()->children().back();
    Layout();
    Click(box);
    EXPECT_EQ(debug, 1);
    EXPECT_EQ(Pressed, std::vector<int>{7});
}

TEST_F(PanelFrames, NothingAsksForFramesOnceSettled) {
    int axes = 1;
    float width = 5.0f;
    float matrix[16];
    glui_.add_checkbox(Root(), "Axes", &axes, -1, nullptr);
    Panel* panel = glui_.add_panel(Root(), "Box dimensions", GLUI_PANEL_EMBOSSED);
    glui_.add_spinner(panel, "Width:", &width, -1, nullptr)
        ->set_float_limits(0.25f, 48.0f, GLUI_LIMIT_CLAMP);
    glui_.add_rotation(panel, "Rotation", matrix, -1, nullptr)->set_spin(0.9f);
    Layout();
    glui_.take_redraw();
    AskedForMainFrame();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Display()) << i;
        EXPECT_FALSE(AskedForMainFrame()) << i;
        EXPECT_FALSE(glui_.idle_step()) << i;
    }
}

TEST_F(PanelFrames, TheWindowIsSizedToItsControls) {
    glui_.add_statictext(Root(), "User Interface Window");
    Panel* panel = glui_.add_panel(Root(), "Object Transformation", GLUI_PANEL_EMBOSSED);
    float matrix[16];
    glui_.add_rotation(panel, "Rotation", matrix, -1, nullptr);
    const Button* last = glui_.add_button(Root(), "Quit", -1, nullptr);
    Layout();
    const float padding = ImGui::GetStyle().WindowPadding.y;
    EXPECT_FLOAT_EQ(glui_.height(), last->y1 + padding);
    EXPECT_GE(glui_.width(), panel->x1);
    EXPECT_LT(glui_.width(), 400);
}

}  // namespace
