#include "design/option_parser.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "layout/assembly_check.h"
#include "layout/length_text.h"
#include "text/number_text.h"

namespace {

// getopt_long's value of a row without a short form: this plus its index.
constexpr int kOptionBase = 256;

bool TakenBy(int program, const OptionRow& row) {
    return (row.programs >> program) & 1;
}

int OptionValue(const OptionTable& table, const OptionRow& row) {
    return row.short_name ? row.short_name : kOptionBase + table.IndexOf(row);
}

const OptionRow* RowOfValue(const OptionTable& table, int value) {
    if (value >= kOptionBase) return &table.rows[value - kOptionBase];
    for (const OptionRow& row : table)
        if (row.short_name == value) return &row;
    return nullptr;
}

bool TakesValue(const OptionRow& row) {
    return row.kind != kFlagOption && row.kind != kHelpOption && row.kind != kVersionOption;
}

std::vector<option> LongOptions(int program, const OptionTable& table) {
    std::vector<option> options;
    for (const OptionRow& row : table)
        if (TakenBy(program, row))
            options.push_back({row.name, TakesValue(row) ? required_argument : no_argument, nullptr,
                               OptionValue(table, row)});
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

std::string ShortOptions(int program, const OptionTable& table) {
    std::string text = ":";  // a missing value is ':', not '?'
    for (const OptionRow& row : table) {
        if (!row.short_name || !TakenBy(program, row)) continue;
        text += row.short_name;
        if (TakesValue(row)) text += ':';
    }
    return text;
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
std::string RefusedOption(const std::vector<option>& options, const std::string& short_options,
                          int argc, char** argv) {
    if (optopt != 0 && optopt < kOptionBase && !strchr(short_options.c_str(), optopt))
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

std::string RangeText(const OptionRow& row, const LengthUnit* units) {
    const double per_inch = IsLengthRow(row) ? UnitPerInch(units) : 1.0;
    const std::string range =
        " from " + LengthText(row.low * per_inch) + " to " + LengthText(row.high * per_inch);
    if (row.kind == kCountOption) return "give a whole number" + range;
    if (row.kind == kListOption)
        return "give " + std::to_string(row.low_count) + " to " + std::to_string(row.high_count) +
               " numbers" + range + ", separated by commas";
    return "give a number" + range;
}

bool ParseCount(const OptionRow& row, const char* text, ExportOptions* options,
                std::string* message) {
    const std::string name = std::string("--") + row.name;
    char* end = nullptr;
    errno = 0;
    const long value = strtol(text, &end, 10);
    const bool digits = *text != '\0' && strspn(text, "0123456789") == strlen(text);
    if (!digits || *end != '\0') {
        *message = name + ": " + Quoted(text) + " is not a whole number; " +
                   RangeText(row, options->units);
        return false;
    }
    if (errno == ERANGE || value < row.low || value > row.high) {
        *message =
            name + ": " + Quoted(text) + " is out of range; " + RangeText(row, options->units);
        return false;
    }
    *row.field.whole(options) = static_cast<int>(value);
    return true;
}

// The numbers of a list, or false when a piece between its commas is not one.
bool ListNumbers(const char* text, std::vector<double>* values) {
    values->clear();
    const std::string list = text;
    size_t begin = 0;
    for (;;) {
        const size_t comma = std::min(list.find(',', begin), list.size());
        double value;
        if (!ParseDecimalNumber(list.substr(begin, comma - begin).c_str(), kDecimalPoint, &value))
            return false;
        values->push_back(value);
        if (comma == list.size()) return true;
        begin = comma + 1;
    }
}

bool ParseList(const OptionRow& row, const char* text, ExportOptions* options,
               std::string* message) {
    const std::string name = std::string("--") + row.name;
    std::vector<double> values;
    if (!ListNumbers(text, &values)) {
        *message = name + ": " + Quoted(text) + " is not a list of numbers; " +
                   RangeText(row, options->units);
        return false;
    }
    const float low = RowLimit(row, row.low, options->units);
    const float high = RowLimit(row, row.high, options->units);
    const int count = static_cast<int>(values.size());
    bool within = count >= row.low_count && count <= row.high_count;
    for (double value : values) within = within && WithinRange(value, low, high);
    if (!within) {
        *message =
            name + ": " + Quoted(text) + " is out of range; " + RangeText(row, options->units);
        return false;
    }
    *row.field.list(options) = values;
    return true;
}

// Whether the text reads as a value of the row at all, in or out of range.
bool ReadsAsValue(const OptionRow& row, const char* text) {
    std::vector<double> values;
    double value;
    return row.kind == kListOption ? ListNumbers(text, &values)
                                   : ParseDecimalNumber(text, kDecimalPoint, &value);
}

// A number's text, read once the whole command is, since the unit may
// follow it. A float is checked against its range here, as the spinners
// clamp it; a fine length once the rest is known (CheckJointOptions).
bool ParseNumber(const OptionRow& row, const char* text, ExportOptions* options,
                 std::string* message) {
    if (row.kind == kListOption) return ParseList(row, text, options, message);
    const std::string name = std::string("--") + row.name;
    double value;
    const bool fine = row.kind == kFineLengthOption;
    if (!ParseDecimalNumber(text, kDecimalPoint, &value) ||
        (fine && !(std::fabs(value) <= DBL_MAX))) {
        *message = name + ": " + Quoted(text) + " is not a number" +
                   (fine ? "" : "; " + RangeText(row, options->units));
        return false;
    }
    if (fine) {
        *row.field.fine(options) = value;
        return true;
    }
    if (!WithinRange(value, RowLimit(row, row.low, options->units),
                     RowLimit(row, row.high, options->units))) {
        *message =
            name + ": " + Quoted(text) + " is out of range; " + RangeText(row, options->units);
        return false;
    }
    *row.field.real(options) = static_cast<float>(value);
    return true;
}

bool ParseChoice(const OptionRow& row, const char* text, ExportOptions* options,
                 std::string* message) {
    for (int i = 0; i < row.word_count; ++i)
        if (strcmp(text, row.words[i]) == 0) {
            *row.field.whole(options) = i;
            return true;
        }
    std::string words;
    for (int i = 0; i < row.word_count; ++i)
        words += std::string(i == 0 ? "" : i + 1 == row.word_count ? " or " : ", ") + row.words[i];
    *message = std::string("--") + row.name + ": " + Quoted(text) + " is not " + row.what +
               "; give " + words;
    return false;
}

bool ParseUnits(const OptionRow& row, const char* text, ExportOptions* options,
                std::string* message) {
    const LengthUnit** units = row.field.units(options);
    if (strcmp(text, "auto") == 0) {
        *units = LocaleUnit();
        return true;
    }
    for (const LengthUnit* unit : {&kMillimetres, &kInches})
        if (strcmp(text, unit->name) == 0) {
            *units = unit;
            return true;
        }
    *message =
        "--" + std::string(row.name) + ": " + Quoted(text) + " is not a unit; give mm, in or auto";
    return false;
}

void SetFlag(const OptionRow& row, ExportOptions* options) {
    if (row.field.whole) *row.field.whole(options) = static_cast<int>(row.set);
    if (row.field.flag) *row.field.flag(options) = row.set != 0;
}

// A detail given while the row it details is off means nothing there; it
// is said rather than ignored.
bool CheckDetails(const ExportOptions& options, const OptionTable& table, std::string* message) {
    ExportOptions defaults = DefaultOptions(options.units, table);
    for (const OptionRow& row : table) {
        if (!row.carrier || !Given(options, row, table)) continue;
        const OptionRow& carrier = *table.Find(row.carrier);
        if (*carrier.field.whole(const_cast<ExportOptions*>(&options)) !=
            *carrier.field.whole(&defaults))
            continue;
        *message = std::string("--") + row.name + " " +
                   (row.detail_refusal ? row.detail_refusal : carrier.detail_refusal);
        return false;
    }
    return true;
}

// The row back at its start, as if it had not been given.
void Undo(const OptionRow& row, ExportOptions* options, const OptionTable& table) {
    const ExportOptions defaults = DefaultOptions(options->units, table);
    ExportOptions* d = const_cast<ExportOptions*>(&defaults);
    if (row.kind == kListOption) *row.field.list(options) = *row.field.list(d);
    if (row.kind == kCountOption) *row.field.whole(options) = *row.field.whole(d);
    options->given &= ~(1ull << table.IndexOf(row));
}

// Of the rows this command line gives (a bit each in given_here): two that
// say the same thing two ways, or one that applies to nothing here.
bool CheckGivenTogether(const ExportOptions& options, unsigned long long given_here,
                        const OptionTable& table, std::string* message) {
    const auto here = [&](const OptionRow& row) { return (given_here >> table.IndexOf(row)) & 1; };
    for (const OptionRow& row : table) {
        if (!here(row)) continue;
        if (row.replaces && here(*table.Find(row.replaces))) {
            *message = std::string("--") + row.name + " and --" + row.replaces +
                       " say the same thing two ways; give one of them";
            return false;
        }
        if (row.applies_refusal && !row.applies(options)) {
            *message = std::string("--") + row.name + " " + row.applies_refusal;
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// A fine length given and out of its range, said as its row says.
bool CheckFineLength(const ExportOptions& options, const OptionRow& row, const OptionTable& table,
                     std::string* message) {
    if (row.kind != kFineLengthOption || !Given(options, row, table)) return true;
    const double value = *row.field.fine(const_cast<ExportOptions*>(&options));
    const float low = RowLimit(row, row.low, options.units);
    const float high = RowLimit(row, row.high, options.units);
    if (WithinRange(value, low, high)) return true;
    *message = std::string("--") + row.name + " " + LengthText(value) +
               (value < 0 && row.low == 0 ? " is negative" : " is out of range") + "; give " +
               (row.range_note ? std::string(row.range_note) + ", from " : "a number from ") +
               LengthText(row.low * UnitPerInch(options.units)) + " to " +
               LengthText(row.high * UnitPerInch(options.units));
    return false;
}

// The play at each break between two fingers, half the clearance, must
// stand out of the file's five decimals as a gap between fingers does.
bool CheckClearance(const ExportOptions& options, std::string* message) {
    const double clearance = options.joints.clearance;
    if (clearance == 0 || clearance >= kNarrowestWritten) return true;
    *message = "--clearance " + ShortestNumberText(clearance) +
               " is finer than the file's five decimals hold a joint's play; give 0, or " +
               LengthText(kNarrowestWritten) + " at least";
    return false;
}

bool CheckLid(const ExportOptions& options, std::string* message) {
    const LidDesign lid = LidOfOptions(options);
    const BoxDesign box = JointedBoxDesign(options);
    const int fits = LidFits(box, lid, message);
    // Dividers stand under a flat lid's rim, which hangs into the box.
    const double rim_foot = box.height - lid.height;
    if (fits == kLidFits && lid.style == LidStyle::kFlat && HasDividers(options) &&
        box.dividers.top > rim_foot + kWrittenPrecision / 2) {
        *message = "--divider-height " + LengthText(box.dividers.top - box.thickness) +
                   ": the dividers would reach into the flat lid's rim, which hangs down to " +
                   LengthText(rim_foot - box.thickness) +
                   " above the bottom's inner face (give a lower --divider-height or "
                   "--lid-height)";
        return false;
    }
    if (fits == kLidFits) return true;
    const bool too_high = fits == kLidTooHigh;
    *message = std::string(too_high ? "--lid-height " : "--lid-play ") +
               LengthText(too_high ? lid.height : lid.play) + ": " + *message + " (give a " +
               (too_high ? "lower --lid-height" : "smaller --lid-play") + ")";
    return false;
}

// A file per sheet has a name per sheet, which a stream has not.
bool CheckSplitSheets(const ExportOptions& options, std::string* message) {
    if (!options.split_sheets || options.output != kStandardOutput) return true;
    *message =
        "--split-sheets writes a file per sheet, NAME-1.dxf, NAME-2.dxf, ...: give -o NAME.dxf "
        "rather than - (standard output)";
    return false;
}

}  // namespace

bool CheckJointOptions(const ExportOptions& options, std::string* message,
                       const OptionTable& table) {
    const JointOptions& joints = options.joints;
    if (joints.joints != kJointsFinger) return true;
    for (const OptionRow& row : table)
        if (!CheckFineLength(options, row, table, message)) return false;
    const double finger = FingerWidth(joints, options.thickness);
    if (joints.kerf > 0 && (joints.kerf >= finger || joints.kerf >= options.thickness)) {
        *message = "--kerf " + LengthText(joints.kerf) + " is not smaller than " +
                   (joints.kerf >= finger ? "the finger width " + LengthText(finger)
                                          : "--thickness " + LengthText(options.thickness)) +
                   ": the cut would take the whole finger or its depth";
        return false;
    }
    return CheckDividerOptions(options, message) && CheckClearance(options, message) &&
           CheckLid(options, message);
}

std::vector<std::string> LongOptionNames(int program, const OptionTable& table) {
    std::vector<std::string> names;
    for (const option& o : LongOptions(program, table))
        if (o.name) names.push_back(std::string("--") + o.name);
    return names;
}

int ParseProgramOptions(int program, int argc, char** argv, ExportOptions* options,
                        std::string* message, const OptionTable& table) {
    const std::vector<option> long_options = LongOptions(program, table);
    const std::string short_options = ShortOptions(program, table);
    const LengthUnit* const incoming_units = options->units;
    bool help = false;
    std::vector<std::pair<const OptionRow*, const char*>> numbers;  // in the order given
    opterr = 0;                                                     // the messages are ours
    optind = 0;                         // start afresh, also on a second call
    unsigned long long given_here = 0;  // the rows this command line gives, a bit each
    int c;
    int long_index;  // which long option was given; left at -1 for a short one
    while ((long_index = -1, c = getopt_long(argc, argv, short_options.c_str(), long_options.data(),
                                             &long_index)) != -1) {
        if (c == ':') {
            *message = (IsLongOptionWord(argv[optind - 1])
                            ? TypedLongOption(argv)
                            : std::string("-") + static_cast<char>(optopt)) +
                       " needs a value";
            return kParseError;
        }
        const OptionRow* row = c == '?' ? nullptr : RowOfValue(table, c);
        if (!row) {  // unknown, ambiguous, or given a value it does not take
            *message = RefusedOption(long_options, short_options, argc, argv);
            return kParseError;
        }
        options->given |= 1ull << table.IndexOf(*row);
        given_here |= 1ull << table.IndexOf(*row);
        if (row->replaces) Undo(*table.Find(row->replaces), options, table);
        switch (row->kind) {
            case kLengthOption:
            case kFineLengthOption:
            case kNumberOption:
            case kListOption:
                numbers.push_back({row, optarg});
                break;
            case kCountOption:
                if (!ParseCount(*row, optarg, options, message)) return kParseError;
                break;
            case kFlagOption:
                SetFlag(*row, options);
                break;
            case kChoiceOption:
                if (!ParseChoice(*row, optarg, options, message)) return kParseError;
                break;
            case kUnitsOption:
                if (!ParseUnits(*row, optarg, options, message)) return kParseError;
                break;
            case kTextOption:
                if (*optarg == '\0') {
                    *message = (long_index >= 0 ? TypedLongOption(argv)
                                                : std::string("-") + row->short_name) +
                               ": " + row->empty_refusal;
                    return kParseError;
                }
                if (row->field.texts)
                    row->field.texts(options)->push_back(optarg);
                else
                    *row->field.text(options) = optarg;
                break;
            case kHelpOption:  // after the rest, which may give the unit of its ranges
                help = true;
                break;
            case kVersionOption:
                return kParseVersion;
        }
        if (row->implies) {
            const OptionRow& implied = *table.Find(row->implies);
            SetFlag(implied, options);
            options->given |= 1ull << table.IndexOf(implied);
        }
    }
    if (optind < argc) {
        // A number that took the next option for its value (--width -o
        // x.dxf) left that option's value over: the number is what went wrong.
        for (const auto& number : numbers) {
            if (ReadsAsValue(*number.first, number.second)) continue;
            ParseNumber(*number.first, number.second, options, message);  // says so
            return kParseError;
        }
        *message = "unexpected argument " + Quoted(argv[optind]) + "; see --help";
        return kParseError;
    }
    if (help) return kParseHelp;
    // The lengths the options came with are of their unit; those given here
    // are taken as given, in the unit given.
    ConvertLengths(options, incoming_units, options->units, table);
    for (const auto& number : numbers)
        if (!ParseNumber(*number.first, number.second, options, message)) return kParseError;
    if (!Given(*options, "output", table) && options->format == kFormatSvg)
        options->output = kBoxSvgFileName;
    return CheckRoomInside(*options, message) && CheckDetails(*options, table, message) &&
                   CheckGivenTogether(*options, given_here, table, message) &&
                   CheckJointOptions(*options, message, table) &&
                   CheckSplitSheets(*options, message)
               ? kParseOk
               : kParseError;
}
