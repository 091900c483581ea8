#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/export_options.h"
#include "design/settings_file.h"
#include "layout/length_text.h"
#include "tests/cli/parse_command.h"

namespace {

// The packing and report options in one line.
std::string Packing(const ExportOptions& o) {
    return std::string(o.layout == kLayoutPack ? "pack" : "rows") + ", gap " + LengthText(o.gap) +
           (o.rotate ? ", turns" : ", no turns") + (o.report ? ", report " : ", no report ") +
           (o.report_format == kReportJson ? "json" : "text");
}

struct PackingCase {
    std::vector<std::string> args;
    const char* packing;  // Packing of the parsed options, or the refusal
};

const PackingCase kAccepted[] = {
    {{}, "rows, gap 0.1, turns, no report text"},
    {{"--layout", "rows"}, "rows, gap 0.1, turns, no report text"},
    {{"--layout", "pack"}, "pack, gap 0.1, turns, no report text"},
    {{"--layout=pack", "--gap", "0", "--no-rotate"}, "pack, gap 0, no turns, no report text"},
    {{"--gap", "2", "--layout", "pack"}, "pack, gap 2, turns, no report text"},
    {{"--report"}, "rows, gap 0.1, turns, report text"},
    // A report format asks for the report.
    {{"--report-format", "json"}, "rows, gap 0.1, turns, report json"},
    {{"--report-format", "json", "--report-format", "text"}, "rows, gap 0.1, turns, report text"},
};

const PackingCase kRefused[] = {
    {{"--layout", "grid"}, "--layout: \"grid\" is not a layout; give rows or pack"},
    {{"--layout"}, "--layout needs a value"},
    {{"--report-format", "xml"},
     "--report-format: \"xml\" is not a report format; give text or json"},
    {{"--layout", "pack", "--gap", "-0.1"},
     "--gap: \"-0.1\" is out of range; give a number from 0 to 2"},
    {{"--layout", "pack", "--gap", "2.5"},
     "--gap: \"2.5\" is out of range; give a number from 0 to 2"},
    {{"--layout", "pack", "--gap", "wide"},
     "--gap: \"wide\" is not a number; give a number from 0 to 2"},
    // The rows have a gap of their own and never turn a part.
    {{"--gap", "0.5"}, "--gap only applies to --layout pack"},
    {{"--no-rotate", "--layout", "rows"}, "--no-rotate only applies to --layout pack"},
    {{"--no-rotate=yes", "--layout", "pack"},
     "option \"--no-rotate=yes\": --no-rotate takes no value; see --help"},
};

TEST(PackingOptions, AcceptedSetTheLayoutAndTheReport) {
    for (const PackingCase& c : kAccepted) {
        ExportOptions o;
        std::string message;
        EXPECT_EQ(ParseCommand(c.args, &o, &message), kParseOk) << message;
        EXPECT_EQ(Packing(o), c.packing) << c.args.size();
    }
}

TEST(PackingOptions, RefusedSayWhy) {
    for (const PackingCase& c : kRefused) {
        ExportOptions o;
        std::string message;
        EXPECT_EQ(ParseCommand(c.args, &o, &message), kParseError) << c.packing;
        EXPECT_EQ(message, c.packing);
    }
}

// A packed DXF is not the panel's file, so it carries the settings that
// make it again; the rows' DXF keeps the panel's bytes.
TEST(PackingOptions, APackedDxfCarriesItsSettings) {
    ExportOptions o = DefaultOptions(nullptr);
    EXPECT_FALSE(CarriesSettings(o));
    o.layout = kLayoutPack;
    EXPECT_TRUE(CarriesSettings(o));
}

}  // namespace
