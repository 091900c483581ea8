// The controls in an ImGui context without any window: pointer and keys go
// in through the held-back queue, as the panel window feeds them, and the
// tests look at the bound variables.
#include <GL/freeglut.h>
#include <backends/imgui_impl_glut.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "glui/glui.h"
#include "glui/input_queue.h"
#include "glui/panel_style.h"

namespace {

std::vector<int> Pressed;  // ids the buttons' callback was called with

void RecordButton(int id) {
    Pressed.push_back(id);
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
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    // One frame of the panel window, less the drawing.
    void Frame() {
        for (const InputEvent& e : TakeFrameEvents(&input_)) ApplyInputEvent(e, ImGui::GetIO());
        ImGui::NewFrame();
        glui_.draw_frame();
        ImGui::Render();
        glui_.run_callbacks();
    }
    // Frames until the input is used up, and one more, as the window draws.
    void Settle() {
        do Frame();
        while (!input_.empty());
        Frame();
    }

    void Push(InputKind kind, float x, float y) {
        InputEvent e{kind};
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        e.has_modifiers = kind != InputKind::kMotion;
        input_.push_back(e);
    }
    // A press and release at once, as xdotool's click gives them.
    void ClickAt(float x, float y) {
        Push(InputKind::kMotion, x, y);
        Push(InputKind::kButtonDown, x, y);
        Push(InputKind::kButtonUp, x, y);
        Settle();
    }
    void Click(const GLUI_Control* c) { ClickAt((c->x0 + c->x1) / 2, (c->y0 + c->y1) / 2); }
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
    void Type(const std::string& text) {
        for (const char c : text) Key(c, c);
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
    // either with frames between all events (an idle machine) or with all
    // of them waiting before the first frame (a busy one).
    void TypeInto(const GLUI_Spinner* spinner, const std::string& text, bool all_at_once = false) {
        for (int i = 0; i < 30; ++i) Frame();  // so that no click makes a double click
        const float x = spinner->x1 - 30, y = (spinner->y0 + spinner->y1) / 2;
        Push(InputKind::kMotion, x, y);
        Push(InputKind::kButtonDown, x, y);
        Push(InputKind::kButtonUp, x, y);
        CtrlA();
        for (const char c : text) Key(c, c);
        Key('\r', '\r');
        if (all_at_once) {
            Settle();
            return;
        }
        std::deque<InputEvent> events;
        events.swap(input_);
        for (const InputEvent& event : events) {
            input_.push_back(event);
            Settle();
        }
    }
    void Layout() {
        Frame();
        Frame();
    }
    // The "Rotation" ball in its panel, laid out.
    GLUI_Rotation* AddSpinningBall(float matrix[16]) {
        GLUI_Panel* panel = glui_.add_panel("Object Transformation");
        GLUI_Rotation* ball = glui_.add_rotation_to_panel(panel, "Rotation", matrix);
        ball->set_spin(0.9f);
        Layout();
        return ball;
    }

    ImGuiContext* context_ = nullptr;
    GLUI glui_{"Panel under test"};
    std::deque<InputEvent> input_;
};

TEST_F(PanelFrames, ControlsShowTheirVariablesFromCreation) {
    int on = 1;
    float width = 5.0f;
    int mode = 1;
    float matrix[16] = {};  // the ball writes the identity into it
    GLUI_Panel* panel = glui_.add_panel("Box");
    glui_.add_checkbox("Axes", &on);
    GLUI_RadioGroup* group = glui_.add_radiogroup_to_panel(panel, &mode);
    glui_.add_radiobutton_to_group(group, "outside");
    glui_.add_radiobutton_to_group(group, "inside");
    GLUI_Spinner* spinner = glui_.add_spinner_to_panel(panel, "Width:", GLUI_SPINNER_FLOAT, &width);
    glui_.add_rotation_to_panel(panel, "Rotation", matrix);

    EXPECT_EQ(group->value(), 1);
    EXPECT_STREQ(spinner->text(), "5.000");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    Layout();
    EXPECT_EQ(on, 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(width, 5.0f);
    EXPECT_FALSE(glui_.take_main_redisplay());  // showing them changes nothing
}

TEST_F(PanelFrames, CheckboxAndRadioGroupWriteTheirIntsAndAskForAFrame) {
    int axes = 1;
    int mode = 0;
    GLUI_Checkbox* box = glui_.add_checkbox("Axes", &axes, -1, nullptr);
    GLUI_Panel* panel = glui_.add_panel("Box dimensions");
    GLUI_RadioGroup* group = glui_.add_radiogroup_to_panel(panel, &mode);
    glui_.add_radiobutton_to_group(group, "Dimension from outside box");
    GLUI_RadioButton* inside = glui_.add_radiobutton_to_group(group, "Dimension from inside box");
    Layout();

    Click(box);
    EXPECT_EQ(axes, 0);
    EXPECT_TRUE(glui_.take_main_redisplay());
    Click(inside);
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(glui_.take_main_redisplay());
    Click(inside);  // already chosen
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(glui_.take_main_redisplay());
    Click(box);
    EXPECT_EQ(axes, 1);
}

TEST_F(PanelFrames, AQuickClickPressesAButtonOnce) {
    const GLUI_Button* dxf = glui_.add_button("Create a DXF output file", 3, RecordButton);
    Layout();
    Click(dxf);
    EXPECT_EQ(Pressed, std::vector<int>{3});
}

// What the queue is for: ImGui 1.86 misses a press and release given to it
// between the same two frames.
TEST_F(PanelFrames, WithoutHoldingBackAQuickClickIsLost) {
    const GLUI_Button* quit = glui_.add_button("Quit", 1, RecordButton);
    Layout();
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2((quit->x0 + quit->x1) / 2, (quit->y0 + quit->y1) / 2);
    io.MouseDown[0] = true;
    io.MouseDown[0] = false;
    Frame();
    Frame();
    EXPECT_TRUE(Pressed.empty());
}

TEST_F(PanelFrames, AButtonReleasedOffItDoesNotFire) {
    const GLUI_Button* reset = glui_.add_button("Reset", 0, RecordButton);
    Layout();
    Drag((reset->x0 + reset->x1) / 2, (reset->y0 + reset->y1) / 2, 0, 200);
    EXPECT_TRUE(Pressed.empty());
    Drag((reset->x0 + reset->x1) / 2, (reset->y0 + reset->y1) / 2, 2, 1);
    EXPECT_EQ(Pressed, std::vector<int>{0});
}

TEST_F(PanelFrames, ButtonsOfAPanelSideBySideInColumns) {
    GLUI_Panel* row = glui_.add_panel("", GLUI_PANEL_NONE);
    const GLUI_Button* reset = glui_.add_button_to_panel(row, "Reset", 0, RecordButton);
    glui_.add_column_to_panel(row, 0);
    const GLUI_Button* quit = glui_.add_button_to_panel(row, "Quit", 1, RecordButton);
    const GLUI_Button* below = glui_.add_button("Below", 5, RecordButton);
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
        {"1", 0.0f, 1.0f, 0.7f, 1.0f},      {"-2.5", 0.0f, 1.0f, 0.7f, 0.0f},
        {"1.2.3", 0.0f, 48.0f, 7.0f, 7.0f},  // not a number: left as it was
        {"abc", 0.0f, 48.0f, 7.0f, 7.0f},    // letters are not taken at all
    };
    static float value;  // one spinner per case, all bound to this
    GLUI_Panel* panel = glui_.add_panel("Box dimensions");
    for (const TypedCase& c : cases) {
        value = c.start;
        GLUI_Spinner* spinner =
            glui_.add_spinner_to_panel(panel, "Value:", GLUI_SPINNER_FLOAT, &value);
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

TEST_F(PanelFrames, ASpinnerEditsItsTextWithTheKeys) {
    float depth = 4.0f;
    GLUI_Panel* panel = glui_.add_panel("Box dimensions");
    GLUI_Spinner* spinner = glui_.add_spinner_to_panel(panel, "Depth:", GLUI_SPINNER_FLOAT, &depth);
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
    EXPECT_TRUE(glui_.take_main_redisplay());
}

TEST_F(PanelFrames, ASpinnerAppliesTextWhenLeft) {
    float height = 10.0f;
    int axes = 1;
    GLUI_Panel* panel = glui_.add_panel("Box dimensions");
    GLUI_Spinner* spinner =
        glui_.add_spinner_to_panel(panel, "Height:", GLUI_SPINNER_FLOAT, &height);
    GLUI_Checkbox* box = glui_.add_checkbox("Axes", &axes);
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
    GLUI_Panel* panel = glui_.add_panel("Box dimensions");
    GLUI_Spinner* spinner = glui_.add_spinner_to_panel(panel, "Alpha:", GLUI_SPINNER_FLOAT, &alpha);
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
    GLUI_Panel* panel = glui_.add_panel("Object Transformation");
    GLUI_Translation* scaler =
        glui_.add_translation_to_panel(panel, "Scale", GLUI_TRANSLATION_Y, &scale);
    scaler->set_speed(0.01f);
    glui_.add_column_to_panel(panel, 0);
    GLUI_Translation* mover =
        glui_.add_translation_to_panel(panel, "Trans XY", GLUI_TRANSLATION_XY, xy);
    mover->set_speed(0.1f);
    Layout();
    const float cx = (scaler->x0 + scaler->x1) / 2, cy = scaler->y0 + 20;
    Drag(cx, cy, 0, -10);
    EXPECT_NEAR(scale, 0.1f, 1e-5);
    EXPECT_TRUE(glui_.take_main_redisplay());
    Drag(cx, cy, 7, 20);  // down, and sideways which it ignores
    EXPECT_NEAR(scale, -0.1f, 1e-5);
    Drag((mover->x0 + mover->x1) / 2, mover->y0 + 20, 10, -20);
    EXPECT_NEAR(xy[0], -1.5f, 1e-5);
    EXPECT_NEAR(xy[1], -3.0f, 1e-5);
}

TEST_F(PanelFrames, TheBallTurnsWithADragAndSpinsOnIdleAfterALetGo) {
    float matrix[16];
    GLUI_Rotation* ball = AddSpinningBall(matrix);
    const float cx = ball->ball_x0 + ball->ball_size / 2, cy = ball->ball_y0 + ball->ball_size / 2;
    Drag(cx, cy, 12, 0);
    // Dragged right through the centre: turned about y, x going into -z.
    EXPECT_GT(matrix[0], 0.5f);
    EXPECT_LT(matrix[2], -0.1f);
    EXPECT_NEAR(matrix[5], 1.0f, 1e-5);
    EXPECT_TRUE(glui_.take_main_redisplay());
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
    EXPECT_TRUE(glui_.take_main_redisplay());
    EXPECT_TRUE(glui_.take_redraw());
}

TEST_F(PanelFrames, ABallHeldStillBeforeItsReleaseDoesNotSpin) {
    float matrix[16];
    GLUI_Rotation* ball = AddSpinningBall(matrix);
    const float cx = ball->ball_x0 + ball->ball_size / 2, cy = ball->ball_y0 + ball->ball_size / 2;
    Push(InputKind::kMotion, cx, cy);
    Push(InputKind::kButtonDown, cx, cy);
    Push(InputKind::kMotion, cx + 10, cy);
    Settle();
    for (int i = 0; i < 12; ++i) Frame();  // a fifth of a second without movement
    Push(InputKind::kButtonUp, cx + 10, cy);
    Settle();
    EXPECT_FALSE(ball->spinning());
    EXPECT_FALSE(glui_.idle_step());
}

TEST_F(PanelFrames, SyncLiveBringsChangedControlsInLineAndStopsASpin) {
    int axes = 1;
    float width = 5.0f;
    float matrix[16];
    GLUI_Checkbox* box = glui_.add_checkbox("Axes", &axes);
    GLUI_Panel* panel = glui_.add_panel("Box dimensions");
    GLUI_Spinner* spinner = glui_.add_spinner_to_panel(panel, "Width:", GLUI_SPINNER_FLOAT, &width);
    GLUI_Rotation* ball = glui_.add_rotation_to_panel(panel, "Rotation", matrix);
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
    glui_.add_checkbox("Debug", &debug, 7, RecordButton);
    const GLUI_Control* box = glui_.root()->children().back();
    Layout();
    Click(box);
    EXPECT_EQ(debug, 1);
    EXPECT_EQ(Pressed, std::vector<int>{7});
}

TEST_F(PanelFrames, NothingAsksForFramesOnceSettled) {
    int axes = 1;
    float width = 5.0f;
    float matrix[16];
    glui_.add_checkbox("Axes", &axes);
    GLUI_Panel* panel = glui_.add_panel("Box dimensions");
    glui_.add_spinner_to_panel(panel, "Width:", GLUI_SPINNER_FLOAT, &width)
        ->set_float_limits(0.25f, 48.0f);
    glui_.add_rotation_to_panel(panel, "Rotation", matrix)->set_spin(0.9f);
    Layout();
    glui_.take_redraw();
    glui_.take_main_redisplay();
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_FALSE(glui_.take_redraw()) << i;
        EXPECT_FALSE(glui_.take_main_redisplay()) << i;
        EXPECT_FALSE(glui_.idle_step()) << i;
    }
}

TEST_F(PanelFrames, TheWindowIsSizedToItsControls) {
    glui_.add_statictext("User Interface Window");
    GLUI_Panel* panel = glui_.add_panel("Object Transformation");
    float matrix[16];
    glui_.add_rotation_to_panel(panel, "Rotation", matrix);
    const GLUI_Button* last = glui_.add_button("Quit");
    Layout();
    const float padding = ImGui::GetStyle().WindowPadding.y;
    EXPECT_FLOAT_EQ(glui_.height, last->y1 + padding);
    EXPECT_GE(glui_.width, panel->x1);
    EXPECT_LT(glui_.width, 400);
}

}  // namespace
