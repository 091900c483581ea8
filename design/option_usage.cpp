/*
 * Prints the option lines of --help, in table order, for the rows whose program bit is set.
 * Defaults are built once in the asked unit; then each row gets a left column from its name and
 * values and a right column of help, range and default, which are wrapped together. A row's limits
 * are converted here, while numeric defaults are read from the built options.
 */
#include "design/option_usage.h"

#include <sstream>
#include <string>

#include "layout/length_text.h"
#include "text/number_text.h"

namespace {

constexpr size_t kLineWidth = 80;
constexpr size_t kHelpColumn = 22;  // where the words start, after the option

std::string Synopsis(const OptionRow& row) {
    std::string text = row.short_name ? std::string("-") + row.short_name + ", --" : "--";
    text += row.name;
    if (row.kind == kChoiceOption) {
        text += " ";
        for (int i = 0; i < row.word_count; ++i) text += (i ? "|" : "") + std::string(row.words[i]);
    } else if (row.value_name) {
        text += std::string(" ") + row.value_name;
    }
    return text;
}

// What --help says of the row: its help, then its range and default.
std::string Words(const OptionRow& row, const ExportOptions& defaults, const LengthUnit* units) {
    std::string text = row.help;
    const bool length = IsLengthRow(row);
    const std::string unit = length && units ? std::string(" ") + units->name : "";
    // The field accessors take a non-const pointer; the options are only read through it.
    ExportOptions* d = const_cast<ExportOptions*>(&defaults);
    std::string start;
    // Kinds with no case, such as lists and flags, leave start empty, so they show no default here
    // unless the row has default_text.
    switch (row.kind) {
        case kLengthOption:
        case kNumberOption:
            start = ShortestNumberText(*row.field.real(d));
            break;
        case kFineLengthOption:
            start = ShortestNumberText(*row.field.fine(d));
            break;
        case kChoiceOption:
            start = row.words[static_cast<int>(row.start)];
            break;
        case kCountOption:
            start = std::to_string(*row.field.whole(d));
            break;
        default:
            break;
    }
    if (row.default_text) start = row.default_text;
    if (length || row.kind == kNumberOption || row.kind == kCountOption) {
        // Length limits are held in inches: at 25.4 units to the inch, a low of 0.5 becomes 12.7.
        // Plain numbers and counts stay unscaled.
        const double per_inch = length ? UnitPerInch(units) : 1.0;
        text += (row.kind == kListOption ? ", each " : ", ") + LengthText(row.low * per_inch) +
                " to " + LengthText(row.high * per_inch) + unit;
        if (row.kind == kListOption)
            text += ", " + std::to_string(row.low_count) + " to " + std::to_string(row.high_count) +
                    " of them";
    }
    if (!start.empty()) text += " (default " + start + ")";
    if (row.kind == kFlagOption && row.set == row.start) text += " (default)";
    if (row.note) text += std::string("; ") + row.note;
    return text;
}

// Two columns: the option, then its words, wrapped under one another.
void WriteEntry(FILE* out, const std::string& synopsis, const std::string& words) {
    std::string line = "  " + synopsis;
    // At least one space must separate the columns: a 19-character synopsis fills 21 and still
    // fits, while one of 20 gets a line of its own.
    if (line.size() + 1 > kHelpColumn) {
        fprintf(out, "%s\n", line.c_str());
        line.clear();
    }
    line.resize(kHelpColumn, ' ');
    bool first = true;
    std::istringstream in(words);
    for (std::string word; in >> word; first = false) {
        // The first word on a line is placed whatever its length, so an overlong word can't leave
        // an empty line before it. A line may reach exactly 80 characters.
        if (!first && line.size() + 1 + word.size() > kLineWidth) {
            fprintf(out, "%s\n", line.c_str());
            line.assign(kHelpColumn, ' ');
            first = true;
        }
        line += (first ? "" : " ") + word;
    }
    fprintf(out, "%s\n", line.c_str());
}

}  // namespace

void WriteOptionsUsage(int program, FILE* out, const LengthUnit* units, const OptionTable& table) {
    const ExportOptions defaults = DefaultOptions(units, table);
    for (const OptionRow& row : table)
        if ((row.programs >> program) & 1)
            WriteEntry(out, Synopsis(row), Words(row, defaults, units));
}
