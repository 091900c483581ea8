/*
 * Feeds made-up command lines to ReadStartOptions and WithoutGlutOptions and checks the status,
 * the text on both streams and the globals that result. Command turns a list of strings into argc
 * and argv; the fixture's Read captures stdout and stderr around the call and leaves them in out_
 * and err_. StartOptions, SolidView and the box globals outlive a test, so SetUp puts the start
 * values back, and the tests that turn on finger joints restore SolidView themselves.
 */
#include "app/start_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/run_export.h"
#include "design/option_table.h"
#include "preview/solid_view.h"
#include "state/state.h"
#include "tests/test_support.h"
#include "version.h"

namespace {

// Owns the strings that argv points into, so it has to outlive every use of argv. A copy would
// still hold pointers into the original's strings.
struct Command {
    std::vector<std::string> words;
    std::vector<char*> argv;

    explicit Command(std::vector<std::string> args) : words(std::move(args)) {
        // The program name goes in before any pointer is taken: the insert moves the strings,
        // which would leave earlier pointers dangling. {"--help"} thus gives argc 2.
        words.insert(words.begin(), "jointara");
        // &w[0] is a writable char*, as argv needs, and is valid for an empty string too, where it
        // points at the terminator; the -o "" case relies on that.
        for (std::string& w : words) argv.push_back(&w[0]);
        // argv[argc] is null, as main gets it. argc() counts words, so this entry is not included.
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
};

// Skips null entries, since a std::string cannot be made from a null pointer; the closing null
// therefore never shows in the result.
std::vector<std::string> Words(const std::vector<char*>& argv) {
    std::vector<std::string> words;
    for (char* a : argv)
        if (a) words.push_back(a);
    return words;
}

// GLUT options that take a value go together with it, so ":1" does not stay behind as a stray
// argument. A -display at the very end, with no value after it, is dropped alone.
TEST(WithoutGlutOptions, LeavesOurOptionsInTheirOrder) {
    struct {
        std::vector<std::string> args, ours;
    } cases[] = {
        {{}, {"jointara"}},
        {{"-display", ":1", "--explode", "2"}, {"jointara", "--explode", "2"}},
        {{"--explode", "1", "-geometry", "300x300+0+0", "-iconic", "-sync", "-gldebug"},
         {"jointara", "--explode", "1"}},
        {{"-direct", "-indirect", "--help"}, {"jointara", "--help"}},
        {{"--geometry", "x"}, {"jointara", "--geometry", "x"}},  // not GLUT's: ours to refuse
        {{"-display"}, {"jointara"}},
    };
    for (const auto& c : cases) {
        Command command(c.args);
        const std::vector<char*> ours = WithoutGlutOptions(command.argc(), command.argv.data());
        EXPECT_EQ(Words(ours), c.ours);
        // Words has left the null out of the comparison above, so the terminator is checked here.
        EXPECT_EQ(ours.back(), nullptr);
    }
}

class StartOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RestoreStartState();
        StartOptions = StartExportOptions();
    }
    // Does not reset anything first: a second Read in one test works on the globals the first one
    // left. Both captures are fetched before returning, because GoogleTest allows just one open
    // capture per stream.
    int Read(std::vector<std::string> args) {
        Command command(std::move(args));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = ReadStartOptions(command.argc(), command.argv.data());
        out_ = testing::internal::GetCapturedStdout();
        err_ = testing::internal::GetCapturedStderr();
        return status;
    }
    std::string out_, err_;
};

TEST_F(StartOptionsTest, NoneOfOursStartsTheProgramAsItIs) {
    EXPECT_EQ(Read({}), kStartGoOn);
    EXPECT_EQ(Read({"-display", ":7", "-geometry", "500x500"}), kStartGoOn);
    // Joined, the two are empty only if both streams stayed silent.
    EXPECT_EQ(out_ + err_, "");
    EXPECT_EQ(StartOptions.explode, 0.0f);
    EXPECT_EQ(BoxWidth, 5.0f);
    EXPECT_EQ(Thickness, 0.25f);
}

TEST_F(StartOptionsTest, HelpListsOursAndGlutsOptions) {
    for (const char* help : {"--help", "-h"}) {
        EXPECT_EQ(Read({"-display", ":7", help}), 0);
        // rfind from position 0 can match only at the very start, so this asks whether the output
        // begins with the usage line.
        EXPECT_EQ(out_.rfind("Usage: jointara [options] [GLUT options]\n", 0), 0u) << out_;
        for (const char* line : {"  --width N",
                                 "  --inside",
                                 "  --thickness N",
                                 "  --sheet-width N",
                                 "  --explode N",
                                 "  --joints none|finger",
                                 "  --finger N",
                                 "  --kerf K",
                                 "  --open-top",
                                 "  --layout rows|pack",
                                 "  --gap N",
                                 "  --no-rotate",
                                 "  --units mm|in|auto",
                                 "  -o, --output FILE",
                                 "  --format dxf|svg",
                                 "  --from FILE",
                                 "  --version",
                                 "  -display DISPLAY",
                                 "  -geometry WxH+X+Y",
                                 "  -iconic"})
            EXPECT_NE(out_.find(line), std::string::npos) << line;
        // jointara refuses --report as unrecognised, so its help must not offer it. The search
        // would also find --report-format.
        for (const char* not_ours : {"--report"})
            EXPECT_EQ(out_.find(not_ours), std::string::npos) << not_ours;
        EXPECT_EQ(err_, "");
    }
}

// jointara takes every option of the design that jointara-export takes,
// through the same parser: the panel starts from them, and its export
// writes where and as -o and --format say.
TEST_F(StartOptionsTest, TheDesignsOptionsGiveThePanelsStartValues) {
    ASSERT_EQ(Read({"--width",     "7",
                    "--height",    "3",
                    "--depth",     "2.5",
                    "--thickness", "0.5",
                    "--inside",    "--sheet-width",
                    "20",          "--sheet-length",
                    "30",          "-o",
                    "box.svg",     "--format",
                    "svg",         "--joints",
                    "finger",      "--kerf",
                    "0.01",        "--layout",
                    "pack",        "--gap",
                    "0.2",         "--no-rotate",
                    "--units",     "in"}),
              kStartGoOn)
        << err_;
    EXPECT_EQ(BoxWidth, 7.0f);
    EXPECT_EQ(BoxHeight, 3.0f);
    EXPECT_EQ(BoxDepth, 2.5f);
    EXPECT_EQ(Thickness, 0.5f);
    EXPECT_EQ(DimensionMode, kInside);
    EXPECT_EQ(MaterialWidth, 20.0f);
    EXPECT_EQ(MaterialLength, 30.0f);
    EXPECT_EQ(StartOptions.output, "box.svg");
    EXPECT_EQ(StartOptions.format, kFormatSvg);
    // Compared exactly as a double: a kerf that had passed through a float would differ from 0.01
    // and fail.
    EXPECT_EQ(StartOptions.joints.kerf, 0.01);
    EXPECT_EQ(StartOptions.layout, kLayoutPack);
    EXPECT_FALSE(StartOptions.rotate);
    EXPECT_EQ(SolidView.joints.joints, kJointsFinger) << "the preview follows";
    // Without -o, the name follows the format. The box.svg of the first call must not carry over
    // into this one.
    EXPECT_EQ(Read({"--format", "svg"}), kStartGoOn);
    EXPECT_EQ(StartOptions.output, "Boxfile.svg") << "as the exporter's default";
    // Puts the joints back to the default, so the finger joints set above do not reach later
    // tests.
    SolidView = DefaultOptions(nullptr);
}

// In a unit the panel starts from the inch start in it, as its ranges are.
TEST_F(StartOptionsTest, AUnitStartsThePanelFromTheStartInIt) {
    // Each start value is multiplied by 25.4: width 5 gives 127, height 10 gives 254, depth 4
    // gives 101.6, thickness 0.25 gives 6.35 and the sheet's 12 gives 304.8. EXPECT_EQ wants the
    // very float nearest to each.
    EXPECT_EQ(Read({"--units", "mm"}), kStartGoOn) << err_;
    EXPECT_EQ(BoxWidth, 127.0f);
    EXPECT_EQ(BoxHeight, 254.0f);
    EXPECT_EQ(BoxDepth, 101.6f);
    EXPECT_EQ(Thickness, 6.35f);
    EXPECT_EQ(MaterialWidth, 304.8f);
    EXPECT_EQ(MaterialLength, 304.8f);
}

TEST_F(StartOptionsTest, VersionIsOneLine) {
    EXPECT_EQ(Read({"--version"}), 0);
    EXPECT_EQ(out_, std::string("jointara ") + kJointaraVersion + "\n");
}

TEST_F(StartOptionsTest, ExplodeIsTakenWithinItsRange) {
    EXPECT_EQ(Read({"--explode", "2.5"}), kStartGoOn);
    EXPECT_FLOAT_EQ(StartOptions.explode, 2.5f);
    EXPECT_FLOAT_EQ(SolidView.explode, 2.5f) << "the preview draws it";
    // Covers the form with an equals sign and the lower end of the range; it also has to replace
    // the 2.5 of the call before.
    EXPECT_EQ(Read({"--explode=0"}), kStartGoOn);
    EXPECT_FLOAT_EQ(StartOptions.explode, 0.0f);
}

// Settings read back from a file the exporter wrote reach the preview as
// the same options given by hand do.
class StartFromFile : public InTempDir {};

TEST_F(StartFromFile, AJointedFileStartsTheJointedPreview) {
    ExportOptions written = StartExportOptions();
    // A DXF carries settings only when it is jointed or packed, as the refusal text of --from
    // says, so a plain box would leave nothing to read back.
    written.joints.joints = kJointsFinger;
    written.joints.open_top = true;
    written.width = 7.0f;
    // A relative name, so the file lands in the temporary directory that InTempDir has made
    // current.
    written.output = "box.dxf";
    ASSERT_EQ(RunExport(written, PlaceInRows), 0);
    Command command({"--from", "box.dxf", "--explode", "1"});
    ASSERT_EQ(ReadStartOptions(command.argc(), command.argv.data()), kStartGoOn);
    EXPECT_EQ(SolidView.joints.joints, kJointsFinger);
    EXPECT_TRUE(SolidView.joints.open_top);
    EXPECT_FLOAT_EQ(SolidView.explode, 1.0f);
    EXPECT_FLOAT_EQ(BoxWidth, 7.0f) << "the box of the file";
    // InTempDir does not assign StartOptions the way StartOptionsTest does, so both globals are
    // put back here.
    SolidView = DefaultOptions(nullptr);
    StartOptions = StartExportOptions();
}

// The refusals are the exporter's, word for word, under jointara's name.
TEST_F(StartOptionsTest, RefusesWhatItDoesNotTakeAsTheExporterDoes) {
    // Each message is the text between the "jointara: " prefix and the newline. In the last row
    // -display and its value are GLUT's and drop out, which leaves "box" as the unexpected
    // argument.
    struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--explode", "11"}, "--explode: \"11\" is out of range; give a number from 0 to 10"},
        {{"--explode", "-1"}, "--explode: \"-1\" is out of range; give a number from 0 to 10"},
        {{"--explode", "two"}, "--explode: \"two\" is not a number; give a number from 0 to 10"},
        {{"--explode"}, "--explode needs a value"},
        {{"--width", "60"}, "--width: \"60\" is out of range; give a number from 0.25 to 48"},
        {{"-o", ""}, "-o: give a file name, or - for standard output"},
        {{"--report"}, "unrecognised option \"--report\"; see --help"},
        {{"--report-format", "json"}, "unrecognised option \"--report-format\"; see --help"},
        {{"-display", ":1", "box"}, "unexpected argument \"box\"; see --help"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.args), 2) << c.message;
        EXPECT_EQ(err_, "jointara: " + c.message + "\n");
        EXPECT_EQ(out_, "");
    }
    // SetUp ran once, before the loop, so a value kept by any of the refused calls would still
    // show here unless a later one had overwritten it.
    EXPECT_EQ(StartOptions.explode, 0.0f) << "a refusal keeps nothing";
}

// The box of a file the exporter wrote becomes the panel's start; options
// given with it win, and a file without settings is refused.
TEST_F(StartOptionsTest, FromStartsWithTheBoxOfTheFile) {
    const std::string svg = testing::TempDir() + "start_options_from.svg";
    FILE* out = fopen(svg.c_str(), "w");
    ASSERT_TRUE(out);
    fputs(
        "<svg><metadata>Jointara settings: --width 6 --depth 3 --inside --thickness 0.5"
        "</metadata></svg>\n",
        out);
    // Closing flushes the text to disk, where the --from below has to find it.
    fclose(out);
    EXPECT_EQ(Read({"--from", svg, "--explode", "1"}), kStartGoOn) << err_;
    EXPECT_EQ(BoxWidth, 6.0f);
    EXPECT_EQ(BoxDepth, 3.0f);
    // The file's settings give no height, so the start value of 10 remains.
    EXPECT_EQ(BoxHeight, 10.0f);
    EXPECT_EQ(Thickness, 0.5f);
    EXPECT_EQ(DimensionMode, kInside);
    EXPECT_FLOAT_EQ(StartOptions.explode, 1.0f);

    const std::string other = std::string(JOINTARA_TEST_DATA) + "/other_program.dxf";
    // The file is refused with status 2, and the message repeats the path just as it was given.
    EXPECT_EQ(Read({"--from", other}), 2);
    EXPECT_EQ(err_, "jointara: --from " + other +
                        ": it carries no Jointara settings (an SVG, or a jointed or packed DXF, "
                        "that jointara-export wrote does)\n");
    remove(svg.c_str());
}

}  // namespace
