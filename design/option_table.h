// The one table of options. Each row is one option: its name, its kind and
// where its value goes, its range (in inches for a length) and default, its
// help, which programs take it, and how a file's settings write it. The
// parser, both programs' --help (and so their man pages), the settings a
// file carries, the JSON report's inputs and the preview's rebuild key all
// read the table, so adding an option is adding a row, and the code that
// uses its value.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "design/design_options.h"

enum OptionKind {
    kLengthOption,      // a float length: range and default in inches, in the unit given
    kFineLengthOption,  // a length held as a double (the joints' widths)
    kNumberOption,      // a float with a range of its own
    kCountOption,       // a whole number with a range of its own
    kListOption,        // lengths held as doubles, given as A,B,...: the range is each one's
    kFlagOption,        // no value: sets its field to `set`
    kChoiceOption,      // one of `words`: its field takes the word's index
    kUnitsOption,       // mm, in or auto
    kTextOption,        // a file name
    kHelpOption,
    kVersionOption,
};

// How the settings a file carries write the option.
enum SettingsRule {
    kNotTheDesign,   // where, how or whether to write, or how to show: never in a file
    kUnlessDefault,  // written when its value is not the default of the design's unit
    kWhenGiven,      // written whenever it was given
};

// The programs, and the bits of OptionRow::programs.
constexpr int kExporterProgram = 0;  // jointara-export
constexpr int kPreviewProgram = 1;   // jointara
constexpr int kBothPrograms = (1 << kExporterProgram) | (1 << kPreviewProgram);

// Where a row's value lives in the options: one of these is set, as its
// kind says.
struct OptionField {
    float* (*real)(ExportOptions*);
    double* (*fine)(ExportOptions*);
    int* (*whole)(ExportOptions*);
    bool* (*flag)(ExportOptions*);
    std::string* (*text)(ExportOptions*);
    const LengthUnit** (*units)(ExportOptions*);
    std::vector<double>* (*list)(ExportOptions*);
    std::vector<std::string>* (*texts)(ExportOptions*);  // a text given again adds to these
};

// The address of a member of the options, or of a member of one of its
// members: At<&ExportOptions::width>, At<&ExportOptions::joints, &JointOptions::kerf>.
template <auto Member>
constexpr auto* At(ExportOptions* options) {
    return &(options->*Member);
}
template <auto Member, auto Inner>
constexpr auto* At(ExportOptions* options) {
    return &((options->*Member).*Inner);
}

struct OptionRow {
    const char* name = nullptr;  // the long option, without its dashes
    char short_name = 0;         // or none
    OptionKind kind = kFlagOption;
    OptionField field = {};
    double low = 0, high = 0;            // the range; in inches for a length
    double start = 0;                    // the default (in inches for a length); a choice's index
    double set = 0;                      // what a flag sets
    const char* const* words = nullptr;  // a choice's words by index; a flag's field's, for JSON
    int word_count = 0;
    const char* what = nullptr;        // what a choice's word names, for refusals: "a format"
    const char* value_name = nullptr;  // in --help: "N", "FILE"; a choice lists its words
    const char* help = nullptr;
    const char* note = nullptr;          // --help's words after the range and default
    const char* default_text = nullptr;  // --help's default where it is not the start's value
    const char* range_note = nullptr;    // a fine length's refusal: "the full width of the cut"
    int programs = kBothPrograms;        // bits of the programs that take it
    SettingsRule settings = kUnlessDefault;
    const char* carrier = nullptr;  // the row it details: written and taken only with it
    // A carrier's, after a detail given without it; a detail's own, over its carrier's.
    const char* detail_refusal = nullptr;
    const char* implies = nullptr;        // a flag that giving this one gives too
    const char* empty_refusal = nullptr;  // a text's, when it is given empty
    const char* json = nullptr;           // its name among the JSON report's inputs, or none
    int json_rank = 0;                    // its place there
    // A detail's JSON while its carrier is off; none: it is left out.
    const char* (*json_when_off)() = nullptr;
    double (*derived)(const ExportOptions&) = nullptr;  // a fine length's value when not given
    bool unseen = false;  // the preview does not show it: a change needs no rebuild
    // Another row that says the same another way: giving this one undoes
    // that one, and giving both on one command line is refused.
    const char* replaces = nullptr;
    // Beyond its carrier, the row means something only while this holds:
    // otherwise it is left out of the settings and the JSON, and when
    // applies_refusal is set, refused if given on the command line.
    bool (*applies)(const ExportOptions&) = nullptr;
    const char* applies_refusal = nullptr;
    int low_count = 0, high_count = 0;  // a list's fewest and most values
    // A fine length's default in millimetres where it is a round number of
    // its own, not the inch one converted; 0: the converted one.
    double metric_start = 0;
    // One value for every design of a job (the sheet and its thickness, the
    // kerf, the layout): designs that differ in it are refused unless it is
    // given.
    bool shared = false;

    // The row with one more thing said about it.
    constexpr OptionRow Short(char c) const { return With(&OptionRow::short_name, c); }
    constexpr OptionRow Value(const char* n) const { return With(&OptionRow::value_name, n); }
    constexpr OptionRow Note(const char* n) const { return With(&OptionRow::note, n); }
    constexpr OptionRow DefaultText(const char* t) const {
        return With(&OptionRow::default_text, t);
    }
    constexpr OptionRow RangeNote(const char* n) const { return With(&OptionRow::range_note, n); }
    constexpr OptionRow Only(int program) const { return With(&OptionRow::programs, 1 << program); }
    constexpr OptionRow NotTheDesign() const { return With(&OptionRow::settings, kNotTheDesign); }
    constexpr OptionRow WhenGiven() const { return With(&OptionRow::settings, kWhenGiven); }
    constexpr OptionRow DetailOf(const char* c) const { return With(&OptionRow::carrier, c); }
    constexpr OptionRow Carries(const char* refusal) const {
        return With(&OptionRow::detail_refusal, refusal);
    }
    constexpr OptionRow Implies(const char* flag) const { return With(&OptionRow::implies, flag); }
    constexpr OptionRow EmptyRefusal(const char* r) const {
        return With(&OptionRow::empty_refusal, r);
    }
    constexpr OptionRow Json(const char* n, int rank) const {
        return With(&OptionRow::json, n).With(&OptionRow::json_rank, rank);
    }
    constexpr OptionRow JsonWhenOff(const char* (*text)()) const {
        return With(&OptionRow::json_when_off, text);
    }
    constexpr OptionRow Derived(double (*value)(const ExportOptions&)) const {
        return With(&OptionRow::derived, value);
    }
    constexpr OptionRow Names(const char* const* w, int count) const {
        return With(&OptionRow::words, w).With(&OptionRow::word_count, count);
    }
    constexpr OptionRow Unseen() const { return With(&OptionRow::unseen, true); }
    constexpr OptionRow Replaces(const char* other) const {
        return With(&OptionRow::replaces, other);
    }
    constexpr OptionRow Applies(bool (*when)(const ExportOptions&),
                                const char* refusal = nullptr) const {
        return With(&OptionRow::applies, when).With(&OptionRow::applies_refusal, refusal);
    }
    constexpr OptionRow MetricStart(double mm) const { return With(&OptionRow::metric_start, mm); }
    constexpr OptionRow Shared() const { return With(&OptionRow::shared, true); }

    template <typename T, typename V>
    constexpr OptionRow With(T OptionRow::*member, V value) const {
        OptionRow row = *this;
        row.*member = value;
        return row;
    }
};

// The rows of each kind, with what every row of the kind must say.
constexpr OptionRow Row(const char* name, OptionKind kind, const char* help) {
    OptionRow row;
    row.name = name;
    row.kind = kind;
    row.help = help;
    return row;
}
constexpr OptionRow Ranged(const char* name, OptionKind kind, double low, double high, double start,
                           const char* help) {
    OptionRow row = Row(name, kind, help).Value("N");
    row.low = low;
    row.high = high;
    row.start = start;
    return row;
}
constexpr OptionRow Length(const char* name, float* (*at)(ExportOptions*), double low, double high,
                           double start, const char* help) {
    OptionRow row = Ranged(name, kLengthOption, low, high, start, help);
    row.field.real = at;
    return row;
}
constexpr OptionRow FineLength(const char* name, double* (*at)(ExportOptions*), double low,
                               double high, double start, const char* help) {
    OptionRow row = Ranged(name, kFineLengthOption, low, high, start, help);
    row.field.fine = at;
    return row;
}
constexpr OptionRow Number(const char* name, float* (*at)(ExportOptions*), double low, double high,
                           double start, const char* help) {
    OptionRow row = Ranged(name, kNumberOption, low, high, start, help);
    row.field.real = at;
    return row;
}
constexpr OptionRow Count(const char* name, int* (*at)(ExportOptions*), int low, int high,
                          int start, const char* help) {
    OptionRow row = Ranged(name, kCountOption, low, high, start, help);
    row.field.whole = at;
    return row;
}
// Between low_count and high_count lengths, each from low to high.
constexpr OptionRow List(const char* name, std::vector<double>* (*at)(ExportOptions*), double low,
                         double high, int low_count, int high_count, const char* help) {
    OptionRow row = Ranged(name, kListOption, low, high, 0, help).Value("A,B,...");
    row.field.list = at;
    row.low_count = low_count;
    row.high_count = high_count;
    return row;
}
constexpr OptionRow Flag(const char* name, int* (*at)(ExportOptions*), int set, int start,
                         const char* help) {
    OptionRow row = Row(name, kFlagOption, help);
    row.field.whole = at;
    row.set = set;
    row.start = start;
    return row;
}
constexpr OptionRow Flag(const char* name, bool* (*at)(ExportOptions*), bool set, bool start,
                         const char* help) {
    OptionRow row = Row(name, kFlagOption, help);
    row.field.flag = at;
    row.set = set;
    row.start = start;
    return row;
}
constexpr OptionRow Choice(const char* name, int* (*at)(ExportOptions*), const char* const* words,
                           int count, const char* what, int start, const char* help) {
    OptionRow row = Row(name, kChoiceOption, help).Names(words, count);
    row.field.whole = at;
    row.what = what;
    row.start = start;
    return row;
}
constexpr OptionRow Units(const char* name, const LengthUnit** (*at)(ExportOptions*),
                          const char* help) {
    OptionRow row = Row(name, kUnitsOption, help).Value("mm|in|auto");
    row.field.units = at;
    return row;
}
constexpr OptionRow Text(const char* name, std::string* (*at)(ExportOptions*), const char* help) {
    OptionRow row = Row(name, kTextOption, help).Value("FILE").NotTheDesign().Unseen();
    row.field.text = at;
    return row;
}
// A file name that may be given again, each one kept in order.
constexpr OptionRow Texts(const char* name, std::vector<std::string>* (*at)(ExportOptions*),
                          const char* help) {
    OptionRow row = Row(name, kTextOption, help).Value("FILE").NotTheDesign().Unseen();
    row.field.texts = at;
    return row;
}
constexpr OptionRow Action(const char* name, OptionKind kind, const char* help) {
    return Row(name, kind, help).NotTheDesign().Unseen();
}

// A table of rows, in the order the settings write them and --help lists
// them.
struct OptionTable {
    const OptionRow* rows;
    size_t size;

    const OptionRow* begin() const { return rows; }
    const OptionRow* end() const { return rows + size; }
    // The row of the long option, or nullptr.
    const OptionRow* Find(const char* name) const;
    int IndexOf(const OptionRow& row) const { return static_cast<int>(&row - rows); }
};

// The programs' table.
const OptionTable& ProgramOptions();

constexpr size_t kMostOptions = 64;  // a bit each in ExportOptions::given

// Whether the options give the row (or the row named).
bool Given(const ExportOptions& options, const OptionRow& row,
           const OptionTable& table = ProgramOptions());
bool Given(const ExportOptions& options, const char* name,
           const OptionTable& table = ProgramOptions());

// The options a fresh process starts from, in the unit: every row at its
// default, each length the inch one converted. Nothing is given.
ExportOptions DefaultOptions(const LengthUnit* units, const OptionTable& table = ProgramOptions());

// Whether the row's values are lengths, in the unit of the box.
bool IsLengthRow(const OptionRow& row);

// A row's range and default in the unit, as the float the program holds.
float RowLimit(const OptionRow& row, double limit, const LengthUnit* units);

// The options' lengths (box, thickness, sheet, gap, finger, kerf: every
// length row's) from one unit into another, so that the box stays the same
// box; no unit counts as inches. A length whose row has a default of its
// own in millimetres goes from one unit's default to the other's.
void ConvertLengths(ExportOptions* options, const LengthUnit* from, const LengthUnit* to,
                    const OptionTable& table = ProgramOptions());

// Within a row's range as the program checks it: compared as floats, so
// that "0.1" is within a lower limit of 0.1f although the double is not.
bool WithinRange(double value, float low, float high);
