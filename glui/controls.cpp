// The controls' ImGui calls.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "glui/control_tree.h"
#include "glui/translation.h"

namespace {

// Draws the controls with ImGui and keeps each value in step between the control's own copy, the
// program's live variable and, for fields, the text being edited. A user's change goes to value_,
// then to the live variable, and last to value_changed(), which queues the callback. sync_live()
// runs the other way: it takes over what the program wrote and reports true, without a callback.
// Panels lay out their children and pass drawing, syncing and idle steps down to them. Questions
// to ImGui about "the last item" hold only until the next item is submitted, so the order of calls
// inside each draw() matters.
constexpr float kFieldWidth = 64;         // pixels of a spinner's text field
constexpr float kArrowWidth = 12;         // pixels of a spinner's arrows
constexpr float kArrowPixelsPerStep = 2;  // of drag on the arrows
constexpr float kPadSize = 64;            // side of the ball and of a translation pad
constexpr float kButtonMinWidth = 100;
constexpr float kPanelPadding = 6;  // inside an embossed frame
constexpr float kTitleInset = 8;    // of a panel's title from the frame's corner
constexpr float kColumnGap = 10;
constexpr float kTextWrapWidth = 300;   // pixels of a static text's line
constexpr float kEditFieldWidth = 170;  // pixels of a text field
constexpr size_t kEditTextSize =
    4096;  // bytes a text field holds: a path as long as the system takes

// A square that takes the pointer, with its label centred under it: the
// rotation ball and the translation controls.
struct Pad {
    float left;  // window x of the square
    ImVec2 at;   // its top left corner on screen
};

// Pushes id and leaves the square as ImGui's last item.
Pad BeginPad(const void* id) {
    // Every pad's button is named "##pad", so this id is what tells them apart. It is still pushed
    // when EndPad() returns; the caller pops it.
    ImGui::PushID(id);
    ImGui::BeginGroup();
    // Both positions are read before the button moves the cursor. The window x serves
    // SetCursorPosX() in EndPad(), the screen position serves the draw list.
    const Pad pad{ImGui::GetCursorPosX(), ImGui::GetCursorScreenPos()};
    ImGui::InvisibleButton("##pad", ImVec2(kPadSize, kPadSize));
    return pad;
}

// Closes the group that BeginPad() opened. The label submitted here takes over as the last item,
// so anything asked about the press on the square has to be asked before this call.
void EndPad(const std::string& label, const Pad& pad) {
    const float width = ImGui::CalcTextSize(label.c_str()).x;
    // A label 40 pixels wide starts (64 - 40) / 2 = 12 pixels in. One wider than the square would
    // give a negative offset, and starts at the left edge instead.
    ImGui::SetCursorPosX(pad.left + std::max(0.0f, (kPadSize - width) / 2));
    ImGui::TextUnformatted(label.c_str());
    ImGui::EndGroup();
}

// The direction must have length 1. The triangle is half long and twice half wide: with the tip at
// (10, 20), half 4 and direction (0, 1), the base runs from (6, 16) to (14, 16).
void Arrow(ImDrawList* list, ImVec2 tip, float half, ImVec2 direction, ImU32 color) {
    const ImVec2 side(-direction.y * half, direction.x * half);
    const ImVec2 base(tip.x - direction.x * half, tip.y - direction.y * half);
    list->AddTriangleFilled(tip, ImVec2(base.x + side.x, base.y + side.y),
                            ImVec2(base.x - side.x, base.y - side.y), color);
}

// The pointer's movement since *last_x, *last_y, which it then records.
ImVec2 PointerStep(float* last_x, float* last_y) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // Taken before the old position is overwritten. A call whose result is ignored therefore just
    // marks where a drag starts.
    const ImVec2 step(mouse.x - *last_x, mouse.y - *last_y);
    *last_x = mouse.x;
    *last_y = mouse.y;
    return step;
}

}  // namespace

namespace glui {

namespace {

// A field's label, and the cursor where the fields of its panel line up.
void BeginField(const std::string& label, const Panel& panel) {
    // Kept before the label moves the cursor, so that the field's place depends on the widest
    // label and not on this one.
    const float left = ImGui::GetCursorPosX();
    // Lowers the plain text to the baseline of the framed field that follows on the same line.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label.c_str());
    ImGui::SameLine();
    // With labels 30 and 52 pixels wide in one panel, both fields start 52 pixels plus the spacing
    // from the left.
    ImGui::SetCursorPosX(left + panel.spinner_label_width() + ImGui::GetStyle().ItemInnerSpacing.x);
}

}  // namespace

// ---- Control ----------------------------------------------------------------

Control::Control(ControlTree* tree, const char* name, int id, GLUI_Update_CB callback)
    : tree_(tree), name_(name ? name : ""), id_(id), callback_(callback) {}

// Callers store the new value and write the live variable first, so that the callback finds both
// up to date.
void Control::value_changed() {
    tree_->want_main_redisplay();
    tree_->queue_callback(callback_, id_);
}

// Setting the state it already has asks for no redisplay. The state takes effect in
// Panel::draw_children(), which dims the child and blocks its input.
void Control::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    tree_->redisplay();
}

// Records the screen rectangle of ImGui's last item, so it has to follow directly on the item or
// the closed group that stands for the whole control.
void Control::keep_item_rect() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    x0 = min.x;
    y0 = min.y;
    x1 = max.x;
    y1 = max.y;
}

// ---- Static text, separator, column ----------------------------------------

StaticText::StaticText(ControlTree* tree, const char* name) : Control(tree, name, -1, nullptr) {}

// The text shown is the control's name. A null text counts as empty, and a program that sets the
// same text over and over causes no redisplay.
void StaticText::set_text(const char* text) {
    const std::string now = text ? text : "";
    if (now == name_) return;
    name_ = now;
    tree_->redisplay();
}

void StaticText::draw() {
    // The wrap position is a window x and not a width, hence the cursor's x is added; the line is
    // then equally wide in whichever column the text stands.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + kTextWrapWidth);
    ImGui::TextUnformatted(name_.c_str());
    ImGui::PopTextWrapPos();
    keep_item_rect();
}

Separator::Separator(ControlTree* tree) : Control(tree, "", -1, nullptr) {}

void Separator::draw() {
    ImGui::Separator();
    keep_item_rect();
}

// A column is only a mark among a panel's children: Panel::draw_children() starts a new column
// there and does not call its draw().
Column::Column(ControlTree* tree, bool draw_bar)
    : Control(tree, "", -1, nullptr), draw_bar_(draw_bar) {}

// ---- Checkbox -----------------------------------------------------------------

Checkbox::Checkbox(ControlTree* tree, const char* name, int* live_var, int id,
                   GLUI_Update_CB callback)
    : Control(tree, name, id, callback), live_var_(live_var), value_(live_var ? *live_var : 0) {}

// Any value but 0 shows as ticked. If the live variable holds 5, the first click writes 0 and the
// next one 1.
void Checkbox::draw() {
    ImGui::PushID(this);
    bool on = value_ != 0;
    if (ImGui::Checkbox(name_.c_str(), &on)) {
        value_ = on ? 1 : 0;
        if (live_var_) *live_var_ = value_;
        value_changed();
    }
    keep_item_rect();
    ImGui::PopID();
}

// A change made by the program is taken over without value_changed(), so the program gets no
// callback for its own write.
bool Checkbox::sync_live() {
    if (!live_var_ || *live_var_ == value_) return false;
    value_ = *live_var_;
    return true;
}

// ---- Panel --------------------------------------------------------------------

Panel::Panel(ControlTree* tree, const char* name, int type)
    : Control(tree, name, -1, nullptr), type_(type) {}

// Looks at direct children only, so fields in a nested panel line up among themselves. It is
// measured anew at each call and is 0 when the panel has no fields.
float Panel::spinner_label_width() const {
    float width = 0;
    for (const Control* child : children_) {
        if (dynamic_cast<const Spinner*>(child) || dynamic_cast<const EditText*>(child)) {
            width = std::max(width, ImGui::CalcTextSize(child->name().c_str()).x);
        }
    }
    return width;
}

// The outer group spans all columns and the inner one holds the current column. On return the
// outer group is the last item, and the callers read its rectangle to size their frames.
void Panel::draw_children() {
    std::vector<float> bars;
    ImGui::BeginGroup();
    ImGui::BeginGroup();
    for (Control* child : children_) {
        if (child->is_column()) {
            // Closing the inner group makes the finished column a single item, so SameLine() puts
            // the next one to its right, level with its top.
            ImGui::EndGroup();
            ImGui::SameLine(0, kColumnGap);
            if (static_cast<Column*>(child)->draw_bar()) {
                // Only the bar's x is known here; its height depends on the tallest column, so the
                // line is drawn after all of them. The one pixel wide dummy keeps its room.
                bars.push_back(ImGui::GetCursorScreenPos().x);
                ImGui::Dummy(ImVec2(1, 1));
                ImGui::SameLine(0, kColumnGap);
            }
            ImGui::BeginGroup();
            continue;
        }
        // For a child that is itself a panel, the disabled state covers everything inside it.
        if (!child->enabled()) ImGui::BeginDisabled();
        child->draw();
        if (!child->enabled()) ImGui::EndDisabled();
    }
    // Gives the groups of an empty panel an item to close around.
    if (children_.empty()) ImGui::Dummy(ImVec2(0, 0));
    ImGui::EndGroup();
    ImGui::EndGroup();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (float x : bars) {
        list->AddLine(ImVec2(x, min.y), ImVec2(x, max.y), ImGui::GetColorU32(ImGuiCol_Border));
    }
}

// A panel without a frame is just its children. An embossed one reserves the title's row, draws
// the children inset and then pads the right side; the frame comes last because its size is known
// only then.
void Panel::draw() {
    ImGui::PushID(this);
    if (type_ != GLUI_PANEL_EMBOSSED) {
        draw_children();
        keep_item_rect();
        ImGui::PopID();
        return;
    }
    const float title_height = ImGui::GetTextLineHeight();
    const float title_width = ImGui::CalcTextSize(name_.c_str()).x;
    const float left = ImGui::GetCursorScreenPos().x;
    ImGui::BeginGroup();
    // Besides holding the title's row free, this sets a least width: a title of 50 pixels makes
    // the frame at least 66 wide.
    ImGui::Dummy(ImVec2(title_width + 2 * kTitleInset, title_height));
    ImGui::SetCursorScreenPos(ImVec2(left + kPanelPadding, ImGui::GetCursorScreenPos().y));
    draw_children();
    const float inner_right = ImGui::GetItemRectMax().x;
    // The line starts at left again, so this stretches the group to 6 pixels past the widest
    // child. With left 100 and inner_right 250 it is 156 wide and ends at 256.
    ImGui::Dummy(ImVec2(inner_right + kPanelPadding - left, 1));
    ImGui::EndGroup();
    keep_item_rect();

    // An etched frame: a dark line with a light one beside it.
    ImDrawList* list = ImGui::GetWindowDrawList();
    // The top edge runs through the middle of the title's row: a row 14 pixels high puts it 7
    // below y0.
    const ImVec2 top(x0, y0 + title_height / 2), bottom(x1, y1);
    const ImU32 dark = ImGui::GetColorU32(ImGuiCol_Border);
    const ImU32 light = ImGui::GetColorU32(ImGuiCol_BorderShadow);
    // The dark rectangle stops one pixel short and the light one starts one pixel in, so the two
    // lie side by side within the measured area.
    list->AddRect(top, ImVec2(bottom.x - 1, bottom.y - 1), dark);
    list->AddRect(ImVec2(top.x + 1, top.y + 1), bottom, light);
    if (!name_.empty()) {
        const ImVec2 title(x0 + kTitleInset, y0);
        // Blanks out the piece of the top edge behind the title. The draw list paints in order, so
        // this belongs after the frame and before the text.
        list->AddRectFilled(ImVec2(title.x - 2, title.y),
                            ImVec2(title.x + title_width + 2, title.y + title_height),
                            ImGui::GetColorU32(ImGuiCol_WindowBg));
        list->AddText(title, ImGui::GetColorU32(ImGuiCol_Text), name_.c_str());
    }
    ImGui::PopID();
}

// ---- Rollout --------------------------------------------------------------------

Rollout::Rollout(ControlTree* tree, const char* name, bool open)
    : Panel(tree, name, GLUI_PANEL_EMBOSSED), open_(open) {}

// A bar as wide as the open rollout, an arrow on it pointing down when
// open and right when closed; under it, when open, the controls in a frame.
void Rollout::draw() {
    ImGui::PushID(this);
    const float height = ImGui::GetFrameHeight();
    const float title_width = ImGui::CalcTextSize(name_.c_str()).x;
    // width_ is what the rollout measured when last drawn open, so the bar keeps its width after
    // closing. As the contents are stretched to at least bar_width below, width_ can grow but not
    // shrink.
    const float bar_width = std::max(width_, title_width + height + 2 * kTitleInset);
    const float left = ImGui::GetCursorScreenPos().x;
    ImGui::BeginGroup();
    if (ImGui::InvisibleButton("##bar", ImVec2(bar_width, height))) {
        // Flipped before the rest is drawn, so this same pass already shows the new arrow and adds
        // or leaves out the children.
        open_ = !open_;
        tree_->want_redraw();
    }
    const ImVec2 bar0 = ImGui::GetItemRectMin(), bar1 = ImGui::GetItemRectMax();
    // The bar's rectangle is kept apart from x0 to y1, which also take in the open contents.
    bar_x0 = bar0.x, bar_y0 = bar0.y, bar_x1 = bar1.x, bar_y1 = bar1.y;
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddRectFilled(
        bar0, bar1,
        ImGui::GetColorU32(ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered : ImGuiCol_Button));
    list->AddRect(bar0, bar1, ImGui::GetColorU32(ImGuiCol_Border));
    const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
    const float half = height / 4;
    const ImVec2 centre(bar0.x + height / 2, bar0.y + height / 2);
    // The arrow's base passes through the centre and its tip lies half beyond. With a bar 20
    // pixels high, half is 5 and an open arrow's tip is 5 pixels below the centre.
    Arrow(list, ImVec2(centre.x + (open_ ? 0 : half), centre.y + (open_ ? half : 0)), half,
          open_ ? ImVec2(0, 1) : ImVec2(1, 0), ink);
    list->AddText(ImVec2(bar0.x + height, bar0.y + ImGui::GetStyle().FramePadding.y), ink,
                  name_.c_str());
    if (open_) {
        ImGui::SetCursorScreenPos(
            ImVec2(left + kPanelPadding, ImGui::GetCursorScreenPos().y + kPanelPadding / 2));
        draw_children();
        const float inner_right = ImGui::GetItemRectMax().x;
        // Pads the right side as an embossed panel does, but never ends short of the bar above.
        ImGui::Dummy(ImVec2(std::max(inner_right + kPanelPadding - left, bar_width), 1));
    }
    ImGui::EndGroup();
    keep_item_rect();
    // Measured only while open, since a closed rollout would record just its bar. The frame starts
    // one pixel up so that its top edge falls on the bar's lower edge.
    if (open_) {
        width_ = x1 - x0;
        list->AddRect(ImVec2(x0, bar1.y - 1), ImVec2(x1, y1), ImGui::GetColorU32(ImGuiCol_Border));
    }
    ImGui::PopID();
}

bool Panel::sync_live() {
    bool changed = false;
    // The |= calls every child even after one has reported a change; a short-circuiting || would
    // leave the later ones stale.
    for (Control* child : children_) changed |= child->sync_live();
    return changed;
}

bool Panel::idle_step() {
    bool changed = false;
    // As in sync_live(), no child may be skipped, or only the first spinning ball would turn.
    for (Control* child : children_) changed |= child->idle_step();
    return changed;
}

// ---- Radio group ----------------------------------------------------------------

RadioGroup::RadioGroup(ControlTree* tree, int* live_var, int id, GLUI_Update_CB callback)
    : Panel(tree, "", GLUI_PANEL_NONE), live_var_(live_var), value_(live_var ? *live_var : 0) {
    // The Panel constructor passes on id -1 and no callback, so the group, which reports for its
    // buttons, sets its own here.
    id_ = id;
    callback_ = callback;
}

// Replaces the panel's version and leaves the buttons alone: they hold no value and compare their
// index with the group's each time they draw.
bool RadioGroup::sync_live() {
    if (!live_var_ || *live_var_ == value_) return false;
    value_ = *live_var_;
    return true;
}

// A click on the button already chosen writes nothing and queues no callback.
void RadioGroup::select(int index) {
    if (index == value_) return;
    value_ = index;
    if (live_var_) *live_var_ = value_;
    value_changed();
}

// The group hands out the index, and that index is what select() later stores as the group's
// value.
RadioButton::RadioButton(ControlTree* tree, RadioGroup* group, const char* name)
    : Control(tree, name, -1, nullptr), group_(group), index_(group->add_button()) {}

void RadioButton::draw() {
    ImGui::PushID(this);
    if (ImGui::RadioButton(name_.c_str(), group_->value() == index_)) group_->select(index_);
    keep_item_rect();
    ImGui::PopID();
}

// ---- Spinner --------------------------------------------------------------------

Spinner::Spinner(ControlTree* tree, Panel* panel, const char* name, float* live_var, int id,
                 GLUI_Update_CB callback)
    : Control(tree, name, id, callback),
      panel_(panel),
      live_var_(live_var),
      value_(live_var ? *live_var : 0.0f) {
    // Fills text_ from the starting value, so the field has its text before the first draw.
    show_value();
}

Spinner::Spinner(ControlTree* tree, Panel* panel, const char* name, int* int_var, int id,
                 GLUI_Update_CB callback)
    : Control(tree, name, id, callback),
      panel_(panel),
      live_var_(nullptr),
      int_var_(int_var),
      value_(int_var ? static_cast<float>(*int_var) : 0.0f) {
    // Set before show_value(), which formats the text according to it. Only one of live_var_ and
    // int_var_ is in use in a spinner made here.
    limits_.whole = true;
    show_value();
}

void Spinner::set_float_limits(float low, float high, int limit_type) {
    // whole is carried over, so an int spinner stays one. Setting the value again applies the new
    // limits at once, and if that moves it, the live variable is written and the callback queued.
    limits_ = {limit_type == GLUI_LIMIT_CLAMP, low, high, limits_.whole};
    set_value(value_);
}

void Spinner::set_int_limits(int low, int high, int limit_type) {
    set_float_limits(static_cast<float>(low), static_cast<float>(high), limit_type);
}

float Spinner::live_value() const {
    if (int_var_) return static_cast<float>(*int_var_);
    return live_var_ ? *live_var_ : value_;
}

void Spinner::write_live() {
    if (live_var_) *live_var_ = value_;
    // The cast cuts off any fraction. set_value() has rounded an int spinner's value before it
    // gets here, so 2.7 goes out as 3 and not as 2.
    if (int_var_) *int_var_ = static_cast<int>(value_);
}

void Spinner::set_value(float value) {
    // Rounds first and clamps second, so rounding cannot carry the value past a limit. In the
    // default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    value = ClampToLimits(limits_.whole ? std::nearbyint(value) : value, limits_);
    if (value != value_) {
        value_ = value;
        write_live();
        value_changed();
    }
    // Needed even when the value did not change: if 150 is typed while the value already stands at
    // a limit of 100, the text must go back to 100.
    show_value();
}

void Spinner::show_value() {
    FormatSpinnerValue(value_, text_, sizeof text_, limits_.whole);
    tree_->want_redraw();
}

// The text is rewritten only when the program's variable differs, so a sync without a change
// leaves half-typed text alone.
bool Spinner::sync_live() {
    if ((!live_var_ && !int_var_) || live_value() == value_) return false;
    value_ = live_value();
    show_value();
    return true;
}

void Spinner::draw() {
    ImGui::PushID(this);
    ImGui::BeginGroup();
    // The panel is dereferenced here without a check, so it must not be null and has to outlive
    // the spinner's drawing.
    BeginField(name_, *panel_);

    draw_field();
    ImGui::SameLine(0, 1);
    draw_arrows();
    ImGui::EndGroup();
    keep_item_rect();
    ImGui::PopID();
}

void Spinner::draw_field() {
    ImGui::SetNextItemWidth(kFieldWidth);
    // Every character typed stays in the field, so that the text is read as
    // a whole: dropping some would join the digits around them.
    ImGui::InputText("##value", text_, sizeof text_);
    // Return or a click elsewhere applies the text; text that is not a
    // number leaves the value as it was, and the field shows it again.
    if (ImGui::IsItemDeactivated()) {
        // Starts as the current value, and set_value() is called only if the text parses.
        float typed = value_;
        if (ParseSpinnerText(text_, &typed)) set_value(typed);
        show_value();
    }
}

// A press on the upper half steps up, on the lower half down; dragging
// steps once per kArrowPixelsPerStep, up for up.
void Spinner::draw_arrows() {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float height = ImGui::GetFrameHeight();
    ImGui::InvisibleButton("##arrows", ImVec2(kArrowWidth, height));
    const float step = SpinnerStep(limits_);  // a whole one for an int
    // The press itself steps once and sets the origin for dragging. The rest is cleared so that
    // pixels left from an earlier drag do not count.
    if (ImGui::IsItemActivated()) {
        const bool up = ImGui::GetIO().MousePos.y < at.y + height / 2;
        arrow_last_y_ = ImGui::GetIO().MousePos.y;
        arrow_drag_rest_ = 0;
        set_value(value_ + (up ? step : -step));
    } else if (ImGui::IsItemActive() || ImGui::IsItemDeactivated()) {
        float unused_x = 0;
        // Screen y grows downwards, so subtracting makes an upward drag positive. The x half of
        // the step is thrown away.
        arrow_drag_rest_ -= PointerStep(&unused_x, &arrow_last_y_).y;
        // The cast drops the fraction and the unspent pixels wait for the next movement: 5 pixels
        // up give 2 steps and leave 1, and one more pixel then completes a third step.
        const int steps = static_cast<int>(arrow_drag_rest_ / kArrowPixelsPerStep);
        if (steps != 0) {
            arrow_drag_rest_ -= steps * kArrowPixelsPerStep;
            set_value(value_ + steps * step);
        }
    }
    // The button is still the last item, as nothing was submitted since, so the questions below
    // are about it. It draws nothing itself; the look is painted here.
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImU32 frame = ImGui::GetColorU32(ImGui::IsItemActive()    ? ImGuiCol_ButtonActive
                                           : ImGui::IsItemHovered() ? ImGuiCol_ButtonHovered
                                                                    : ImGuiCol_Button);
    const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
    list->AddRectFilled(at, ImVec2(at.x + kArrowWidth, at.y + height), frame);
    const float cx = at.x + kArrowWidth / 2, half = kArrowWidth / 2 - 2;
    Arrow(list, ImVec2(cx, at.y + 2), half, ImVec2(0, -1), ink);
    Arrow(list, ImVec2(cx, at.y + height - 2), half, ImVec2(0, 1), ink);
}

// ---- Edit text ------------------------------------------------------------------

EditText::EditText(ControlTree* tree, Panel* panel, const char* name, std::string* live_var, int id,
                   GLUI_Update_CB callback)
    : Control(tree, name, id, callback),
      panel_(panel),
      live_var_(live_var),
      value_(live_var ? *live_var : std::string()),
      text_(kEditTextSize, '\0') {
    show_value();
}

// One byte is held back for the closing zero, so at most 4095 bytes are copied. Clearing the
// buffer first removes the tail of a longer text shown before.
void EditText::show_value() {
    const size_t n = std::min(value_.size(), text_.size() - 1);
    std::fill(text_.begin(), text_.end(), '\0');
    std::copy(value_.begin(), value_.begin() + n, text_.begin());
    tree_->want_redraw();
}

bool EditText::sync_live() {
    if (!live_var_ || *live_var_ == value_) return false;
    value_ = *live_var_;
    show_value();
    return true;
}

void EditText::draw() {
    ImGui::PushID(this);
    ImGui::BeginGroup();
    BeginField(name_, *panel_);
    ImGui::SetNextItemWidth(kEditFieldWidth);
    ImGui::InputText("##text", text_.data(), text_.size());
    // The text is applied once, when editing ends, and not at each key. If it is unchanged, no
    // callback is queued.
    if (ImGui::IsItemDeactivated()) {
        const std::string typed = text_.data();
        if (typed != value_) {
            value_ = typed;
            if (live_var_) *live_var_ = value_;
            value_changed();
        }
    }
    ImGui::EndGroup();
    keep_item_rect();
    ImGui::PopID();
}

// ---- Button ---------------------------------------------------------------------

Button::Button(ControlTree* tree, const char* name, int id, GLUI_Update_CB callback)
    : Control(tree, name, id, callback) {}

void Button::draw() {
    ImGui::PushID(this);
    const float text = ImGui::CalcTextSize(name_.c_str()).x;
    // With 4 pixels of padding, a text of 120 pixels gives a button 128 wide, while short texts
    // all give 100.
    const float width = std::max(kButtonMinWidth, text + 2 * ImGui::GetStyle().FramePadding.x);
    // ImGui reports a release over the button that was pressed on it.
    if (ImGui::Button(name_.c_str(), ImVec2(width, 0))) tree_->queue_callback(callback_, id_);
    keep_item_rect();
    ImGui::PopID();
}

// ---- Rotation -------------------------------------------------------------------

Rotation::Rotation(ControlTree* tree, const char* name, float* live_var, int id,
                   GLUI_Update_CB callback)
    : Control(tree, name, id, callback), live_var_(live_var) {
    // Other than the controls that start from their live variable, a ball starts at the identity
    // and overwrites the variable with it. The variable must have room for as many floats as
    // value_.
    SetIdentity(value_);
    if (live_var_) std::memcpy(live_var_, value_, sizeof value_);
}

// Shared by dragging and spinning, so each turn of the ball, by hand or by itself, is reported
// through value_changed().
void Rotation::write_live() {
    if (live_var_) std::memcpy(live_var_, value_, sizeof value_);
    value_changed();
}

void Rotation::draw() {
    const Pad pad = BeginPad(this);
    const ImVec2 at = pad.at;
    // The ball's own square is kept apart from x0 to y1, which also include the label.
    ball_x0 = at.x;
    ball_y0 = at.y;
    ball_size = kPadSize;

    const float radius = kPadSize / 2;
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const BallVector point = BallPointAt(mouse.x, mouse.y, at.x + radius, at.y + radius, radius);
    const double now = ImGui::GetTime();
    if (ImGui::IsItemActivated()) {
        // A press stops a spinning ball, so that idle_step() does not turn it against the hand.
        spin_.active = false;
        BeginBallDrag(&drag_, point, now);
    } else if (ImGui::IsItemActive() || ImGui::IsItemDeactivated()) {
        // The release may come in the frame of the last movement.
        if (DragBallTo(&drag_, point, now, value_)) write_live();
    }
    // Comes after the last drag step, so the spin is worked out from a drag_ that includes the
    // final movement.
    if (ImGui::IsItemDeactivated()) spin_ = ReleaseBall(drag_, now, damping_);
    EndPad(name_, pad);
    keep_item_rect();
    ImGui::PopID();
}

// Compares the bytes of the whole matrix. write_live() leaves both copies equal, so the ball's own
// turns are not mistaken for the program's and do not stop the spin.
bool Rotation::sync_live() {
    if (!live_var_ || std::memcmp(live_var_, value_, sizeof value_) == 0) return false;
    std::memcpy(value_, live_var_, sizeof value_);
    spin_.active = false;  // a ball the program has set stays where it was put
    return true;
}

// Without an active spin this should cost nothing visible: when SpinStep() reports no turn,
// neither the variable nor the callback is touched.
bool Rotation::idle_step() {
    if (!SpinStep(&spin_, value_)) return false;
    write_live();
    return true;
}

// ---- Translation ----------------------------------------------------------------

Translation::Translation(ControlTree* tree, const char* name, int trans_type, float* live_var,
                         int id, GLUI_Update_CB callback)
    : Control(tree, name, id, callback), trans_type_(trans_type), live_var_(live_var) {
    // Starts from the program's values. value_count() gives how many floats this kind of control
    // uses, and every copy and comparison is held to that many.
    if (live_var_) std::memcpy(value_, live_var_, value_count() * sizeof(float));
}

void Translation::draw() {
    const Pad pad = BeginPad(this);
    const ImVec2 at = pad.at;
    if (ImGui::IsItemActivated()) {
        // Only records where the press happened; otherwise the first step would include the way
        // from the last drag's end.
        PointerStep(&last_x_, &last_y_);
    } else if (ImGui::IsItemActive() || ImGui::IsItemDeactivated()) {
        // The frame of the release is included too, as it may carry the last movement.
        const ImVec2 step = PointerStep(&last_x_, &last_y_);
        if (ApplyTranslationDrag(value_count(), speed_, step.x, step.y, value_)) {
            if (live_var_) std::memcpy(live_var_, value_, value_count() * sizeof(float));
            value_changed();
        }
    }

    // Painted before EndPad(), because the fill colour asks whether the square, still the last
    // item, is held.
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImVec2 end(at.x + kPadSize, at.y + kPadSize);
    list->AddRectFilled(
        at, end,
        ImGui::GetColorU32(ImGui::IsItemActive() ? ImGuiCol_ButtonActive : ImGuiCol_Button));
    list->AddRect(at, end, ImGui::GetColorU32(ImGuiCol_Border));
    const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
    const ImVec2 c(at.x + kPadSize / 2, at.y + kPadSize / 2);
    // The arrow tips lie 26 pixels from the centre, 6 inside the edge. The shafts run between the
    // arrows' bases, from 20 pixels on one side to 20 on the other.
    const float reach = kPadSize / 2 - 6, half = 6;
    Arrow(list, ImVec2(c.x, c.y - reach), half, ImVec2(0, -1), ink);
    Arrow(list, ImVec2(c.x, c.y + reach), half, ImVec2(0, 1), ink);
    if (trans_type_ == GLUI_TRANSLATION_XY) {
        Arrow(list, ImVec2(c.x - reach, c.y), half, ImVec2(-1, 0), ink);
        Arrow(list, ImVec2(c.x + reach, c.y), half, ImVec2(1, 0), ink);
        list->AddLine(ImVec2(c.x - reach + half, c.y), ImVec2(c.x + reach - half, c.y), ink, 2);
    }
    list->AddLine(ImVec2(c.x, c.y - reach + half), ImVec2(c.x, c.y + reach - half), ink, 2);
    if (trans_type_ == GLUI_TRANSLATION_Z) list->AddCircle(c, half, ink, 0, 2);

    EndPad(name_, pad);
    keep_item_rect();
    ImGui::PopID();
}

// Bitwise comparison over the floats in use; a difference means that the program has written the
// variable since the last sync or drag.
bool Translation::sync_live() {
    if (!live_var_ || std::memcmp(live_var_, value_, value_count() * sizeof(float)) == 0) {
        return false;
    }
    std::memcpy(value_, live_var_, value_count() * sizeof(float));
    return true;
}

}  // namespace glui
