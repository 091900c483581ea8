// The table of options drives the parser, --help, the settings a file
// carries, the JSON report's inputs and the preview's key: a row added to
// it reaches every one of them, with no other code.
#include "design/option_table.h"

#include <gtest/gtest.h>

#include <cctype>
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
        // Works on a copy, so the swapped row stays within this fixture and the programs' own
        // table is untouched.
        rows_.assign(ProgramOptions().begin(), ProgramOptions().end());
        for (OptionRow& row : rows_)
            if (std::string(row.name) == "explode")
                row = Length("lid-height", At<&ExportOptions::explode>, 0.1, 4, 1,
                             "height of the lid")
                          .Json("lid_height", 20);
        // The table points into rows_ and does not own the rows, so it is set after the last
        // change to them. Growing rows_ later could move them and leave the table dangling.
        table_ = {rows_.data(), rows_.size()};
    }

    // Each call starts again from this table's defaults, so nothing carries over from an earlier
    // parse into the same options. The arguments are taken by value because the program's name is
    // put in front and argv needs strings that can be written to.
    int Parse(std::vector<std::string> args, ExportOptions* options, std::string* message) {
        args.insert(args.begin(), "jointara-export");
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so they are collected only once the
        // insertion above is done; a later insertion could invalidate them.
        for (std::string& a : args) argv.push_back(&a[0]);
        // The closing null matches what main receives: it is in argv but is not part of the count,
        // which is args.size().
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
        // With open_memstream, text and size are only dependable after a flush or close, so the
        // stream is closed before they are read. The buffer then belongs to the caller, who frees
        // it.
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
    // The limits of 0.1 to 4 inches become 2.54 to 101.6 mm, so 50 is accepted here though it
    // would be refused in inches. The field keeps the number in the unit given, 50 and not 1.97.
    ASSERT_EQ(Parse({"--units", "mm", "--lid-height=50"}, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.explode, 50.0f);
    // With no lid height given, the row's start of 1 inch has to be converted as well, to 25.4 mm.
    ASSERT_EQ(Parse({"--units", "mm"}, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.explode, 25.4f) << "its start in the unit";
    // No unit is given, so the limits are in inches again and 5 is above the highest, 4.
    EXPECT_EQ(Parse({"--lid-height", "5"}, &o, &message), kParseError);
    EXPECT_EQ(message, "--lid-height: \"5\" is out of range; give a number from 0.1 to 4");
    // The message quotes the option as it was typed, not the row's full name.
    EXPECT_EQ(Parse({"--lid"}, &o, &message), kParseError);
    EXPECT_EQ(message, "--lid needs a value");
}

TEST_F(AddedRow, ReachesTheHelpTheSettingsAndTheJson) {
    EXPECT_NE(
        Usage(nullptr).find("\n  --lid-height N      height of the lid, 0.1 to 4 (default 1)\n"),
        std::string::npos)
        << Usage(nullptr);
    // Given a unit, the help converts the limits and the default: 0.1, 4 and 1 times 25.4 are
    // 2.54, 101.6 and 25.4.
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
    // Parsing afresh puts the lid height back to its start of 1, so the 2.5 from above must be
    // gone from the arguments.
    ASSERT_EQ(Parse({"--width", "6"}, &o, &message), kParseOk) << message;
    expected = {"--width", "6"};
    EXPECT_EQ(DesignArguments(o, table_), expected) << "its start goes without saying";

    ASSERT_EQ(Parse({"--lid-height", "0.75"}, &o, &message), kParseOk) << message;
    const std::vector<std::pair<std::string, std::string>> inputs = JsonInputs(o, table_);
    // Stops the test here if the list is empty, since back() and front() below are undefined on an
    // empty vector.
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
    // The lid height is 2 again, as in the first key, so a difference from that key can only come
    // from the options added here.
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
        // Compares the row with every one before it, which over the whole loop covers each pair of
        // names once.
        for (const std::string& other : names) EXPECT_NE(other, row.name);
        names.push_back(row.name);
        ASSERT_NE(row.help, nullptr);
        EXPECT_NE(row.programs, 0);
        switch (row.kind) {
            case kLengthOption:
            case kNumberOption:
                EXPECT_TRUE(row.field.real);
                // A row's start has to lie within its own limits, both ends included, or the
                // default would be a value that the row itself rules out.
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
                // A choice with a single word would leave nothing to choose.
                EXPECT_GT(row.word_count, 1);
                EXPECT_NE(row.what, nullptr);
                break;
            case kTextOption:
                EXPECT_TRUE(row.field.text || row.field.texts);
                EXPECT_NE(row.empty_refusal, nullptr);
                break;
            case kCountOption:
                EXPECT_TRUE(row.field.whole);
                EXPECT_LE(row.low, row.start);
                EXPECT_LE(row.start, row.high);
                break;
            case kListOption:
                EXPECT_TRUE(row.field.list);
                EXPECT_LT(row.low, row.high);
                // Besides limits for each number, a list has limits for how many numbers it holds;
                // the compartments' lists take 2 to 21.
                EXPECT_GE(row.low_count, 1);
                EXPECT_LE(row.low_count, row.high_count);
                break;
            default:
                break;
        }
        if (row.carrier) {
            // A carrier is held as a name, like the rows in implies and replaces below, so a
            // misspelt one still compiles; looking it up is what exposes it. The lookup is
            // asserted, not just expected, because the result is dereferenced next.
            const OptionRow* carrier = ProgramOptions().Find(row.carrier);
            ASSERT_NE(carrier, nullptr);
            EXPECT_NE(carrier->detail_refusal, nullptr);
            EXPECT_EQ(carrier->kind, kChoiceOption);
        }
        if (row.implies) {
            EXPECT_NE(ProgramOptions().Find(row.implies), nullptr);
        }
        if (row.replaces) {  // each of a pair undoes the other
            const OptionRow* other = ProgramOptions().Find(row.replaces);
            ASSERT_NE(other, nullptr);
            // Checked before the comparison below, because building a std::string from a null
            // pointer is undefined.
            ASSERT_NE(other->replaces, nullptr);
            EXPECT_EQ(std::string(other->replaces), row.name);
        }
        if (row.applies_refusal) {
            EXPECT_TRUE(row.applies);
        }
    }
}

// The list and count kinds through the real table: the dividers' rows.
class DividerRows : public ::testing::Test {
  protected:
    // Passes no table, so the programs' real one is used. As in the fixture above, every call
    // starts from the defaults.
    int Parse(std::vector<std::string> args, ExportOptions* options, std::string* message) {
        args.insert(args.begin(), "jointara-export");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        *options = DefaultOptions(nullptr);
        return ParseProgramOptions(kExporterProgram, static_cast<int>(args.size()), argv.data(),
                                   options, message);
    }
    // The default box in inches: an inside of 4.5 x 9.5 x 3.5 in 0.25 stock.
    const std::vector<std::string> jointed_ = {"--joints", "finger"};
};

TEST_F(DividerRows, AListIsReadInTheUnitAndWrittenBackAsGiven) {
    ExportOptions o;
    std::string message;
    std::vector<std::string> args = jointed_;
    // The list fills the inside width exactly: 1.5 and 2.75 with one divider of 0.25 between them
    // make 4.5. The other axis is given as a count, so both kinds are read in one command.
    args.insert(args.end(), {"--compartments-x", "1.5,2.75", "--dividers-z", "2"});
    ASSERT_EQ(Parse(args, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.dividers.compartments_x, (std::vector<double>{1.5, 2.75}));
    EXPECT_EQ(o.dividers.count_z, 2);
    // The count comes before the list here although the command gave them the other way round: the
    // arguments are not written in the order they were typed.
    const std::vector<std::string> written = {"--joints", "finger",           "--dividers-z",
                                              "2",        "--compartments-x", "1.5,2.75"};
    EXPECT_EQ(DesignArguments(o), written);
    std::vector<std::pair<std::string, std::string>> json;
    for (const auto& input : JsonInputs(o))
        if (input.first.find("compartments") == 0 || input.first.find("divider") == 0)
            json.push_back(input);
    // The axis given as a list keeps a count of 0, and the axis given as a count has null for its
    // list. The divider height was not given and comes out as 9.5, the inside height.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"dividers_x", "0"},
        {"dividers_z", "2"},
        {"compartments_x", "[1.5, 2.75]"},
        {"compartments_z", "null"},
        {"divider_height", "9.5"}};
    EXPECT_EQ(json, expected);
    const std::vector<double> key = ShownValues(o);
    // The list keeps its length and only one number changes, so the key must hold the sizes
    // themselves and not just how many there are.
    o.dividers.compartments_x = {1.5, 2.5};
    EXPECT_NE(ShownValues(o), key) << "the preview rebuilds for a new list";

    // In millimetres, each number of the list is one.
    args = {"--units", "mm", "--joints", "finger", "--compartments-x", "50.8,57.15"};
    // The same fit in millimetres: 50.8 and 57.15 with a divider of 6.35 make 114.3, which is 4.5
    // inches.
    ASSERT_EQ(Parse(args, &o, &message), kParseOk) << message;
    EXPECT_EQ(o.dividers.compartments_x, (std::vector<double>{50.8, 57.15}));
    // The limits of 1.27 to 1219.2 mm are 0.05 to 48 inches. In the first case the x is reported,
    // though the 1 is also below the lowest. In the last, 57 is a fine size, but one number is
    // fewer than the two a list needs.
    for (const auto& [text, said] : std::vector<std::pair<std::string, std::string>>{
             {"1,x",
              "\"1,x\" is not a list of numbers; give 2 to 21 numbers from 1.27 to 1219.2, "
              "separated by commas"},
             {"1,1300", "\"1,1300\" is out of range"},
             {"57", "\"57\" is out of range"}}) {
        args = {"--units", "mm", "--joints", "finger", "--compartments-x", text};
        EXPECT_EQ(Parse(args, &o, &message), kParseError) << text;
        EXPECT_NE(message.find(said), std::string::npos) << message;
    }
}

TEST_F(DividerRows, ACountAndAListOfOneAxisUndoEachOtherButAreNotGivenTogether) {
    ExportOptions o;
    std::string message;
    std::vector<std::string> args = jointed_;
    // Either option would do alone: one divider makes two compartments, and 2 + 0.25 + 2.25 fills
    // the 4.5. The refusal is therefore for giving both, even though they agree on the number of
    // compartments.
    args.insert(args.end(), {"--dividers-x", "1", "--compartments-x", "2,2.25"});
    EXPECT_EQ(Parse(args, &o, &message), kParseError);
    EXPECT_EQ(message,
              "--dividers-x and --compartments-x say the same thing two ways; give one of them");
    // A second command line over the first, as --from parses one over a file's.
    args = jointed_;
    args.insert(args.end(), {"--dividers-x", "1"});
    ASSERT_EQ(Parse(args, &o, &message), kParseOk) << message;
    // This argv is built by hand because Parse would reset the options to their defaults and lose
    // the count that the list is meant to undo.
    std::vector<std::string> over = {"jointara-export", "--compartments-x", "2,2.25"};
    std::vector<char*> argv;
    for (std::string& a : over) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    ASSERT_EQ(ParseProgramOptions(kExporterProgram, 3, argv.data(), &o, &message), kParseOk)
        << message;
    // Undoing the count clears both its value and the record that it was given.
    EXPECT_EQ(o.dividers.count_x, 0);
    EXPECT_FALSE(Given(o, "dividers-x"));
    EXPECT_EQ(o.dividers.compartments_x.size(), 2u);
}

TEST_F(DividerRows, ACountIsAWholeNumberWithinItsRangeAndHelpSaysSo) {
    ExportOptions o;
    std::string message;
    // The text itself must be a plain whole number, so 2.0 is refused despite its value, and -1 is
    // refused for its form and not its range. The last number is too large for 64 bits and must be
    // reported as out of range, not wrapped into a small count.
    for (const auto& [text, said] : std::vector<std::pair<std::string, std::string>>{
             {"2.0",
              "--dividers-x: \"2.0\" is not a whole number; give a whole number from 0 "
              "to 20"},
             {"-1", "--dividers-x: \"-1\" is not a whole number"},
             {"21", "--dividers-x: \"21\" is out of range; give a whole number from 0 to 20"},
             {"99999999999999999999", "is out of range"}}) {
        std::vector<std::string> args = jointed_;
        args.insert(args.end(), {"--dividers-x", text});
        EXPECT_EQ(Parse(args, &o, &message), kParseError) << text;
        EXPECT_NE(message.find(said), std::string::npos) << message;
    }
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    WriteOptionsUsage(kExporterProgram, out, &kMillimetres);
    fclose(out);
    std::string usage(text, size);
    free(text);
    // Read as one line: the wrapping goes by the words' lengths.
    std::string words;
    // Turns each run of spaces and line breaks into one space, so a phrase is found wherever it
    // was wrapped. The check for an empty string keeps back() from being called on one, and the
    // cast is needed because isspace is undefined for negative values.
    for (const char c : usage)
        if (!(std::isspace(static_cast<unsigned char>(c)) && !words.empty() && words.back() == ' '))
            words += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    // A count has no unit, so its range stays 0 to 20 in help that is written in millimetres.
    EXPECT_NE(words.find(" --dividers-x N dividers parallel to the sides, splitting the inside "
                         "width into N + 1 equal compartments, 0 to 20 (default 0) "),
              std::string::npos)
        << usage;
    // Here the limits on each size are converted and carry the unit, while the limits on how many
    // there are stay as they were. The most, 21, is what 20 dividers make.
    EXPECT_NE(words.find(" --compartments-z A,B,... the compartments' inside depths from the "
                         "back, instead of --dividers-z; with a thickness for each divider "
                         "between them they must make the inside depth, each 1.27 to 1219.2 mm, "
                         "2 to 21 of them "),
              std::string::npos)
        << usage;
}

}  // namespace
