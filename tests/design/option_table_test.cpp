// The table of options drives the parser, --help, the settings a file
// carries, the JSON report's inputs and the preview's key: a row added to
// it reaches every one of them, with no other code.
#include "design/option_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "design/design_values.h"
#include "design/option_parser.h"
#include "design/option_usage.h"

namespace {

// The programs' table with one row more: a lid's height, a length held in
// the field that the preview's --explode holds in the real table (which
// the new row stands in for, in its place).
class AddedRow : public ::testing::Test {
  protected:
    void SetUp() override {
        rows_.assign(ProgramOptions().begin(), ProgramOptions().end());
        for (OptionRow& row : rows_)
            if (std::string(row.name) == "explode")
                row = Length("lid-height", At<&ExportOptions::explode>, 0.1, 4, 1,
                             "height of the lid")
                          .Json("lid_height", 20);
        table_ = {rows_.data(), rows_.size()};
    }

    int Parse(std::vector<std::string> args, ExportOptions* options, std::string* message) {
        args.insert(args.begin(), "jointara-export");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        *options = DefaultOptions(nullptr, table_);
        return ParseProgramOptions(kExporterProgram, static_cast<int>(args.size()), argv.data(),
                                   options, message, table_);
    }

    std::string Usage(const LengthUnit* units) {
        char* text = nullptr;
        size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        WriteOptionsUsage(kExporterProgram, out, units, table_);
        fclose(out);
        std::string usage(text, size);
        free(text);
        return usage;
    }

    std::vector<OptionRow> rows_;
    OptionTable table_;
};

TEST_F(AddedRow, IsParsedInTheUnitAndRefusedOutOfItsRange) {
    ExportOptions o;
    std::string message;
    ASSERT_EQ(Parse({"--lid-height", "2.5"}, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.explode, 2.5f);
    ASSERT_EQ(Parse({"--units", "mm", "--lid-height=50"}, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.explode, 50.0f);
    ASSERT_EQ(Parse({"--units", "mm"}, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.explode, 25.4f) << "its start in the unit";
    EXPECT_EQ(Parse({"--lid-height", "5"}, &o, &message), kParseError);
    EXPECT_EQ(message, "--lid-height: \"5\" is out of range; give a number from 0.1 to 4");
    EXPECT_EQ(Parse({"--lid"}, &o, &message), kParseError);
    EXPECT_EQ(message, "--lid needs a value");
}

TEST_F(AddedRow, ReachesTheHelpTheSettingsAndTheJson) {
    EXPECT_NE(
        Usage(nullptr).find("\n  --lid-height N      height of the lid, 0.1 to 4 (default 1)\n"),
        std::string::npos)
        << Usage(nullptr);
    EXPECT_NE(Usage(&kMillimetres).find("height of the lid, 2.54 to 101.6 mm (default 25.4)"),
              std::string::npos);

    ExportOptions o;
    std::string message;
    ASSERT_EQ(Parse({"--width", "6", "--lid-height", "2.5", "--joints", "finger"}, &o, &message),
              kParseOk)
        << message;
    std::vector<std::string> expected = {"--width", "6",        "--lid-height",
                                         "2.5",     "--joints", "finger"};
    EXPECT_EQ(DesignArguments(o, table_), expected);
    ASSERT_EQ(Parse({"--width", "6"}, &o, &message), kParseOk) << message;
    expected = {"--width", "6"};
    EXPECT_EQ(DesignArguments(o, table_), expected) << "its start goes without saying";

    ASSERT_EQ(Parse({"--lid-height", "0.75"}, &o, &message), kParseOk) << message;
    const std::vector<std::pair<std::string, std::string>> inputs = JsonInputs(o, table_);
    ASSERT_FALSE(inputs.empty());
    EXPECT_EQ(inputs.back(), std::make_pair(std::string("lid_height"), std::string("0.75")));
    EXPECT_EQ(inputs.front().first, "unit");
}

TEST_F(AddedRow, ReachesThePreviewsKey) {
    ExportOptions o;
    std::string message;
    ASSERT_EQ(Parse({"--lid-height", "2"}, &o, &message), kParseOk) << message;
    const std::vector<double> two = ShownValues(o, table_);
    ASSERT_EQ(Parse({"--lid-height", "3"}, &o, &message), kParseOk) << message;
    EXPECT_NE(ShownValues(o, table_), two);
    ASSERT_EQ(Parse({"--lid-height", "2", "--kerf", "0.01", "--joints", "finger"}, &o, &message),
              kParseOk);
    ExportOptions jointed = o;
    jointed.joints.joints = kJointsNone;
    jointed.joints.kerf = 0;
    EXPECT_NE(ShownValues(o, table_), two) << "the joints show";
    EXPECT_EQ(ShownValues(jointed, table_), two) << "the kerf does not";
}

// Every row of the real table is whole: what its kind needs is there.
TEST(OptionTable, EveryRowSaysWhatItsKindNeeds) {
    std::vector<std::string> names;
    for (const OptionRow& row : ProgramOptions()) {
        SCOPED_TRACE(row.name);
        for (const std::string& other : names) EXPECT_NE(other, row.name);
        names.push_back(row.name);
        ASSERT_NE(row.help, nullptr);
        EXPECT_NE(row.programs, 0);
        switch (row.kind) {
            case kLengthOption:
            case kNumberOption:
                EXPECT_TRUE(row.field.real);
                EXPECT_LE(row.low, row.start);
                EXPECT_LE(row.start, row.high);
                break;
            case kFineLengthOption:
                EXPECT_TRUE(row.field.fine);
                break;
            case kFlagOption:
                EXPECT_TRUE(row.field.whole || row.field.flag);
                break;
            case kChoiceOption:
                EXPECT_TRUE(row.field.whole);
                EXPECT_GT(row.word_count, 1);
                EXPECT_NE(row.what, nullptr);
                break;
            case kTextOption:
                EXPECT_TRUE(row.field.text);
                EXPECT_NE(row.empty_refusal, nullptr);
                break;
            default:
                break;
        }
        if (row.carrier) {
            const OptionRow* carrier = ProgramOptions().Find(row.carrier);
            ASSERT_NE(carrier, nullptr);
            EXPECT_NE(carrier->detail_refusal, nullptr);
            EXPECT_EQ(carrier->kind, kChoiceOption);
        }
        if (row.implies) {
            EXPECT_NE(ProgramOptions().Find(row.implies), nullptr);
        }
    }
}

}  // namespace
