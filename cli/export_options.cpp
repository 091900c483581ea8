#include "cli/export_options.h"

#include <getopt.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/input_limits.h"
#include "app/state.h"
#include "dxf/box_dxf.h"
#include "dxf/dxf_writer.h"
#include "layout/length_text.h"
#include "layout/rows_layout.h"
#include "text/number_text.h"

namespace {

const LengthUnit kUnits[] = {{"mm", kDxfUnitsMillimetres, 25.4}, {"in", kDxfUnitsInches, 1.0}};

const char* const kFormatNames[] = {"dxf", "svg"};          // indexed by kFormatDxf, kFormatSvg
const char* const kLayoutNames[] = {"rows", "pack"};        // indexed by kLayoutRows, kLayoutPack
const char* const kReportFormatNames[] = {"text", "json"};  // by kReportText, kReportJson

struct NumberOption {
    const char* name;  // the long option, without its dashes
    float ExportOptions::*field;
    float low, high;      // in the panel's unit, read as inches for --units mm
    const char* meaning;  // for --help
    bool length;          // its range follows the unit
};

const NumberOption kNumberOptions[] = {
    {"width", &ExportOptions::width, kBoxDimensionMin, kBoxDimensionMax, "box width", true},
    {"height", &ExportOptions::height, kBoxDimensionMin, kBoxDimensionMax, "box height", true},
    {"depth", &ExportOptions::depth, kBoxDimensionMin, kBoxDimensionMax, "box depth", true},
    {"thickness", &ExportOptions::thickness, kThicknessMin, kThicknessMax, "material thickness",
     true},
    {"sheet-width", &ExportOptions::sheet_width, kMaterialWidthMin, kMaterialWidthMax,
     "sheet size along y", true},
    {"sheet-length", &ExportOptions::sheet_length, kMaterialLengthMin, kMaterialLengthMax,
     "sheet size along x", true},
    {"gap", &ExportOptions::gap, kPackGapMin, kPackGapMax, "space kept around packed parts", true},
    {"explode", &ExportOptions::explode, kExplodeMin, kExplodeMax,
     "panels drawn apart by this many thicknesses", false},
};
constexpr int kNumberOptionCount = sizeof kNumberOptions / sizeof kNumberOptions[0];

// getopt_long's values for the options without a short form; the number
// options take kOptionNumber plus their index in kNumberOptions.
constexpr int kOptionInside = 256;
constexpr int kOptionOutside = 257;
constexpr int kOptionFormat = 258;
constexpr int kOptionUnits = 259;
constexpr int kOptionReport = 260;
constexpr int kOptionLayout = 280;  // the packing options
constexpr int kOptionNoRotate = 281;
constexpr int kOptionReportFormat = 282;
constexpr int kOptionVersion = 261;
constexpr int kOptionFrom = 262;
constexpr int kOptionNumber = 300;

// The options only jointara takes, and those of the exporter it takes too:
// it reads the box and material inputs from its panel, and writes only the
// panel's file.
const char* const kPreviewOnly[] = {"explode"};
const char* const kPreviewTakes[] = {"joints",    "finger", "kerf", "open-top", "layout", "gap",
                                     "no-rotate", "units",  "from", "help",     "version"};

bool Listed(const char* name, const char* const* list, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (std::string(name) == list[i]) return true;
    return false;
}

bool TakenBy(int program, const char* name) {
    const size_t only = sizeof kPreviewOnly / sizeof kPreviewOnly[0];
    if (program == kExporterProgram) return !Listed(name, kPreviewOnly, only);
    return Listed(name, kPreviewOnly, only) ||
           Listed(name, kPreviewTakes, sizeof kPreviewTakes / sizeof kPreviewTakes[0]);
}

std::vector<option> LongOptions(int program) {
    std::vector<option> options;
    for (int i = 0; i < kNumberOptionCount; ++i)
        options.push_back({kNumberOptions[i].name, required_argument, nullptr, kOptionNumber + i});
    options.push_back({"inside", no_argument, nullptr, kOptionInside});
    options.push_back({"outside", no_argument, nullptr, kOptionOutside});
    options.push_back({"output", required_argument, nullptr, 'o'});
    options.push_back({"format", required_argument, nullptr, kOptionFormat});
    options.push_back({"units", required_argument, nullptr, kOptionUnits});
    options.push_back({"report", no_argument, nullptr, kOptionReport});
    options.push_back({"report-format", required_argument, nullptr, kOptionReportFormat});
    options.push_back({"layout", required_argument, nullptr, kOptionLayout});
    options.push_back({"no-rotate", no_argument, nullptr, kOptionNoRotate});
    options.push_back({"from", required_argument, nullptr, kOptionFrom});
    options.push_back({"help", no_argument, nullptr, 'h'});
    options.push_back({"version", no_argument, nullptr, kOptionVersion});
    AddJointLongOptions(&options);
    std::vector<option> taken;
    for (const option& o : options)
        if (TakenBy(program, o.name)) taken.push_back(o);
    taken.push_back({nullptr, 0, nullptr, 0});
    return taken;
}

std::string Quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

// The option word getopt_long has just read, without any "=value": what
// the user typed, abbreviated or not. A value in a word of its own is that
// word, optarg.
std::string TypedLongOption(char** argv) {
    const char* word = optarg && optarg == argv[optind - 1] ? argv[optind - 2] : argv[optind - 1];
    const char* equals = strchr(word, '=');
    return equals ? std::string(word, equals) : std::string(word);
}

bool IsLongOptionWord(const char* word) {
    return word[0] == '-' && word[1] == '-';
}

// The bytes of the character at text: one, or a whole UTF-8 sequence.
size_t CharacterLength(const char* text) {
    const unsigned char lead = static_cast<unsigned char>(*text);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < length && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// getopt_long names an unknown short option by one byte and leaves optind
// on its word or just past it, so the word is looked for there: "-é" is
// named whole, and never by the program's path.
std::string UnknownShortOption(int argc, char** argv) {
    const char byte = static_cast<char>(optopt);
    for (const int i : {optind, optind - 1}) {
        if (i < 1 || i >= argc || argv[i][0] != '-' || IsLongOptionWord(argv[i])) continue;
        if (const char* at = strchr(argv[i] + 1, byte))
            return "-" + std::string(at, CharacterLength(at));
    }
    return std::string("-") + byte;
}

// The long options whose names begin with what was typed after "--".
std::vector<std::string> Candidates(const std::vector<option>& options, const std::string& typed) {
    std::vector<std::string> names;
    if (typed.size() <= 2) return names;  // "--" alone begins every name
    for (const option& o : options)
        if (o.name && std::string(o.name).compare(0, typed.size() - 2, typed, 2) == 0)
            names.push_back(std::string("--") + o.name);
    return names;
}

std::string Alternatives(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

// What getopt_long's '?' was about, naming what the user typed.
std::string RefusedOption(const std::vector<option>& options, const char* short_options, int argc,
                          char** argv) {
    if (optopt != 0 && optopt < kOptionInside && !strchr(short_options, optopt))
        return "unrecognised option " + Quoted(UnknownShortOption(argc, argv).c_str()) +
               "; see --help";
    const char* word = argv[optind - 1];
    const std::string typed = TypedLongOption(argv);
    if (optopt != 0) {  // a long option that takes no value, given one
        for (const option& o : options)
            if (o.name && o.val == optopt)
                return "option " + Quoted(word) + ": --" + o.name + " takes no value; see --help";
    }
    const std::vector<std::string> names = Candidates(options, typed);
    if (names.size() > 1)
        return "ambiguous option " + Quoted(word) + ": it could be " + Alternatives(names) +
               "; see --help";
    return "unrecognised option " + Quoted(word) + "; see --help";
}

// The option's limit in the unit: as text in double, compared as the float
// the program holds.
double Limit(const NumberOption& number, float limit, const LengthUnit* units) {
    return number.length ? limit * UnitPerInch(units) : limit;
}

std::string RangeText(const NumberOption& number, const LengthUnit* units) {
    return "give a number from " + LengthText(Limit(number, number.low, units)) + " to " +
           LengthText(Limit(number, number.high, units));
}

// The spinners clamp the float the program holds, so that is what is
// checked: "0.1" is within a lower limit of 0.1f although the double is not.
bool WithinLimits(double value, float low, float high) {
    if (!(std::fabs(value) <= FLT_MAX)) return false;
    const float stored = static_cast<float>(value);
    return stored >= low && stored <= high;
}

// Read once the whole command is, since the unit may follow the number.
bool ParseNumberOption(const NumberOption& number, const char* text, ExportOptions* options,
                       std::string* message) {
    const std::string name = std::string("--") + number.name;
    const LengthUnit* units = options->units;
    double value;
    if (!ParseDecimalNumber(text, kDecimalPoint, &value)) {
        *message = name + ": " + Quoted(text) + " is not a number; " + RangeText(number, units);
        return false;
    }
    if (!WithinLimits(value, static_cast<float>(Limit(number, number.low, units)),
                      static_cast<float>(Limit(number, number.high, units)))) {
        *message = name + ": " + Quoted(text) + " is out of range; " + RangeText(number, units);
        return false;
    }
    options->*number.field = static_cast<float>(value);
    return true;
}

// One of two words, by its index in names.
bool ParseChoice(const char* option, const char* const names[2], const char* kind, const char* text,
                 int* choice, std::string* message) {
    for (int i = 0; i < 2; ++i)
        if (std::string(text) == names[i]) {
            *choice = i;
            return true;
        }
    *message = std::string(option) + ": " + Quoted(text) + " is not " + kind + "; give " +
               names[0] + " or " + names[1];
    return false;
}

// The packing options mean nothing to the two rows; said rather than ignored.
bool CheckPackingOptions(const ExportOptions& options, bool gap_given, std::string* message) {
    if (options.layout == kLayoutPack) return true;
    const char* option = gap_given ? "--gap" : !options.rotate ? "--no-rotate" : nullptr;
    if (!option) return true;
    *message = std::string(option) + " only applies to --layout pack";
    return false;
}

bool ParseUnits(const char* text, ExportOptions* options, std::string* message) {
    for (const LengthUnit& units : kUnits)
        if (std::string(text) == units.name) {
            options->units = &units;
            return true;
        }
    *message = "--units: " + Quoted(text) + " is not a unit; give mm or in";
    return false;
}

// Measured from the outside, each dimension holds two thicknesses of
// material; one no larger leaves panels of no size and no room inside.
bool CheckRoomInside(const ExportOptions& options, std::string* message) {
    if (options.dimension_mode != kOutside) return true;
    const double twice = 2.0 * static_cast<double>(options.thickness);
    for (int i = 0; i < 3; ++i) {  // the box dimensions lead kNumberOptions
        const float dimension = options.*kNumberOptions[i].field;
        if (static_cast<double>(dimension) > twice) continue;
        *message = std::string("--") + kNumberOptions[i].name + " " + LengthText(dimension) +
                   " is not larger than twice --thickness " + LengthText(options.thickness) +
                   ": measured from the outside, the box has no room inside (give a larger --" +
                   kNumberOptions[i].name + ", a smaller --thickness, or --inside)";
        return false;
    }
    return true;
}

// Within the range as the program checks it, compared as floats.
bool WithinRange(double value, float low, float high, double per_inch) {
    return WithinLimits(value, static_cast<float>(low * per_inch),
                        static_cast<float>(high * per_inch));
}

// A length in another unit, from the decimal it was given as (the shortest
// text of the number held), not the float's binary excess: 304.8 mm is 12
// inches, not 11.999999. One within its range in the old unit stays within
// it in the new one, whatever the last bit of the rounding.
template <typename Number>
Number ConvertedLength(Number value, double from, double to, float low, float high) {
    double decimal = value;
    ParseDecimalNumber(ShortestNumberText(value).c_str(), kDecimalPoint, &decimal);
    const Number converted = static_cast<Number>(decimal * to / from);
    if (!WithinRange(value, low, high, from) || WithinRange(converted, low, high, to))
        return converted;
    return static_cast<Number>((converted < low * to ? low : high) * to);
}

}  // namespace

void ConvertLengths(ExportOptions* options, const LengthUnit* from, const LengthUnit* to) {
    const double a = UnitPerInch(from), b = UnitPerInch(to);
    if (a == b) return;
    for (const NumberOption& number : kNumberOptions)
        if (number.length)
            options->*number.field =
                ConvertedLength(options->*number.field, a, b, number.low, number.high);
    JointOptions& joints = options->joints;
    joints.finger = ConvertedLength(joints.finger, a, b, kFingerMin, kFingerMax);
    joints.kerf = ConvertedLength(joints.kerf, a, b, kKerfMin, kKerfMax);
}

double UnitPerInch(const LengthUnit* units) {
    return units ? units->per_inch : 1.0;
}

ExportOptions StartExportOptions() {
    ExportOptions options;
    options.width = BoxWidth;
    options.height = BoxHeight;
    options.depth = BoxDepth;
    options.thickness = Thickness;
    options.dimension_mode = DimensionMode;
    options.sheet_width = MaterialWidth;
    options.sheet_length = MaterialLength;
    options.output = kBoxDxfFileName;
    options.format = kFormatDxf;
    options.units = nullptr;
    options.report = false;
    options.report_format = kReportText;
    options.layout = kLayoutRows;
    options.gap = static_cast<float>(kLayoutGap);
    options.rotate = true;
    options.explode = 0.0f;
    options.joints = StartJointOptions();
    options.from.clear();
    return options;
}

namespace {

// The options of a fresh process, taken before main: the box inputs are
// constants until then.
const ExportOptions kProgramStart = StartExportOptions();

}  // namespace

ExportOptions DefaultsIn(const LengthUnit* units) {
    ExportOptions defaults = kProgramStart;
    ConvertLengths(&defaults, nullptr, units);
    defaults.units = units;
    return defaults;
}

std::vector<std::string> DesignArguments(const ExportOptions& options) {
    std::vector<std::string> args;
    // What the design shares with the start in its unit goes without saying.
    const ExportOptions defaults = DefaultsIn(options.units);
    for (const NumberOption& number : kNumberOptions) {
        if (!TakenBy(kExporterProgram, number.name)) continue;  // the preview's view
        if (options.*number.field == defaults.*number.field) continue;
        args.push_back(std::string("--") + number.name);
        args.push_back(ShortestNumberText(options.*number.field));
    }
    if (options.dimension_mode == kInside) args.push_back("--inside");
    if (options.layout == kLayoutPack) {
        args.push_back("--layout");
        args.push_back("pack");
        if (!options.rotate) args.push_back("--no-rotate");
    }
    if (options.units) {
        args.push_back("--units");
        args.push_back(options.units->name);
    }
    const JointOptions& joints = options.joints;
    if (joints.joints == kJointsFinger) {
        args.insert(args.end(), {"--joints", "finger"});
        if (joints.finger_given)
            args.insert(args.end(), {"--finger", ShortestNumberText(joints.finger)});
        if (joints.kerf_given) args.insert(args.end(), {"--kerf", ShortestNumberText(joints.kerf)});
        if (joints.open_top) args.push_back("--open-top");
    }
    return args;
}

std::vector<std::string> LongOptionNames(int program) {
    std::vector<std::string> names;
    for (const option& o : LongOptions(program))
        if (o.name) names.push_back(std::string("--") + o.name);
    return names;
}

int ParseExportOptions(int argc, char** argv, ExportOptions* options, std::string* message) {
    return ParseProgramOptions(kExporterProgram, argc, argv, options, message);
}

int ParseProgramOptions(int program, int argc, char** argv, ExportOptions* options,
                        std::string* message) {
    const std::vector<option> long_options = LongOptions(program);
    const char* short_options = program == kExporterProgram ? ":o:h" : ":h";
    const LengthUnit* const incoming_units = options->units;
    bool output_given = false;
    bool help = false;
    std::vector<std::pair<const NumberOption*, const char*>> numbers;  // in the order given
    std::vector<std::pair<int, const char*>> joint_numbers;            // getopt's value, text
    opterr = 0;                                                        // the messages are ours
    optind = 0;  // start afresh, also on a second call
    int c;
    int long_index;  // which long option was given; left at -1 for a short one
    while ((long_index = -1,
            c = getopt_long(argc, argv, short_options, long_options.data(), &long_index)) != -1) {
        if (c >= kOptionNumber && c < kOptionNumber + kNumberOptionCount) {
            numbers.push_back({&kNumberOptions[c - kOptionNumber], optarg});
            continue;
        }
        const char* name = long_index >= 0 ? long_options[long_index].name : "";
        if (strcmp(name, "finger") == 0 || strcmp(name, "kerf") == 0) {
            joint_numbers.push_back({c, optarg});  // lengths too: read once the unit is known
            continue;
        }
        bool parsed;
        if (ParseJointOption(c, optarg, &options->joints, &parsed, message)) {
            if (!parsed) return kParseError;
            continue;
        }
        switch (c) {
            case kOptionInside:
                options->dimension_mode = kInside;
                break;
            case kOptionOutside:
                options->dimension_mode = kOutside;
                break;
            case 'o':
                if (*optarg == '\0') {
                    *message = (long_index >= 0 ? TypedLongOption(argv) : std::string("-o")) +
                               ": give a file name, or - for standard output";
                    return kParseError;
                }
                options->output = optarg;
                output_given = true;
                break;
            case kOptionFormat:
                if (!ParseChoice("--format", kFormatNames, "a format", optarg, &options->format,
                                 message))
                    return kParseError;
                break;
            case kOptionLayout:
                if (!ParseChoice("--layout", kLayoutNames, "a layout", optarg, &options->layout,
                                 message))
                    return kParseError;
                break;
            case kOptionNoRotate:
                options->rotate = false;
                break;
            case kOptionReportFormat:
                if (!ParseChoice("--report-format", kReportFormatNames, "a report format", optarg,
                                 &options->report_format, message))
                    return kParseError;
                options->report = true;
                break;
            case kOptionUnits:
                if (!ParseUnits(optarg, options, message)) return kParseError;
                break;
            case kOptionReport:
                options->report = true;
                break;
            case kOptionFrom:
                if (*optarg == '\0') {
                    *message = "--from: give the name of a file that Jointara wrote";
                    return kParseError;
                }
                options->from = optarg;
                break;
            case 'h':  // after the rest, which may give the unit of its ranges
                help = true;
                break;
            case kOptionVersion:
                return kParseVersion;
            case ':':
                *message = (IsLongOptionWord(argv[optind - 1])
                                ? TypedLongOption(argv)
                                : std::string("-") + static_cast<char>(optopt)) +
                           " needs a value";
                return kParseError;
            default:  // '?': unknown, ambiguous, or given a value it does not take
                *message = RefusedOption(long_options, short_options, argc, argv);
                return kParseError;
        }
    }
    if (optind < argc) {
        // A number option that took the next option for its value (--width -o
        // x.dxf) left that option's value over: the number is what went wrong.
        for (const auto& number : numbers) {
            double value;
            if (ParseDecimalNumber(number.second, kDecimalPoint, &value)) continue;
            ParseNumberOption(*number.first, number.second, options, message);  // says so
            return kParseError;
        }
        *message = "unexpected argument " + Quoted(argv[optind]) + "; see --help";
        return kParseError;
    }
    if (help) return kParseHelp;
    // The lengths the options came with are of their unit; those given here
    // are taken as given, in the unit given.
    ConvertLengths(options, incoming_units, options->units);
    for (const auto& number : numbers)
        if (!ParseNumberOption(*number.first, number.second, options, message)) return kParseError;
    for (const auto& number : joint_numbers) {
        bool parsed;
        ParseJointOption(number.first, number.second, &options->joints, &parsed, message);
        if (!parsed) return kParseError;
    }
    if (!output_given && options->format == kFormatSvg) options->output = kBoxSvgFileName;
    if (!CheckRoomInside(*options, message)) return kParseError;
    bool gap_given = false;
    for (const auto& number : numbers)
        gap_given = gap_given || number.first->field == &ExportOptions::gap;
    if (!CheckPackingOptions(*options, gap_given, message)) return kParseError;
    return CheckJointOptions(options->joints, options->thickness, UnitPerInch(options->units),
                             message)
               ? kParseOk
               : kParseError;
}

BoxDesign JointedBoxDesign(const ExportOptions& options) {
    const double t = options.thickness;
    const bool inside = options.dimension_mode == kInside;
    const bool open = options.joints.open_top;
    // Measured inside, a wall adds one thickness at each side; an open box
    // is measured from the bottom's inner face to the walls' top edge.
    const double grow = inside ? 2.0 * t : 0.0;
    const double grow_up = inside ? (open ? t : 2.0 * t) : 0.0;
    return BoxDesign{options.width + grow,           options.height + grow_up,
                     options.depth + grow,           t,
                     FingerWidth(options.joints, t), open};
}

void ApplyBoxInputs(const ExportOptions& options) {
    BoxWidth = options.width;
    BoxHeight = options.height;
    BoxDepth = options.depth;
    Thickness = options.thickness;
    DimensionMode = options.dimension_mode;
    MaterialWidth = options.sheet_width;
    MaterialLength = options.sheet_length;
}

void WriteNumberOptionsUsage(int program, FILE* out, const LengthUnit* units) {
    const ExportOptions start = DefaultsIn(units);
    const std::string unit = units ? std::string(" ") + units->name : "";
    for (const NumberOption& number : kNumberOptions) {
        if (!TakenBy(program, number.name)) continue;
        fprintf(out, "  --%-17s %s, %s to %s%s (default %s)\n",
                (std::string(number.name) + " N").c_str(), number.meaning,
                LengthText(Limit(number, number.low, units)).c_str(),
                LengthText(Limit(number, number.high, units)).c_str(),
                number.length ? unit.c_str() : "", ShortestNumberText(start.*number.field).c_str());
    }
}

void WriteExportUsage(FILE* out, const LengthUnit* units) {
    fprintf(out,
            "Usage: jointara-export [options]\n"
            "Writes the cutting layout of a box: its parts (five for an open box), flat on\n"
            "one sheet or, packed, on as many as they need, each sheet's outline with them.\n\n");
    WriteNumberOptionsUsage(kExporterProgram, out, units);
    fprintf(out,
            "  --outside, --inside the dimensions are the outside (default) or the inside\n"
            "  -o, --output FILE   where to write, - for standard output\n"
            "                      (default %s, or %s with --format svg)\n"
            "  --format dxf|svg    (default dxf)\n"
            "  --units mm|in       states the unit of the numbers, which stay as given;\n"
            "                      with mm the ranges and defaults are the inch ones in mm\n"
            "                      (give it with --help to see them), and a --from file's\n"
            "                      lengths are converted to it\n",
            kBoxDxfFileName, kBoxSvgFileName);
    WriteJointOptionsUsage(out, UnitPerInch(units), units ? units->name : nullptr);
    fprintf(out,
            "  --layout rows|pack  rows: the panel's two rows (default); pack: the parts on as\n"
            "                      few sheets as hold them, side by side along x\n"
            "  --no-rotate         with --layout pack, never turns a part a quarter\n"
            "  --report            after writing, prints the panel sizes, the layout's extent,\n"
            "                      whether it fits the sheet, overlaps and the cut length;\n"
            "                      with joints also each edge's fingers and the assembly check;\n"
            "                      with --layout pack also where each part lies\n"
            "  --report-format text|json\n"
            "                      the report as text (default) or one JSON document\n"
            "  --from FILE         starts from the settings in an SVG or a jointed or packed\n"
            "                      DXF that jointara-export wrote; options given with it win\n"
            "  -h, --help          prints this\n"
            "  --version           prints the version\n\n"
            "A jointed layout is checked before it is written: folded into the box, the parts\n"
            "must fill its walls exactly once, every edge mating and every corner owned once.\n"
            "In the DXF the sheet outlines are on layer SHEET and the parts on layer CUT.\n\n"
            "Exit status: 0 written, 1 could not write, 2 refused options, 3 the assembly\n"
            "check failed (a fault of this program; nothing is written). With --layout pack,\n"
            "a part larger than the sheet is refused with 2.\n");
}
