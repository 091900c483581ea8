/*
 * Runs command lines through ParseCommand and checks the status, the parsed options and the
 * wording of refusals. Two tables carry most of the cases: accepted commands are compared through
 * a one-line summary of the options, refused ones through their exact message. Smaller tests cover
 * exact float values, help and version, the DXF unit codes, the outer size of a jointed box and
 * the usage text. The fixture restores the program's start inputs before each test, so the
 * defaults written into the expected texts hold.
 */
#include "cli/export_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/export_output.h"
#include "layout/length_text.h"
#include "tests/cli/parse_command.h"
#include "tests/test_support.h"
#include "text/number_text.h"

namespace {

// The options in one line, so that a table can say what each command sets.
std::string Summary(const ExportOptions& o) {
    // Only the options named below reach the text; a row that set some other one, such as a joint
    // style, would not show it here. A null unit reads as "none".
    const auto text = [](float value) { return ShortestNumberText(value); };
    return std::string(o.dimension_mode == kInside ? "inside " : "outside ") + text(o.width) +
           " x " + text(o.height) + " x " + text(o.depth) + ", thickness " + text(o.thickness) +
           ", sheet " + text(o.sheet_width) + " x " + text(o.sheet_length) + ", " +
           (o.format == kFormatSvg ? "svg" : "dxf") + " to " + o.output + ", units " +
           (o.units ? o.units->name : "none") + (o.report ? ", report" : "");
}

// One accepted command: its arguments without the program's name, and what they must give together
// with the defaults.
struct Accepted {
    std::vector<std::string> args;
    const char* options;  // Summary of the parsed options
};

// Ranges belong to the unit, and the unit is known only once the whole command is read: "--width
// 100" is past the 48 allowed in inches, yet it passes when a later --units makes it millimetres.
// Of repeated options the last one counts. Lengths not given are converted, so 5, 10, 4, 0.25 and
// 12 become 127, 254, 101.6, 6.35 and 304.8, while a given 100 stays 100. The default file name
// follows the format, Boxfile.dxf or Boxfile.svg, unless an output is named.
const Accepted kAccepted[] = {
    {{}, "outside 5 x 10 x 4, thickness 0.25, sheet 12 x 12, dxf to Boxfile.dxf, units none"},
    {{"--width", "7.5", "--height", "3", "--depth", "2", "--thickness", "0.5"},
     "outside 7.5 x 3 x 2, thickness 0.5, sheet 12 x 12, dxf to Boxfile.dxf, units none"},
    {{"--inside"},
     "inside 5 x 10 x 4, thickness 0.25, sheet 12 x 12, dxf to Boxfile.dxf, units none"},
    {{"--inside", "--outside"},
     "outside 5 x 10 x 4, thickness 0.25, sheet 12 x 12, dxf to Boxfile.dxf, units none"},
    // The upper limits, and the --name=value form.
    {{"--width=48", "--height=48", "--depth=48", "--thickness=2", "--sheet-width=24",
      "--sheet-length=48"},
     "outside 48 x 48 x 48, thickness 2, sheet 24 x 48, dxf to Boxfile.dxf, units none"},
    // The lower limits: "0.1" gives the float the spinner holds, not one below it.
    {{"--width", "0.25", "--thickness", "0.05", "--sheet-width", "0.1", "--sheet-length", "0.1"},
     "outside 0.25 x 10 x 4, thickness 0.05, sheet 0.1 x 0.1, dxf to Boxfile.dxf, units none"},
    {{"--width", "+5e0", "--depth", ".5e1", "--height", "10."},
     "outside 5 x 10 x 5, thickness 0.25, sheet 12 x 12, dxf to Boxfile.dxf, units none"},
    // Dimensioned from the inside, a box smaller than two thicknesses has room.
    {{"--inside", "--height", "0.25", "--thickness", "2"},
     "inside 5 x 0.25 x 4, thickness 2, sheet 12 x 12, dxf to Boxfile.dxf, units none"},
    {{"--format", "svg"},
     "outside 5 x 10 x 4, thickness 0.25, sheet 12 x 12, svg to Boxfile.svg, units none"},
    {{"--format", "svg", "-o", "box.svg", "--units", "in"},
     "outside 5 x 10 x 4, thickness 0.25, sheet 12 x 12, svg to box.svg, units in"},
    // In a unit, every length not given is the inch start in it, as the ranges are.
    {{"-o", "-", "--units", "mm", "--report"},
     "outside 127 x 254 x 101.6, thickness 6.35, sheet 304.8 x 304.8, dxf to -, units mm, report"},
    {{"--units", "mm", "--width", "100", "--inside"},
     "inside 100 x 254 x 101.6, thickness 6.35, sheet 304.8 x 304.8, dxf to Boxfile.dxf, units mm"},
    {{"--width", "100", "--units", "mm", "--units", "in", "--units", "mm"},
     "outside 100 x 254 x 101.6, thickness 6.35, sheet 304.8 x 304.8, dxf to Boxfile.dxf, units "
     "mm"},
    {{"--units", "in"},
     "outside 5 x 10 x 4, thickness 0.25, sheet 12 x 12, dxf to Boxfile.dxf, units in"},
    {{"--output=out/box.dxf", "--format", "dxf"},
     "outside 5 x 10 x 4, thickness 0.25, sheet 12 x 12, dxf to out/box.dxf, units none"},
};

// One refused command and the whole message it must give, compared character for character.
struct Refused {
    std::vector<std::string> args;
    const char* message;
};

// A value is first read as a number and then held against its range, so "inf" is not a number
// while "1e999", which is written as one, is out of range. The limits in the message are those of
// the chosen unit: a gap of at most 2 inches reads as 50.8 in millimetres. From the outside each
// measure must exceed two thicknesses; 0.5 against 2 x 0.25 is already refused. An option may be
// shortened while only one name fits: "--outp" is --output, "--out" could also be --outside. A
// full name wins over longer ones, so "--report" is not ambiguous with --report-format.
const Refused kRefused[] = {
    {{"--width", "5x"}, "--width: \"5x\" is not a number; give a number from 0.25 to 48"},
    {{"--height", "nan"}, "--height: \"nan\" is not a number; give a number from 0.25 to 48"},
    {{"--depth", "inf"}, "--depth: \"inf\" is not a number; give a number from 0.25 to 48"},
    {{"--width", ""}, "--width: \"\" is not a number; give a number from 0.25 to 48"},
    {{"--width", " 5"}, "--width: \" 5\" is not a number; give a number from 0.25 to 48"},
    {{"--width", "0x10"}, "--width: \"0x10\" is not a number; give a number from 0.25 to 48"},
    {{"--width", "1e"}, "--width: \"1e\" is not a number; give a number from 0.25 to 48"},
    {{"--width", "5,5"}, "--width: \"5,5\" is not a number; give a number from 0.25 to 48"},
    {{"--width", "."}, "--width: \".\" is not a number; give a number from 0.25 to 48"},
    {{"--width", "60"}, "--width: \"60\" is out of range; give a number from 0.25 to 48"},
    {{"--width", "-5"}, "--width: \"-5\" is out of range; give a number from 0.25 to 48"},
    {{"--width", "1e999"}, "--width: \"1e999\" is out of range; give a number from 0.25 to 48"},
    {{"--depth", "0.2"}, "--depth: \"0.2\" is out of range; give a number from 0.25 to 48"},
    {{"--thickness", "0.04"},
     "--thickness: \"0.04\" is out of range; give a number from 0.05 to 2"},
    {{"--thickness", "2.01"},
     "--thickness: \"2.01\" is out of range; give a number from 0.05 to 2"},
    {{"--sheet-width", "24.5"},
     "--sheet-width: \"24.5\" is out of range; give a number from 0.1 to 24"},
    {{"--sheet-length", "0"},
     "--sheet-length: \"0\" is out of range; give a number from 0.1 to 48"},
    // Exactly twice the thickness: panels of no height.
    {{"--height", "0.5"},
     "--height 0.5 is not larger than twice --thickness 0.25: measured from the outside, the box "
     "has no room inside (give a larger --height, a smaller --thickness, or --inside)"},
    {{"--depth", "3", "--thickness", "1.5"},
     "--depth 3 is not larger than twice --thickness 1.5: measured from the outside, the box has "
     "no room inside (give a larger --depth, a smaller --thickness, or --inside)"},
    {{"--width", "0.3", "--thickness", "0.2"},
     "--width 0.3 is not larger than twice --thickness 0.2: measured from the outside, the box "
     "has no room inside (give a larger --width, a smaller --thickness, or --inside)"},
    {{"--format", "pdf"}, "--format: \"pdf\" is not a format; give dxf or svg"},
    {{"--units", "cm"}, "--units: \"cm\" is not a unit; give mm, in or auto"},
    // Refusals name the option as it was typed, abbreviated or not.
    {{"-o", ""}, "-o: give a file name, or - for standard output"},
    {{"--output="}, "--output: give a file name, or - for standard output"},
    {{"--output", ""}, "--output: give a file name, or - for standard output"},
    {{"--outp="}, "--outp: give a file name, or - for standard output"},
    {{"--width"}, "--width needs a value"},
    {{"-o"}, "-o needs a value"},
    {{"--output"}, "--output needs a value"},
    {{"box.dxf", "--outp"}, "--outp needs a value"},
    {{"--colour", "red"}, "unrecognised option \"--colour\"; see --help"},
    {{"-x"}, "unrecognised option \"-x\"; see --help"},
    {{"-xo", "box.dxf"}, "unrecognised option \"-x\"; see --help"},
    {{"-\xc3\xa9"}, "unrecognised option \"-\xc3\xa9\"; see --help"},  // -é, not the program
    {{"box.dxf", "-\xe2\x82\xac"}, "unrecognised option \"-\xe2\x82\xac\"; see --help"},
    {{"--report", "-\xc3\xa9"}, "unrecognised option \"-\xc3\xa9\"; see --help"},
    {{"--=3"}, "unrecognised option \"--=3\"; see --help"},
    {{"--report=yes"}, "option \"--report=yes\": --report takes no value; see --help"},
    {{"--ins=yes"}, "option \"--ins=yes\": --inside takes no value; see --help"},
    {{"--rep=yes"},
     "ambiguous option \"--rep=yes\": it could be --report or --report-format; see --help"},
    {{"--s", "3"},
     "ambiguous option \"--s\": it could be --sheet-width, --sheet-length or --split-sheets; see "
     "--help"},
    {{"--out", "box.dxf"},
     "ambiguous option \"--out\": it could be --outside or --output; see --help"},
    {{"box.dxf"}, "unexpected argument \"box.dxf\"; see --help"},
    // A number that took the next option for its value is what went wrong.
    {{"--width", "-o", "x.dxf"}, "--width: \"-o\" is not a number; give a number from 0.25 to 48"},
    {{"--units", "mm", "--gap", "--layout", "pack"},
     "--gap: \"--layout\" is not a number; give a number from 0 to 50.8"},
    {{"--width", "6", "stray"}, "unexpected argument \"stray\"; see --help"},
};

class ExportOptionsTest : public ::testing::Test {
  protected:
    // Other tests in the same program change the box inputs, and the expected texts rely on the
    // start box of 5 x 10 x 4.
    void SetUp() override { RestoreStartState(); }
};

TEST_F(ExportOptionsTest, AcceptedCommandsSetTheirOptions) {
    for (const Accepted& c : kAccepted) {
        // Fresh for each row, so that nothing set by one command can carry over into the next.
        ExportOptions o;
        std::string message;
        EXPECT_EQ(ParseCommand(c.args, &o, &message), kParseOk) << message;
        EXPECT_EQ(Summary(o), c.options);
    }
}

// The table above compares printed values; the parsed floats are exact.
TEST_F(ExportOptionsTest, NumbersAreStoredAsTheFloatsTheyName) {
    ExportOptions o;
    std::string message;
    ASSERT_EQ(ParseCommand({"--width", "7.3", "--thickness", "0.1", "--sheet-length", "47.99"}, &o,
                           &message),
              kParseOk);
    // Compared with EXPECT_EQ, as the parsed value has to be the very float the compiler makes of
    // the same decimal, not a neighbour of it.
    EXPECT_EQ(o.width, 7.3f);
    EXPECT_EQ(o.thickness, 0.1f);
    EXPECT_EQ(o.sheet_length, 47.99f);
}

TEST_F(ExportOptionsTest, RefusedCommandsSayWhy) {
    for (const Refused& c : kRefused) {
        ExportOptions o;
        std::string message;
        // Only the status and the message are checked; what a refused command leaves in the
        // options is not laid down here.
        EXPECT_EQ(ParseCommand(c.args, &o, &message), kParseError) << c.message;
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(ExportOptionsTest, HelpWinsOverWhatFollows) {
    ExportOptions o;
    std::string message;
    // The "5x" after --help would be refused if it were read, so this shows that parsing ends at
    // --help.
    EXPECT_EQ(ParseCommand({"--width", "7", "--help", "--width", "5x"}, &o, &message), kParseHelp);
    EXPECT_EQ(ParseCommand({"-h"}, &o, &message), kParseHelp);
}

TEST_F(ExportOptionsTest, VersionWinsOverWhatFollows) {
    ExportOptions o;
    std::string message;
    // As with --help, the malformed width that follows must not turn the result into an error.
    EXPECT_EQ(ParseCommand({"--width", "7", "--version", "--width", "5x"}, &o, &message),
              kParseVersion);
}

TEST_F(ExportOptionsTest, UnitsNameTheirDxfCode) {
    ExportOptions o;
    std::string message;
    ASSERT_EQ(ParseCommand({"--units", "mm"}, &o, &message), kParseOk);
    // DXF numbers its drawing units: 4 is millimetres, 1 is inches, and 0, given for no unit,
    // leaves the drawing unitless.
    EXPECT_EQ(DxfUnitsOf(o.units), 4);
    // The same options are parsed into again, so the new unit must replace the earlier one.
    ASSERT_EQ(ParseCommand({"--units", "in"}, &o, &message), kParseOk);
    EXPECT_EQ(DxfUnitsOf(o.units), 1);
    EXPECT_EQ(DxfUnitsOf(nullptr), 0);
}

// Measured inside, each side adds a wall; an open box runs from the
// bottom's inner face to the walls' top edge, so it adds one wall upward.
TEST_F(ExportOptionsTest, TheJointedBoxIsTheOutsideOfWhatWasMeasured) {
    // With walls of 0.25, an inside of 5 x 10 x 4 becomes 5.5 x 10.5 x 4.5 closed and 5.5 x 10.25
    // x 4.5 open. In millimetres with walls of 3, 100 x 50 x 80 becomes 106 x 53 x 86. Measured
    // from the outside, the sizes are taken as they are, with or without a top.
    const struct {
        std::vector<std::string> args;
        double width, height, depth;
    } cases[] = {
        {{}, 5, 10, 4},
        {{"--open-top"}, 5, 10, 4},
        {{"--inside"}, 5.5, 10.5, 4.5},
        {{"--inside", "--open-top"}, 5.5, 10.25, 4.5},
        {{"--inside", "--open-top", "--height", "50", "--width", "100", "--depth", "80",
          "--thickness", "3", "--units", "mm"},
         106,
         53,
         86},
    };
    for (const auto& c : cases) {
        // Each case is parsed as a finger-jointed box, with its own arguments following.
        std::vector<std::string> args = {"--joints", "finger"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ExportOptions o;
        std::string message;
        // An assertion rather than an expectation, because the design below is built from these
        // options and means nothing if parsing stopped early.
        ASSERT_EQ(ParseCommand(args, &o, &message), kParseOk) << message;
        const BoxDesign box = JointedBoxDesign(o);
        // The thicknesses used here, 0.25 and 3, are exact in float, so the sums come out exact
        // enough for a comparison in double.
        EXPECT_DOUBLE_EQ(box.width, c.width) << testing::PrintToString(args);
        EXPECT_DOUBLE_EQ(box.height, c.height) << testing::PrintToString(args);
        EXPECT_DOUBLE_EQ(box.depth, c.depth) << testing::PrintToString(args);
    }
}

TEST_F(ExportOptionsTest, UsageNamesEveryOptionWithItsRange) {
    // The null unit gives the ranges and defaults of the start box, the same numbers as in inches.
    const std::string usage = Captured([](FILE* out) { WriteExportUsage(out, nullptr); });
    // Pieces are searched for instead of comparing the whole text, so the usage may gain options
    // without breaking this test. Note the axes: the sheet's width runs along y and its length
    // along x.
    for (const char* text :
         {"--width N           box width, 0.25 to 48 (default 5)",
          "--thickness N       material thickness, 0.05 to 2 (default 0.25)",
          "--sheet-width N     sheet size along y, 0.1 to 24 (default 12)",
          "--sheet-length N    sheet size along x, 0.1 to 48 (default 12)", "--inside", "--outside",
          "--output FILE", "--format dxf|svg", "--units mm|in", "--report", "--help", "--version"})
        EXPECT_NE(usage.find(text), std::string::npos) << text;
}

}  // namespace
