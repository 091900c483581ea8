/*
 * Holds the one table of options that the command line parser works from, and the functions that
 * read a row's meaning out of it. A row ties a name to a field of ExportOptions, with its start
 * and its limits in inches. DefaultOptions writes the starts through the rows' field accessors and
 * then has ConvertLengths bring them to the wanted unit. RowLimit does the same for the limits,
 * which WithinRange compares at float precision. A row's place in its table is also its bit in
 * ExportOptions::given, so that mask means something only with the table it was filled from.
 */
#include "design/option_table.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "design/input_limits.h"
#include "layout/length_text.h"
#include "layout/rows_layout.h"
#include "text/number_text.h"

namespace {

// In the choice rows the position of a word is the value stored: ParseChoice writes the index of
// the word it matched, so "svg" at index 1 stores 1. The order here must follow the constants, or
// a valid word would select something else.
const char* const kDimensionNames[] = {"outside", "inside"};  // by kOutside, kInside
const char* const kFormatNames[] = {"dxf", "svg"};            // by kFormatDxf, kFormatSvg
const char* const kLayoutNames[] = {"rows", "pack"};          // by kLayoutRows, kLayoutPack
const char* const kReportNames[] = {"text", "json"};          // by kReportText, kReportJson
const char* const kJointNames[] = {"none", "finger"};         // by kJointsNone, kJointsFinger
// The row passes the count of words separately, 3 here, so a word added to the array needs the
// count raised too. A refused value lists them as "none, flat or cap".
const char* const kLidNames[] = {"none", "flat", "cap"};      // by kLidNone, kLidFlat, kLidCap

// The rows' own gap and turn, which --gap and --no-rotate stand in for
// only when packing.
const char* RowsGap() {
    // Static, so that the pointer returned stays valid after the call; the text is made once, on
    // the first one.
    static const std::string text = LengthText(kLayoutGap);
    return text.c_str();
}
// The rotate field starts as true and --no-rotate sets it to false, so with the rows layout the
// field itself would say that parts may turn. This text says what holds there.
const char* NotTurned() {
    return "false";
}

// Asks FingerWidth with default joints, so that a finger width held in the options has no part in
// the answer: this is the width derived from the thickness alone, by the same function
// CheckJointOptions measures the kerf against.
double TwiceTheThickness(const ExportOptions& options) {
    return FingerWidth(JointOptions{}, options.thickness);
}

// A row's own refusal when given while its carrier is off: the lid's
// when there are no joints, its height's and play's when there is no lid.
constexpr char kLidNeedsJoints[] = "needs --joints finger: a lid is finger-jointed";
// CheckDetails puts the option's name before this and prefers a row's own text to its carrier's.
// --lid-height without a lid is thus answered with this sentence; the lid row's text would wrongly
// send the user to --joints.
constexpr char kOnlyWithALid[] = "only applies with --lid flat or --lid cap";

// The row's DefaultText says "three times the thickness" in words, so it has to be changed along
// with kDefaultLidThicknesses.
double ThreeThicknesses(const ExportOptions& options) {
    return kDefaultLidThicknesses * options.thickness;
}

// Shared by the four rows that place dividers and by --divider-height. It reads on from the
// option's name, as in "--dividers-x needs --joints finger: ...", hence the missing subject.
constexpr char kDividersNeedJoints[] =
    "needs --joints finger: dividers are held by tabs through slots in the box";

// False at the row's start of 1. The row hands this over without a refusal text, unlike
// --divider-height with HasDividers.
bool MoreThanOneCopy(const ExportOptions& options) {
    return options.copies > 1;
}

// The design measures a divider's top from the outside of the bottom, while --divider-height
// counts from the bottom's inner face, so one thickness comes off: a top at 6 with a thickness of
// 0.25 gives 5.75. CheckLid subtracts it likewise when it names the height.
double FullDividerHeight(const ExportOptions& options) {
    const BoxDesign box = JointedBoxDesign(options);
    return box.dividers.top - box.thickness;
}

// In the order the settings write them: the bytes of every file written
// so far follow it.
constexpr OptionRow kRows[] = {
    Length("width", At<&ExportOptions::width>, kBoxDimensionMin, kBoxDimensionMax, kStartBoxWidth,
           "box width")
        .Json("width", 2),
    Length("height", At<&ExportOptions::height>, kBoxDimensionMin, kBoxDimensionMax,
           kStartBoxHeight, "box height")
        .Json("height", 3),
    Length("depth", At<&ExportOptions::depth>, kBoxDimensionMin, kBoxDimensionMax, kStartBoxDepth,
           "box depth")
        .Json("depth", 4),
    Length("thickness", At<&ExportOptions::thickness>, kThicknessMin, kThicknessMax,
           kStartThickness, "material thickness")
        .Json("thickness", 5)
        .Shared(),
    Length("sheet-width", At<&ExportOptions::sheet_width>, kMaterialWidthMin, kMaterialWidthMax,
           kStartMaterialWidth, "sheet size along y")
        .Json("sheet_width", 6)
        .Shared()
        .Unseen(),
    Length("sheet-length", At<&ExportOptions::sheet_length>, kMaterialLengthMin, kMaterialLengthMax,
           kStartMaterialLength, "sheet size along x")
        .Json("sheet_length", 7)
        .Shared()
        .Unseen(),
    Length("gap", At<&ExportOptions::gap>, kPackGapMin, kPackGapMax, kStartPackGap,
           "space around packed parts")
        .DetailOf("layout")
        .Json("gap", 9)
        .JsonWhenOff(RowsGap)
        .Shared()
        .Unseen(),
    Number("explode", At<&ExportOptions::explode>, kExplodeMin, kExplodeMax, 0,
           "panels drawn apart by this many thicknesses")
        .Only(kPreviewProgram)
        .NotTheDesign(),
    Flag("outside", At<&ExportOptions::dimension_mode>, kOutside, kOutside,
         "the dimensions are the outside of the box"),
    Flag("inside", At<&ExportOptions::dimension_mode>, kInside, kOutside,
         "the dimensions are the inside of the box, the cavity")
        .Names(kDimensionNames, 2)
        .Json("dimensions", 1),
    Choice("layout", At<&ExportOptions::layout>, kLayoutNames, 2, "a layout", kLayoutRows,
           "rows: the panel's two rows; pack: the parts on as few sheets as hold them, side "
           "by side along x")
        .Carries("only applies to --layout pack")
        .Json("layout", 8)
        .Shared()
        .Unseen(),
    Flag("no-rotate", At<&ExportOptions::rotate>, false, true,
         "with --layout pack, never turns a part a quarter")
        .DetailOf("layout")
        .Json("rotate", 10)
        .JsonWhenOff(NotTurned)
        .Shared()
        .Unseen(),
    Units("units", At<&ExportOptions::units>,
          "the unit of the numbers: each range (jointara's fields' too) and start value is "
          "the inch one in it, the lengths of a --from file are converted to it, and those "
          "given stay as given; auto takes the locale's measurement system (LC_MEASUREMENT)")
        .Json("unit", 0)
        .Unseen(),
    Choice("joints", At<&ExportOptions::joints, &JointOptions::joints>, kJointNames, 2,
           "a kind of joint", kJointsNone, "plain panels, or finger joints on all 12 edges")
        .Carries("shapes finger joints; give --joints finger with it")
        .Json("joints", 11),
    FineLength("finger", At<&ExportOptions::joints, &JointOptions::finger>, kFingerMin, kFingerMax,
               0, "nominal finger width")
        .DefaultText("twice the thickness")
        .Note("each edge takes the odd number that fits")
        .DetailOf("joints")
        .WhenGiven()
        .Derived(TwiceTheThickness)
        .Json("finger", 12),
    FineLength("kerf", At<&ExportOptions::joints, &JointOptions::kerf>, kKerfMin, kKerfMax, 0,
               "the full width of the cut (not half of it)")
        .Value("K")
        .Note("each cut path runs K/2 outside the part")
        .RangeNote("the full width of the cut")
        .DetailOf("joints")
        .WhenGiven()
        .Json("kerf", 13)
        .Shared()
        .Unseen(),
    Flag("open-top", At<&ExportOptions::joints, &JointOptions::open_top>, true, false,
         "no top panel; the walls' top edges are straight")
        .DetailOf("joints")
        .Json("open_top", 14),
    FineLength("dogbone", At<&ExportOptions::joints, &JointOptions::dogbone>, kDogboneMin,
               kDogboneMax, 0,
               "a router's tool diameter: cuts a relief (an arc of the tool's disc) into each "
               "corner it cannot reach, the floors of the finger gaps")
        .Value("D")
        .Note("0 cuts none; refused when wider than the narrowest opening the tool must enter")
        .RangeNote("the tool's diameter")
        .DetailOf("joints")
        .WhenGiven()
        .Json("dogbone", 15)
        .Unseen(),
    Count("dividers-x", At<&ExportOptions::dividers, &DividerOptions::count_x>, 0, kDividersMax, 0,
          "dividers parallel to the sides, splitting the inside width into N + 1 equal "
          "compartments")
        .DetailOf("joints")
        .Carries(kDividersNeedJoints)
        .Replaces("compartments-x")
        .Applies(HasDividers)
        .Json("dividers_x", 16),
    Count("dividers-z", At<&ExportOptions::dividers, &DividerOptions::count_z>, 0, kDividersMax, 0,
          "dividers parallel to the front and back, splitting the inside depth into N + 1 "
          "equal compartments")
        .DetailOf("joints")
        .Carries(kDividersNeedJoints)
        .Replaces("compartments-z")
        .Applies(HasDividers)
        .Json("dividers_z", 17),
    List("compartments-x", At<&ExportOptions::dividers, &DividerOptions::compartments_x>,
         kCompartmentMin, kBoxDimensionMax, 2, kDividersMax + 1,
         "the compartments' inside widths from the left, instead of --dividers-x; with a "
         "thickness for each divider between them they must make the inside width")
        .DetailOf("joints")
        .Carries(kDividersNeedJoints)
        .Replaces("dividers-x")
        .Applies(HasDividers)
        .Json("compartments_x", 18),
    List("compartments-z", At<&ExportOptions::dividers, &DividerOptions::compartments_z>,
         kCompartmentMin, kBoxDimensionMax, 2, kDividersMax + 1,
         "the compartments' inside depths from the back, instead of --dividers-z; with a "
         "thickness for each divider between them they must make the inside depth")
        .DetailOf("joints")
        .Carries(kDividersNeedJoints)
        .Replaces("dividers-z")
        .Applies(HasDividers)
        .Json("compartments_z", 19),
    FineLength("divider-height", At<&ExportOptions::dividers, &DividerOptions::height>,
               kDividerHeightMin, kBoxDimensionMax, 0,
               "how high the dividers stand above the bottom's inner face")
        .Value("H")
        .DefaultText("up to the top, or to the walls' top edge when it is open")
        .DetailOf("joints")
        .Carries(kDividersNeedJoints)
        .WhenGiven()
        .Applies(HasDividers,
                 "only applies to dividers; give --dividers-x, --dividers-z, --compartments-x "
                 "or --compartments-z with it")
        .Derived(FullDividerHeight)
        .Json("divider_height", 20),
    FineLength("clearance", At<&ExportOptions::joints, &JointOptions::clearance>, kClearanceMin,
               kClearanceMax, 0, "play in every mating joint, apart from the kerf")
        .Value("C")
        .Note("each finger and tab C/2 narrower than its division, each gap and slot C/2 wider, "
              "so each joint has C of play; 0, or at least 0.001")
        .RangeNote("the play in each joint")
        .DetailOf("joints")
        .WhenGiven()
        .Json("clearance", 21)
        .Unseen(),
    Choice("lid", At<&ExportOptions::joints, &JointOptions::lid>, kLidNames, 3, "a lid", kLidNone,
           "flat: a plate on the walls with a rim under it inside them; cap: a jointed cap "
           "over the box. With a lid the box is open, and the lid makes up its height")
        .Carries(kLidNeedsJoints)
        .DetailOf("joints")
        .Json("lid", 22),
    FineLength("lid-height", At<&ExportOptions::joints, &JointOptions::lid_height>, kLidHeightMin,
               kLidHeightMax, 0, "the rim's height under a flat lid, or a cap's overall")
        .Value("R")
        .DefaultText("three times the thickness")
        .DetailOf("lid")
        .Carries(kOnlyWithALid)
        .WhenGiven()
        .Derived(ThreeThicknesses)
        .Json("lid_height", 23),
    FineLength("lid-play", At<&ExportOptions::joints, &JointOptions::lid_play>, kLidPlayMin,
               kLidPlayMax, kStartLidPlay, "the lid's play across each direction")
        .Value("P")
        .Note("half of it on each side")
        .MetricStart(kStartLidPlayMillimetres)
        .DetailOf("lid")
        .Carries(kOnlyWithALid)
        .Json("lid_play", 24),
    Count("copies", At<&ExportOptions::copies>, 1, kCopiesMax, 1,
          "copies of the design's parts in one layout, named box 1: front, box 2: front, ...")
        .Applies(MoreThanOneCopy)
        .Only(kExporterProgram)
        .Json("copies", 25)
        .Unseen(),
    Text("output", At<&ExportOptions::output>, "where to write, - for standard output")
        .Short('o')
        .DefaultText("Boxfile.dxf, or Boxfile.svg with --format svg")
        .EmptyRefusal("give a file name, or - for standard output"),
    Choice("format", At<&ExportOptions::format>, kFormatNames, 2, "a format", kFormatDxf,
           "the file's format")
        .NotTheDesign()
        .Unseen(),
    Flag("report", At<&ExportOptions::report>, true, false,
         "after writing, prints the panel sizes, the layout's extent, whether it fits the "
         "sheet, overlaps and the cut length; with joints also each edge's fingers and the "
         "assembly check; with dividers where they stand, the compartments' inside sizes "
         "and their tabs; with --layout pack also where each part lies")
        .Only(kExporterProgram)
        .NotTheDesign()
        .Unseen(),
    Flag("split-sheets", At<&ExportOptions::split_sheets>, true, false,
         "writes a file per sheet, each with its sheet at the origin: -o NAME.dxf gives "
         "NAME-1.dxf, NAME-2.dxf, ...; all of them or none")
        .Only(kExporterProgram)
        .NotTheDesign()
        .Unseen(),
    Choice("report-format", At<&ExportOptions::report_format>, kReportNames, 2, "a report format",
           kReportText, "the report as text or as one JSON document")
        .Implies("report")
        .Only(kExporterProgram)
        .NotTheDesign()
        .Unseen(),
    Texts("from", At<&ExportOptions::from>,
          "starts from the settings in an SVG or a jointed or packed DXF that jointara-export "
          "wrote; options given with it win. jointara-export takes it again for each further "
          "file: one layout of all their boxes, numbered in the order given, the options given "
          "applying to each")
        .EmptyRefusal("give the name of a file that Jointara wrote"),
    Action("help", kHelpOption, "prints this").Short('h'),
    Action("version", kVersionOption, "prints the version"),
};

// The parser marks a row with 1ull shifted by its index, and a shift past the width of the mask
// would be undefined. A table that outgrows it stops the build here.
static_assert(sizeof kRows / sizeof kRows[0] <= kMostOptions, "a bit each in ExportOptions");

// The table borrows the rows and does not copy them; both last as long as the program. RowOfValue
// indexes the rows by position, so the count and the array have to belong together.
const OptionTable kTable = {kRows, sizeof kRows / sizeof kRows[0]};

}  // namespace

// Compares whole names, without the dashes and without abbreviations, and returns a pointer into
// the table. The parser follows the names in replaces, implies and carrier through here and uses
// the result directly, so each of them must name a row of the same table: renaming "layout" means
// changing its DetailOf uses too.
const OptionRow* OptionTable::Find(const char* name) const {
    for (const OptionRow& row : *this)
        if (strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

// The default argument of the parser's functions, which take the table as a parameter and so can
// run over another one.
const OptionTable& ProgramOptions() {
    return kTable;
}

// With width, height and depth as rows 0, 1 and 2, a mask of 5 says that width and depth were
// given. The bit is not only for what was typed: --report-format also sets the bit of the report
// row it implies, and a row that replaces another clears the other's.
bool Given(const ExportOptions& options, const OptionRow& row, const OptionTable& table) {
    return (options.given >> table.IndexOf(row)) & 1;
}

// A name that is not in the table counts as not given.
bool Given(const ExportOptions& options, const char* name, const OptionTable& table) {
    const OptionRow* row = table.Find(name);
    return row && Given(options, *row, table);
}

// Decides whether a row's limits follow the unit. Lists belong here since their numbers are
// compartment sizes, while counts and plain numbers such as --explode read the same in any unit.
// ConvertLengths branches on the same three kinds, so a new kind of length has to be added in both
// places.
bool IsLengthRow(const OptionRow& row) {
    return row.kind == kLengthOption || row.kind == kFineLengthOption || row.kind == kListOption;
}

// The limits are floats, so the value is rounded to one before it is compared, and both ends are
// included. The double 0.1 lies just below the float 0.1, about 0.1000000015, and would be refused
// at a lower limit of 0.1 if compared unrounded.
bool WithinRange(double value, float low, float high) {
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with infinities. It also has to come before the cast, which is undefined for a finite double
    // beyond float's range.
    if (!(std::fabs(value) <= FLT_MAX)) return false;
    const float stored = static_cast<float>(value);
    return stored >= low && stored <= high;
}

namespace {

// A length in another unit, from the decimal it was given as (the shortest
// text of the number held), not the float's binary excess: 304.8 mm is 12
// inches, not 11.999999. One within its range in the old unit stays within
// it in the new one, whatever the last bit of the rounding.
template <typename Number>
Number ConvertedLength(Number value, const OptionRow& row, const LengthUnit* from,
                       const LengthUnit* to) {
    // Starts as the value itself because the result of the parse below is not looked at.
    double decimal = value;
    ParseDecimalNumber(ShortestNumberText(value).c_str(), kDecimalPoint, &decimal);
    // Worked out in double and narrowed once at the end: 12 inches become 12 * 25.4 / 1 = 304.8
    // mm.
    const Number converted = static_cast<Number>(decimal * UnitPerInch(to) / UnitPerInch(from));
    const float low = RowLimit(row, row.low, to), high = RowLimit(row, row.high, to);
    // A value that was already out of range in the old unit is passed on as converted. Clamping it
    // would turn a wrong length into a valid one and hide it from the later range checks.
    if (!WithinRange(value, RowLimit(row, row.low, from), RowLimit(row, row.high, from)) ||
        WithinRange(converted, low, high))
        return converted;
    // Reached only when the value was in range before and is not now, which is rounding at one of
    // the ends, so the limit on that side is the right answer.
    return converted < low ? low : high;
}

// The default of a row with one of its own in millimetres, in the unit.
double UnitStart(const OptionRow& row, const LengthUnit* units) {
    // Null units count as inches. This is meant for rows that have a metric start: for others
    // metric_start is 0, and ConvertLengths tests for that before it asks.
    return units && units->per_inch == kMillimetres.per_inch ? row.metric_start : row.start;
}

}  // namespace

// Rewrites the lengths in place and leaves options->units to the caller. The parser calls it
// before it stores the numbers from the command line, which are already in the new unit and would
// otherwise be converted as well.
void ConvertLengths(ExportOptions* options, const LengthUnit* from, const LengthUnit* to,
                    const OptionTable& table) {
    // Compares the factors and not the pointers, so null and inches count as the same unit, and
    // equal units leave the values exactly as they were.
    if (UnitPerInch(from) == UnitPerInch(to)) return;
    for (const OptionRow& row : table) {
        if (row.kind == kLengthOption) {
            float* value = row.field.real(options);
            *value = ConvertedLength(*value, row, from, to);
        } else if (row.kind == kFineLengthOption) {
            double* value = row.field.fine(options);
            // A value still at its start moves to the other unit's own start instead of being
            // converted, so an untouched lid play goes from kStartLidPlay to
            // kStartLidPlayMillimetres and back. Exact equality is enough, since the start was
            // copied into the field and not computed. Only the value is compared, so a length that
            // was given and equals the start moves the same way.
            if (row.metric_start != 0 && *value == UnitStart(row, from))
                *value = UnitStart(row, to);
            else
                *value = ConvertedLength(*value, row, from, to);
        } else if (row.kind == kListOption) {
            // Each compartment is converted and held to the row's limits by itself; an empty list
            // stays empty.
            for (double& value : *row.field.list(options))
                value = ConvertedLength(value, row, from, to);
        }
    }
}

// Takes the limit as an argument so that one function serves both row.low and row.high. For a row
// that is not a length the units are ignored.
float RowLimit(const OptionRow& row, double limit, const LengthUnit* units) {
    const bool length = IsLengthRow(row);
    // The rows' limits are the floats of input_limits.h.
    return length ? LengthLimitInUnit(static_cast<float>(limit), UnitPerInch(units))
                  : static_cast<float>(limit);
}

// Builds the options as they stand before anything is given. CheckDetails compares a carrier with
// them to see whether it is off, and Undo copies a single field back from them, so a start changed
// in the table changes both.
ExportOptions DefaultOptions(const LengthUnit* units, const OptionTable& table) {
    // Clears the fields that no case below sets, such as the lists, which therefore start empty.
    ExportOptions options = {};
    for (const OptionRow& row : table) {
        switch (row.kind) {
            case kLengthOption:
            case kNumberOption:
                *row.field.real(&options) = static_cast<float>(row.start);
                break;
            case kFineLengthOption:
                *row.field.fine(&options) = row.start;
                break;
            case kFlagOption:
                // A flag row points at either an int or a bool. --outside and --inside share one
                // int and are both written here, the later row last, so rows that share a field
                // must have the same start.
                if (row.field.whole) *row.field.whole(&options) = static_cast<int>(row.start);
                if (row.field.flag) *row.field.flag(&options) = row.start != 0;
                break;
            // For a choice the start is the index of its word, held in an int just as a count is.
            case kChoiceOption:
            case kCountOption:
                *row.field.whole(&options) = static_cast<int>(row.start);
                break;
            // Lists, texts, units and the two actions take no start from the table.
            default:
                break;
        }
    }
    // The text row has no start, so the name is set here. It is the DXF one whatever the format;
    // the parser changes it when the format is SVG and no output was given.
    options.output = kBoxDxfFileName;
    options.given = 0;
    // The starts in the table are inches, which null stands for here. This has to follow the loop,
    // as it converts what the loop stored and recognises a metric start by the inch value still
    // being in place.
    ConvertLengths(&options, nullptr, units, table);
    options.units = units;
    return options;
}
