#include "panel/cut_rollout.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "design/design_values.h"
#include "design/option_table.h"
#include "glui/glui.h"
#include "panel/cut_design.h"
#include "panel/cut_status.h"
#include "panel/field_ranges.h"
#include "panel/layout_export.h"
#include "state/state.h"

namespace {

// The rollout's live variables. GLUI binds floats and ints; the design
// they edit holds doubles and bools, mirrored from these at each change.
int UnitsField = 0;  // kFieldInches or kFieldMillimetres
int JointsField = 0, OpenTopField = 0, DividersXField = 0, DividersZField = 0, LidField = 0;
int LayoutField = 0, TurnField = 0;
float FingerField = 0, KerfField = 0, GapField = 0, ClearanceField = 0, LidPlayField = 0;
float DogboneField = 0, ExplodeField = 0;
std::string FileField;

constexpr int kFieldInches = 0;
constexpr int kFieldMillimetres = 1;

// Each field edits the option of its row: a float or an int.
struct CutField {
    const char* row;
    const char* label;  // of a spinner or a checkbox; a radio group's title
    float* real;
    int* whole;
};

const CutField kFields[] = {
    {"joints", "Joints", nullptr, &JointsField},
    {"finger", "Finger width:", &FingerField, nullptr},
    {"kerf", "Kerf:", &KerfField, nullptr},
    {"gap", "Gap:", &GapField, nullptr},
    {"open-top", "Open top", nullptr, &OpenTopField},
    {"dividers-x", "Dividers X:", nullptr, &DividersXField},
    {"dividers-z", "Dividers Z:", nullptr, &DividersZField},
    {"lid", "Lid", nullptr, &LidField},
    {"clearance", "Clearance:", &ClearanceField, nullptr},
    {"lid-play", "Lid play:", &LidPlayField, nullptr},
    {"dogbone", "Dogbone:", &DogboneField, nullptr},
    {"layout", "Layout", nullptr, &LayoutField},
    {"no-rotate", "Turn parts", nullptr, &TurnField},
    {"explode", "Explode:", &ExplodeField, nullptr},
};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];
// Callback ids beyond the fields' indices.
constexpr int kUnitsId = 100;
constexpr int kFileId = 101;

bool Shown = false;
ExportOptions CutDesign;  // everything the rollout was given, details whose carrier is off too
BoxSpinners Box = {};
GLUI_Spinner* FieldSpinners[kFieldCount] = {};
GLUI_Control* FieldControls[kFieldCount] = {};  // the spinner, checkbox or radio group's frame
GLUI_StaticText* StatusLine = nullptr;
std::string Status;
std::string LastLook;      // the design and file the status line last spoke of
float LastInputs[7] = {};  // the box and material inputs FollowTheCut last saw

// The field of the row.
int IndexOf(const char* row) {
    for (int i = 0; i < kFieldCount; ++i)
        if (std::string(kFields[i].row) == row) return i;
    return -1;
}

const OptionRow& RowOf(const CutField& field) {
    return *ProgramOptions().Find(field.row);
}

const LengthUnit* FieldUnits() {
    return UnitsField == kFieldMillimetres ? &kMillimetres : &kInches;
}

// The field shows the design's value; one not given that the box derives
// (the finger width: twice the thickness), the one the box inputs give now.
void ShowField(const CutField& field, const ExportOptions& design) {
    const OptionRow& row = RowOf(field);
    ExportOptions* d = const_cast<ExportOptions*>(&design);
    if (row.field.fine) {
        const double value = *row.field.fine(d);
        *field.real = static_cast<float>(
            row.derived && value == 0 ? row.derived(OptionsAtTheClick(design)) : value);
    } else if (row.field.real) {
        *field.real = *row.field.real(d);
    } else if (row.field.flag) {
        *field.whole = *row.field.flag(d) ? 1 : 0;
    } else {
        *field.whole = *row.field.whole(d);
    }
    // A list of compartments shows as the count of dividers between them.
    if (row.replaces) {
        const std::vector<double>& list = *ProgramOptions().Find(row.replaces)->field.list(d);
        if (!list.empty()) *field.whole = static_cast<int>(list.size()) - 1;
    }
}

void ShowFields() {
    for (const CutField& field : kFields) ShowField(field, CutDesign);
    UnitsField = CutDesign.units && CutDesign.units->per_inch == kMillimetres.per_inch
                     ? kFieldMillimetres
                     : kFieldInches;
}

// The design takes the field's value, given as the exporter's option is.
void TakeField(const CutField& field) {
    const OptionTable& table = ProgramOptions();
    const OptionRow& row = RowOf(field);
    if (row.field.fine) *row.field.fine(&CutDesign) = FineOfField(*field.real);
    if (row.field.real) *row.field.real(&CutDesign) = *field.real;
    if (row.field.flag) *row.field.flag(&CutDesign) = *field.whole != 0;
    if (row.field.whole) *row.field.whole(&CutDesign) = *field.whole;
    CutDesign.given |= 1ull << table.IndexOf(row);
    // A count of dividers stands for the list of compartments it replaces.
    if (row.replaces) {
        const OptionRow& other = *table.Find(row.replaces);
        if (other.field.list) other.field.list(&CutDesign)->clear();
        CutDesign.given &= ~(1ull << table.IndexOf(other));
    }
}

void LimitField(GLUI_Spinner* spinner, const OptionRow& row, const LengthUnit* units) {
    if (row.kind == kCountOption) {
        spinner->set_int_limits(static_cast<int>(row.low), static_cast<int>(row.high));
    } else {
        spinner->set_float_limits(RowLimit(row, row.low, units), RowLimit(row, row.high, units));
    }
}

// Every length field's limits in the unit: the box's above and the rollout's.
void LimitFields(const LengthUnit* units) {
    const FieldRanges ranges = PanelFieldRanges(units);
    const auto limit = [](GLUI_Spinner* spinner, const FieldRange& range) {
        if (spinner) spinner->set_float_limits(range.low, range.high, GLUI_LIMIT_CLAMP);
    };
    limit(Box.material_width, ranges.material_width);
    limit(Box.material_length, ranges.material_length);
    limit(Box.width, ranges.box_dimension);
    limit(Box.height, ranges.box_dimension);
    limit(Box.depth, ranges.box_dimension);
    limit(Box.thickness, ranges.thickness);
    for (int i = 0; i < kFieldCount; ++i)
        if (FieldSpinners[i]) LimitField(FieldSpinners[i], RowOf(kFields[i]), units);
}

// The box and the rollout's lengths in the other unit: the same box.
void SwitchUnits() {
    ExportOptions design = OptionsAtTheClick(CutDesign);
    ConvertDesignUnits(&design, FieldUnits());
    design.given |= 1ull << ProgramOptions().IndexOf(*ProgramOptions().Find("units"));
    ApplyBoxInputs(design);
    CutDesign = design;
    ShowFields();
    // The fields take their new values before their new limits, which
    // would clamp the old ones.
    ControlPanel->sync_live();
    LimitFields(CutDesign.units);
}

// Whether the row means anything in the design: every option it details,
// and what that details, is on.
bool Applies(const OptionRow& row, const ExportOptions& design) {
    if (!row.carrier) return true;
    const OptionRow& carrier = *ProgramOptions().Find(row.carrier);
    ExportOptions defaults = DefaultOptions(design.units);
    ExportOptions* d = const_cast<ExportOptions*>(&design);
    return *carrier.field.whole(d) != *carrier.field.whole(&defaults) && Applies(carrier, design);
}

// The controls of options that mean nothing now stand greyed.
void EnableFields() {
    for (int i = 0; i < kFieldCount; ++i) {
        if (!FieldControls[i]) continue;
        if (Applies(RowOf(kFields[i]), CutDesign))
            FieldControls[i]->enable();
        else
            FieldControls[i]->disable();
    }
}

void SetStatus(const std::string& text) {
    Status = text;
    if (StatusLine) StatusLine->set_text(Status.c_str());
}

// What the status line speaks of: the design's arguments and the file.
std::string Look(const ExportOptions& options) {
    std::string look = options.output + '\n' + std::to_string(options.format);
    for (const std::string& argument : DesignArguments(options)) look += '\n' + argument;
    return look;
}

// The status line says again whether the layout fits, when the design or
// the file has changed since it last spoke; a finger width not given
// follows the thickness.
void LookAgain() {
    const ExportOptions options = CutOptionsNow();
    const std::string look = Look(options);
    if (look == LastLook) return;
    LastLook = look;
    const int finger = IndexOf("finger");
    const float shown = FingerField;
    ShowField(kFields[finger], CutDesign);
    if (FingerField != shown && ControlPanel) ControlPanel->sync_live();
    SetStatus(LayoutStatus(options));
}

void OnCutControl(int id) {
    if (id == kUnitsId) {
        SwitchUnits();
    } else if (id >= 0 && id < kFieldCount) {
        TakeField(kFields[id]);
    }
    SolidView = EffectiveDesign(CutDesign);
    SolidView.output = FileField;
    EnableFields();
    LookAgain();
}

void AddRadio(GLUI* panel, GLUI_Panel* in, const char* title, int* live_var, int id,
              std::initializer_list<const char*> names) {
    GLUI_Panel* frame = panel->add_panel_to_panel(in, title, GLUI_PANEL_EMBOSSED);
    GLUI_RadioGroup* group = panel->add_radiogroup_to_panel(frame, live_var, id, OnCutControl);
    for (const char* name : names) panel->add_radiobutton_to_group(group, name);
    if (id >= 0 && id < kFieldCount) FieldControls[id] = frame;
}

void AddSpinner(GLUI* panel, GLUI_Panel* in, const char* row) {
    const int i = IndexOf(row);
    const CutField& field = kFields[i];
    FieldSpinners[i] = field.real ? panel->add_spinner_to_panel(in, field.label, GLUI_SPINNER_FLOAT,
                                                                field.real, i, OnCutControl)
                                  : panel->add_spinner_to_panel(in, field.label, GLUI_SPINNER_INT,
                                                                field.whole, i, OnCutControl);
    FieldControls[i] = FieldSpinners[i];
}

void AddCheckbox(GLUI* panel, GLUI_Panel* in, const char* row) {
    const int i = IndexOf(row);
    FieldControls[i] =
        panel->add_checkbox_to_panel(in, kFields[i].label, kFields[i].whole, i, OnCutControl);
}

}  // namespace

bool WantsCutRollout(const ExportOptions& start) {
    return start.given != 0;
}

void AddCutRollout(GLUI* panel, const BoxSpinners& box) {
    Shown = true;
    MakerView = true;
    Box = box;
    LastLook.clear();
    std::fill(std::begin(LastInputs), std::end(LastInputs), 0.0f);
    CutDesign = SolidView;
    FileField = SolidView.output;
    ShowFields();

    GLUI_Rollout* cut = panel->add_rollout("Cut", 1);
    GLUI_Panel* columns = panel->add_panel_to_panel(cut, "", GLUI_PANEL_NONE);
    AddRadio(panel, columns, "Units", &UnitsField, kUnitsId, {"Inches", "Millimetres"});
    AddRadio(panel, columns, "Joints", &JointsField, IndexOf("joints"), {"None", "Finger"});
    AddSpinner(panel, columns, "finger");
    AddSpinner(panel, columns, "kerf");
    AddSpinner(panel, columns, "gap");
    AddCheckbox(panel, columns, "open-top");
    AddSpinner(panel, columns, "dividers-x");
    AddSpinner(panel, columns, "dividers-z");
    panel->add_column_to_panel(columns, 0);
    AddRadio(panel, columns, "Lid", &LidField, IndexOf("lid"), {"None", "Flat", "Cap"});
    AddSpinner(panel, columns, "clearance");
    AddSpinner(panel, columns, "lid-play");
    AddSpinner(panel, columns, "dogbone");
    AddRadio(panel, columns, "Layout", &LayoutField, IndexOf("layout"), {"Rows", "Pack"});
    AddCheckbox(panel, columns, "no-rotate");
    AddSpinner(panel, columns, "explode");
    panel->add_edittext_to_panel(cut, "File:", FileField, kFileId, OnCutControl);
    StatusLine = panel->add_statictext_to_panel(cut, "");
    LimitFields(CutDesign.units);
    EnableFields();
    LookAgain();
}

bool CutRolloutShown() {
    return Shown;
}

ExportOptions CutOptionsNow() {
    ExportOptions options = OptionsAtTheClick(EffectiveDesign(CutDesign));
    options.output = FileField;
    options.format = FormatOfFileName(FileField, StartOptions.format);
    return options;
}

void ExportTheCut() {
    const ExportOptions options = CutOptionsNow();
    ExportResult result;
    if (!CheckPanelDesign(options, &result.message))
        result.status = 2;
    else
        result = ExportLayout(options);
    LastLook = Look(options);
    if (result.status == 0) {
        SetStatus(WroteText(FullPath(options.output), result));
        return;
    }
    SetStatus(NotWrittenText(result.message));
    fprintf(stderr, "jointara: %s; %s was not written\n", result.message.c_str(),
            options.output.c_str());
}

void FollowTheCut() {
    // Beyond the rollout's own controls, whose changes look again at once,
    // only the box and material inputs change the design.
    const float now[] = {BoxWidth,
                         BoxHeight,
                         BoxDepth,
                         Thickness,
                         MaterialWidth,
                         MaterialLength,
                         static_cast<float>(DimensionMode)};
    if (std::equal(std::begin(now), std::end(now), std::begin(LastInputs))) return;
    std::copy(std::begin(now), std::end(now), std::begin(LastInputs));
    LookAgain();
}

const std::string& CutStatus() {
    return Status;
}
