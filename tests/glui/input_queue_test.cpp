// The held-back input: what each frame of the panel gets to see.
#include "glui/input_queue.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// Builds short runs of input events by hand and checks how TakeFrameEvents divides them into
// frames and how ApplyInputEvent turns them into ImGui's input state. The small builders make the
// events, the first tests look at which events come out together and which stay queued, and the
// typing test joins both functions in a loop, as a panel's display would. The last test applies
// events directly, without the queue. The tests that need ImGui create a context of their own and
// destroy it at the end, so no key or button state passes between them.
InputEvent Motion(int x, int y) {
    InputEvent e{InputKind::kMotion};
    e.x = x;
    e.y = y;
    return e;
}

// The code is the button's index, 0 for left and 1 for right, and has_modifiers marks that the
// event's Ctrl state counts. Motion leaves that flag at its default, since GLUT reports modifiers
// only for keys and buttons.
InputEvent Button(InputKind kind, int x, int y, int code = 0) {
    InputEvent e{kind};
    e.code = code;
    e.x = x;
    e.y = y;
    e.has_modifiers = true;
    return e;
}

InputEvent Key(InputKind kind, int code, unsigned int character = 0) {
    InputEvent e{kind};
    e.code = code;
    // A release carries no character even if the caller passes one, so a key types only on its way
    // down.
    e.character = kind == InputKind::kKeyDown ? character : 0;
    e.has_modifiers = true;
    return e;
}

// Sets only the modifier flag carried by the event. The Control key going down or up is a separate
// event with its own code.
InputEvent WithCtrl(InputEvent e) {
    e.ctrl = true;
    return e;
}

// Sizes of the frames the queue hands out until it is empty.
std::vector<size_t> FrameSizes(std::deque<InputEvent> queue) {
    std::vector<size_t> sizes;
    while (!queue.empty()) {
        const size_t n = TakeFrameEvents(&queue).size();
        if (n == 0) break;  // would never empty
        sizes.push_back(n);
    }
    return sizes;
}

using Sizes = std::vector<size_t>;

TEST(TakeFrameEvents, HoldsAQuickClicksReleaseBackToTheNextFrame) {
    std::deque<InputEvent> queue = {Motion(5, 5), Button(InputKind::kButtonDown, 5, 5),
                                    Button(InputKind::kButtonUp, 5, 5)};
    const std::vector<InputEvent> first = TakeFrameEvents(&queue);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.back().kind, InputKind::kButtonDown);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().kind, InputKind::kButtonUp);
    EXPECT_EQ(TakeFrameEvents(&queue).size(), 1u);
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(TakeFrameEvents(&queue).empty());
}

TEST(TakeFrameEvents, SplitsOnlyWhereAFrameWouldLoseOrMisorder) {
    using K = InputKind;
    // Each row gives the events and the number taken by each successive frame. In "two keys, one
    // press a frame", Backspace goes down alone, then '5' goes down together with Backspace's
    // release, and the release of '5' waits so that its press is seen first: 1, 2, 1.
    const struct {
        const char* what;
        std::deque<InputEvent> events;
        Sizes frames;
    } cases[] = {
        {"motion folds", {Motion(1, 1), Motion(2, 2), Motion(3, 3)}, {3}},
        {"drag starts where pressed",
         {Button(K::kButtonDown, 1, 1), Motion(2, 2), Motion(3, 3), Button(K::kButtonUp, 3, 3)},
         {1, 3}},
        {"double click",
         {Button(K::kButtonDown, 1, 1), Button(K::kButtonUp, 1, 1), Button(K::kButtonDown, 1, 1),
          Button(K::kButtonUp, 1, 1)},
         {1, 1, 1, 1}},
        {"left and right together",
         {Button(K::kButtonDown, 1, 1, 0), Button(K::kButtonDown, 1, 1, 1)},
         {2}},
        {"a typed key", {Key(K::kKeyDown, 'a', 'a'), Key(K::kKeyUp, 'a')}, {1, 1}},
        {"two keys, one press a frame",
         {Key(K::kKeyDown, 8), Key(K::kKeyDown, '5', '5'), Key(K::kKeyUp, 8), Key(K::kKeyUp, '5')},
         {1, 2, 1}},
        {"key with a click", {Key(K::kKeyDown, 13), Button(K::kButtonDown, 1, 1)}, {2}},
        {"key just after a press", {Button(K::kButtonDown, 1, 1), Key(K::kKeyDown, 1)}, {1, 1}},
        {"a letter comes up in another form",
         {WithCtrl(Key(K::kKeyDown, 1)), WithCtrl(Key(K::kKeyUp, 'a'))},
         {1, 1}},
        {"modifiers change after a press",
         {WithCtrl(Key(K::kKeyDown, 1)), Button(K::kButtonDown, 1, 1)},
         {1, 1}},
        {"modifiers change before a press",
         {WithCtrl(Key(K::kKeyUp, 1)), Key(K::kKeyUp, kSpecialKeyBase + GLUT_KEY_CTRL_L),
          Key(K::kKeyDown, '3', '3')},
         {3}},
        // xdotool lets Control go before the A, and GLUT gives each event
        // the modifiers from before it.
        {"Ctrl+A as xdotool presses it",
         {Key(K::kKeyDown, kSpecialKeyBase + GLUT_KEY_CTRL_L), WithCtrl(Key(K::kKeyDown, 1)),
          WithCtrl(Key(K::kKeyUp, kSpecialKeyBase + GLUT_KEY_CTRL_L)), Key(K::kKeyUp, 'a')},
         {1, 2, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(FrameSizes(c.events), c.frames) << c.what;
}

// Typing "100" as xdotool does, press and release per key, and what ImGui
// is given frame by frame: every character, in order, and every key seen
// both down and up.
TEST(TakeFrameEvents, TypingReachesImGuiWholeAndInOrder) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    std::deque<InputEvent> queue;
    for (const char c : std::string("100")) {
        queue.push_back(Key(InputKind::kKeyDown, c, c));
        queue.push_back(Key(InputKind::kKeyUp, c));
    }
    std::string typed;
    // Counted after a whole frame is applied. A '0' whose press and release fell into one frame
    // would already be up again and be missed, so the two zeros must give 2.
    int frames_with_zero_down = 0;
    while (!queue.empty()) {
        for (const InputEvent& e : TakeFrameEvents(&queue)) ApplyInputEvent(e, io);
        for (const ImWchar c : io.InputQueueCharacters) typed += static_cast<char>(c);
        // No ImGui frame runs here to clear the characters, so without this the next pass would
        // append them to typed again.
        io.InputQueueCharacters.resize(0);
        if (io.KeysDown['0']) ++frames_with_zero_down;
    }
    EXPECT_EQ(typed, "100");
    EXPECT_EQ(frames_with_zero_down, 2);
    EXPECT_FALSE(io.KeysDown['0']);
    ImGui::DestroyContext(context);
}

TEST(ApplyInputEvent, MarksEveryFormOfALetterAndCtrlLetters) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    InputEvent ctrl_a = Key(InputKind::kKeyDown, 1);  // GLUT gives Ctrl+A as 1
    ctrl_a.ctrl = true;
    ApplyInputEvent(ctrl_a, io);
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_TRUE(io.KeysDown['A']);
    EXPECT_TRUE(io.KeysDown['a']);
    EXPECT_EQ(io.InputQueueCharacters.Size, 0);  // a control code types nothing
    // The press came as code 1 but the release comes as 'a', because Control was let go first. The
    // release has to clear each form the press marked, or the key would stay down.
    ApplyInputEvent(Key(InputKind::kKeyUp, 'a'), io);
    EXPECT_FALSE(io.KeysDown['A']);
    EXPECT_FALSE(io.KeysDown[1]);
    EXPECT_FALSE(io.KeyCtrl);

    // GLUT reports Delete with a character, 127, yet it must only mark the key and type nothing.
    ApplyInputEvent(Key(InputKind::kKeyDown, 127, 127), io);  // Delete
    EXPECT_TRUE(io.KeysDown[127]);
    EXPECT_EQ(io.InputQueueCharacters.Size, 0);

    ApplyInputEvent(Button(InputKind::kButtonDown, 7, 9, 2), io);
    EXPECT_TRUE(io.MouseDown[2]);
    EXPECT_EQ(io.MousePos.x, 7);
    EXPECT_EQ(io.MousePos.y, 9);
    ApplyInputEvent(InputEvent{InputKind::kPointerLeft}, io);
    // ImGui takes a hugely negative position to mean that there is no mouse, so nothing stays
    // hovered after the pointer leaves.
    EXPECT_LT(io.MousePos.x, -1e30f);
    ImGui::DestroyContext(context);
}

}  // namespace
