/*
 * Runs the whole export in a temporary directory and checks its exit status, its messages and what
 * it leaves on disk. RunExport takes the placing step as an argument, which lets a test pass the
 * real PlaceInRows or a version that damages the parts on their way to the file. Each run begins
 * with RestoreStartState, so that no case builds on what the one before it left behind.
 */
#include "cli/run_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/parse_command.h"
#include "tests/test_support.h"

namespace {

using ExportCommand = InTempDir;

constexpr char kEarlier[] = "an earlier export\n";

ExportOptions Jointed(const std::vector<std::string>& more) {
    std::vector<std::string> args = {"--joints", "finger", "--kerf", "0.01"};
    args.insert(args.end(), more.begin(), more.end());
    ExportOptions options;
    std::string message;
    // This is EXPECT because ASSERT returns without a value, which does not compile in a function
    // that returns options.
    EXPECT_EQ(ParseCommand(args, &options, &message), kParseOk) << message;
    return options;
}

// Puts known text under the name that a run without -o writes to, so a later read shows whether
// the run replaced it.
void WriteEarlier() {
    FILE* f = fopen(kBoxDxfFileName, "w");
    fputs(kEarlier, f);
    fclose(f);
}

TEST_F(ExportCommand, AJointedBoxPassesItsCheckAndIsWrittenInLayers) {
    RestoreStartState();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunExport(Jointed({}), PlaceInRows), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string written = ReadFile(kBoxDxfFileName);
    EXPECT_NE(written.find("\n  2\nLAYER\n"), std::string::npos);
    // In DXF, group code 8 names an entity's layer, so these look for outlines on the CUT layer
    // and on the SHEET layer.
    EXPECT_NE(written.find("\nPOLYLINE\n  8\nCUT\n"), std::string::npos);
    EXPECT_NE(written.find("\nPOLYLINE\n  8\nSHEET\n"), std::string::npos);
}

// Whatever spoils the outlines between the joints and the file, the check
// (which runs while the file is written) sees it: nothing is written, the
// earlier file stays, and the exit says so.
TEST_F(ExportCommand, AFailedCheckWritesNothingAndExits3) {
    const struct {
        const char* fault;
        PlaceParts place;
    } cases[] = {
        {"a finger moved",
         [](const std::vector<Part>& cut, const ExportOptions& o) {
             Layout layout = PlaceInRows(cut, o);
             for (PlacedPart& placed : layout.parts) {
                 if (placed.part.name != "side 2") continue;
                 // Two neighbouring points move together, so one edge of the outline shifts by
                 // 0.02, twice the kerf of 0.01.
                 placed.part.contours[0][2].x += 0.02;
                 placed.part.contours[0][3].x += 0.02;
             }
             return layout;
         }},
        {"the kerf left off",
         [](const std::vector<Part>&, const ExportOptions& o) {
             std::vector<Part> nominal;
             std::string message;
             // Makes the parts again from the same options but without the kerf, and places those
             // instead of the cut parts it was handed.
             FingerJointedParts(JointedBoxDesign(o), &nominal, &message);
             return PlaceInRows(nominal, o);
         }},
        {"a part left out",
         [](const std::vector<Part>& cut, const ExportOptions& o) {
             Layout layout = PlaceInRows(cut, o);
             // The outlines that remain are correct, so the check has to notice the absence
             // itself.
             layout.parts.pop_back();
             return layout;
         }},
    };
    for (const auto& c : cases) {
        RestoreStartState();
        WriteEarlier();
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunExport(Jointed({"--report"}), c.place), kExitAssemblyFault) << c.fault;
        const std::string said = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the text.
        EXPECT_EQ(
            said.rfind("jointara-export: the assembly check failed, a fault of this program: ", 0),
            0u)
            << said;
        EXPECT_NE(said.find("nothing was written\n"), std::string::npos) << said;
        EXPECT_EQ(ReadFile(kBoxDxfFileName), kEarlier) << c.fault;
        // The one file is the earlier export, so no partly written file is left beside it either.
        EXPECT_EQ(CountFilesIn(dir_), 1) << c.fault;
        // Nor does a stream, which cannot be taken back, get any of it.
        RestoreStartState();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunExport(Jointed({"--report", "-o", "-"}), c.place), kExitAssemblyFault);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing was written\n"),
                  std::string::npos);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.fault;
    }
}

// A kerf that leaves gaps narrower than the file can hold is refused (2),
// naming the gap and its edge, not written and then failed by the check (3).
TEST_F(ExportCommand, AKerfThatLeavesNoGapTheFileHoldsIsRefused) {
    const struct {
        const char* kerf;
        int status;
        const char* said;  // on stderr
    } cases[] = {
        {"0.09999", 2,
         "jointara-export: --kerf 0.09999 leaves gaps of 0.00001 between the fingers on the edge "
         "of front and top, narrower than the file's five decimals hold (0.001 at least; give a "
         "smaller --kerf or a wider --finger)\n"},
        {"0.0999", 2, "leaves gaps of 0.0001 between"},
        {"0.0991", 2, "leaves gaps of 0.0009 between"},
        {"0.099", 0, ""},  // a gap of 0.001, as the file gives it
    };
    for (const auto& c : cases) {
        RestoreStartState();
        WriteEarlier();
        ExportOptions options;
        std::string message;
        // The parser accepts all four kerfs; the refusal comes from RunExport, once the fingers
        // are worked out.
        ASSERT_EQ(ParseCommand({"--joints", "finger", "--thickness", "0.2", "--finger", "0.1",
                                "--width", "5.1", "--kerf", c.kerf},
                               &options, &message),
                  kParseOk)
            << message;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunExport(options, PlaceInRows), c.status) << c.kerf;
        const std::string said = testing::internal::GetCapturedStderr();
        // A run that succeeds must stay silent and replace the earlier file; a refused one must
        // leave it as it was.
        if (c.status == 0) {
            EXPECT_EQ(said, "");
            EXPECT_NE(ReadFile(kBoxDxfFileName), kEarlier);
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(ReadFile(kBoxDxfFileName), kEarlier) << c.kerf;
        }
    }
}

}  // namespace
