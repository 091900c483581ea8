/*
 * Turns an ExportOptions back into text and numbers by walking the option table, where a row's
 * kind decides which accessor of its field reaches the value. The four public functions differ in
 * which rows they take and in how they write them. The three that write text first build the
 * defaults for the design's own unit, because Off compares a row's carrier with them and
 * DiffersFromDefault the row itself. A row's kind has to match the accessor its field holds; only
 * flags are tested for which of two they have.
 */
#include "design/design_values.h"

#include <algorithm>

#include "layout/length_text.h"
#include "text/number_text.h"

namespace {

// The options are only read; the table's fields take them to write.
ExportOptions* Writable(const ExportOptions& options) {
    // Writing through the result would change the caller's options, and would be undefined for the
    // defaults below, which are declared const; so each use only reads.
    return const_cast<ExportOptions*>(&options);
}

// A row the option it details leaves out: its carrier at its default, or
// what it applies to not there.
bool Off(const OptionRow& row, const ExportOptions& options, const ExportOptions& defaults,
         const OptionTable& table) {
    // Asked before the carrier, so a row that does not apply is off whatever its carrier holds. A
    // row with neither condition is never off.
    if (row.applies && !row.applies(options)) return true;
    if (!row.carrier) return false;
    // The carrier must name a row of this same table, and one with a whole field, since both are
    // used unchecked. If its default is 0 and it holds 0, the detail is off even when a value was
    // given for it.
    const OptionRow& carrier = *table.Find(row.carrier);
    return *carrier.field.whole(Writable(options)) == *carrier.field.whole(Writable(defaults));
}

// A flag's field: set to the flag's value.
bool IsSet(const OptionRow& row, const ExportOptions& options) {
    // A flag may share an int with other values: with set 1, an int of 2 is not set. On a bool, a
    // set of 0 means the flag clears it, so it counts as set while the bool is false.
    return row.field.whole ? *row.field.whole(Writable(options)) == static_cast<int>(row.set)
                           : *row.field.flag(Writable(options)) == (row.set != 0);
}

// Values are compared exactly, without a tolerance, so a number one rounding step from its default
// counts as different and is written out.
bool DiffersFromDefault(const OptionRow& row, const ExportOptions& options,
                        const ExportOptions& defaults) {
    switch (row.kind) {
        case kLengthOption:
        case kNumberOption:
            return *row.field.real(Writable(options)) != *row.field.real(Writable(defaults));
        case kFineLengthOption:
            return *row.field.fine(Writable(options)) != *row.field.fine(Writable(defaults));
        case kFlagOption:
            // A flag's argument can only move the field to its set value. One that starts there
            // has nothing to say, and one moved elsewhere cannot be expressed by it.
            return row.set != row.start && IsSet(row, options);
        case kChoiceOption:
        case kCountOption:
            return *row.field.whole(Writable(options)) != *row.field.whole(Writable(defaults));
        case kListOption:
            return *row.field.list(Writable(options)) != *row.field.list(Writable(defaults));
        case kUnitsOption:
            // Only the pointer is asked: the defaults are made from this same unit, so they are no
            // measure of whether one was stated.
            return *row.field.units(Writable(options)) != nullptr;
        default:
            return false;
    }
}

// The row's value as an argument's text: nothing for a flag.
std::string ValueText(const OptionRow& row, const ExportOptions& options) {
    switch (row.kind) {
        case kLengthOption:
        case kNumberOption:
            return ShortestNumberText(*row.field.real(Writable(options)));
        case kFineLengthOption:
            return ShortestNumberText(*row.field.fine(Writable(options)));
        case kChoiceOption:
            // The value is the index of its word, unchecked, so the words must stand in the order
            // of the constants, as with kFormatDxf 0 and kFormatSvg 1.
            return row.words[*row.field.whole(Writable(options))];
        case kUnitsOption:
            // Needs a stated unit. ValueWhereOn and JsonValue test the pointer before they come
            // here, and DiffersFromDefault lets only a non-null one through.
            return (*row.field.units(Writable(options)))->name;
        case kCountOption:
            return std::to_string(*row.field.whole(Writable(options)));
        case kListOption: {
            // Values are joined by commas without spaces, so a list stays one argument. An empty
            // list gives an empty text.
            std::string text;
            for (double value : *row.field.list(Writable(options)))
                text += (text.empty() ? "" : ",") + ShortestNumberText(value);
            return text;
        }
        default:
            return "";
    }
}

std::string Quoted(const std::string& word) {
    return "\"" + word + "\"";  // the table's words need no escapes
}

std::string JsonValue(const OptionRow& row, const ExportOptions& options,
                      const OptionTable& table) {
    switch (row.kind) {
        case kFineLengthOption:
            // A derived length is reported as the value in use, where the field itself may still
            // hold the 0 that means not given.
            if (row.derived && !Given(options, row, table)) return LengthText(row.derived(options));
            return ValueText(row, options);
        case kFlagOption:
            // A flag kept in an int is reported by the word for its present value, which may be
            // one that another option set.
            if (row.field.whole) return Quoted(row.words[*row.field.whole(Writable(options))]);
            return *row.field.flag(Writable(options)) ? "true" : "false";
        case kChoiceOption:
            return Quoted(ValueText(row, options));
        case kUnitsOption:
            return *row.field.units(Writable(options)) ? Quoted(ValueText(row, options)) : "null";
        case kListOption: {
            const std::vector<double>& values = *row.field.list(Writable(options));
            // Leaving here matters to the loop below, where the first value brings the opening
            // bracket: 1.5 and 2.5 become "[1.5", then ", 2.5", then the closing bracket.
            if (values.empty()) return "null";
            std::string text;
            for (double value : values)
                text += (text.empty() ? "[" : ", ") + ShortestNumberText(value);
            return text + "]";
        }
        default:
            return ValueText(row, options);
    }
}

}  // namespace

std::vector<std::string> DesignArguments(const ExportOptions& options, const OptionTable& table) {
    const ExportOptions defaults = DefaultOptions(options.units, table);
    std::vector<std::string> args;
    for (const OptionRow& row : table) {
        if (row.settings == kNotTheDesign || Off(row, options, defaults, table)) continue;
        // A kWhenGiven row is written even if the value given equals the default; the others are
        // written only when they differ from it.
        const bool written = row.settings == kWhenGiven
                                 ? Given(options, row, table)
                                 : DiffersFromDefault(row, options, defaults);
        if (!written) continue;
        args.push_back(std::string("--") + row.name);
        const std::string value = ValueText(row, options);
        // Name and value are separate arguments. A flag's text is empty, so it adds its name
        // alone.
        if (!value.empty()) args.push_back(value);
    }
    return args;
}

std::string ValueWhereOn(const OptionRow& row, const ExportOptions& options,
                         const OptionTable& table) {
    const ExportOptions defaults = DefaultOptions(options.units, table);
    if (Off(row, options, defaults, table)) return "";
    // Flags and units are handled before ValueText, which gives "" for a flag, the same as for a
    // row that is off, and would dereference a null unit.
    if (row.kind == kFlagOption) return IsSet(row, options) ? "on" : "off";
    if (row.kind == kUnitsOption)
        return *row.field.units(Writable(options)) ? ValueText(row, options) : "none";
    return ValueText(row, options);
}

std::vector<std::pair<std::string, std::string>> JsonInputs(const ExportOptions& options,
                                                            const OptionTable& table) {
    const ExportOptions defaults = DefaultOptions(options.units, table);
    std::vector<const OptionRow*> rows;
    for (const OptionRow& row : table)
        if (row.json) rows.push_back(&row);
    // Stable, so rows of equal rank keep their table order and the report's order does not vary.
    std::stable_sort(rows.begin(), rows.end(), [](const OptionRow* a, const OptionRow* b) {
        return a->json_rank < b->json_rank;
    });
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const OptionRow* row : rows) {
        // A row that is off is left out, unless it has json_when_off, whose text goes in unquoted
        // and so must itself be JSON.
        if (!Off(*row, options, defaults, table)) {
            inputs.push_back({row->json, JsonValue(*row, options, table)});
        } else if (row->json_when_off) {
            inputs.push_back({row->json, row->json_when_off()});
        }
    }
    return inputs;
}

// Rows that are off are not skipped, so two lists may differ although the solids are alike.
std::vector<double> ShownValues(const ExportOptions& options, const OptionTable& table) {
    std::vector<double> values;
    ExportOptions* o = Writable(options);
    for (const OptionRow& row : table) {
        if (row.unseen) continue;
        switch (row.kind) {
            case kLengthOption:
            case kNumberOption:
                values.push_back(*row.field.real(o));
                break;
            case kFineLengthOption:
                values.push_back(*row.field.fine(o));
                break;
            case kFlagOption:
                values.push_back(row.field.whole ? *row.field.whole(o) : *row.field.flag(o));
                break;
            case kChoiceOption:
            case kCountOption:
                values.push_back(*row.field.whole(o));
                break;
            case kListOption:
                // The length goes first to keep neighbouring lists apart: {1}, {2, 3} and {1, 2},
                // {3} would both flatten to 1, 2, 3, but with lengths they give 1, 1, 2, 2, 3 and
                // 2, 1, 2, 1, 3.
                values.push_back(static_cast<double>(row.field.list(o)->size()));
                values.insert(values.end(), row.field.list(o)->begin(), row.field.list(o)->end());
                break;
            default:
                break;
        }
    }
    return values;
}
