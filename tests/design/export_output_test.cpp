/*
 * Runs command lines through the parser and the plain layout into WriteExport, then compares the
 * text that reaches a file or standard output with the panel's own export. Export also loads the
 * parsed inputs into the panel's state, which PanelExport reads, so PanelExport must come after it
 * and reflects the latest command line. The two write to different names, which lets one test hold
 * both results.
 */
#include "design/export_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "design/plain_layout.h"
#include "dxf/dxf_writer.h"
#include "panel/box_dxf.h"
#include "state/state.h"
#include "tests/cli/parse_command.h"
#include "tests/test_support.h"

namespace {

using ExportOutput = InTempDir;

// Parses and lays out like the exporter does, and gives the panel the same
// inputs; returns WriteExport's result.
int Export(const std::vector<std::string>& args) {
    ExportOptions options;
    std::string message;
    EXPECT_EQ(ParseCommand(args, &options, &message), kParseOk) << message;
    ApplyBoxInputs(options);
    return WriteExport(options, PlainLayoutOf(options));
}

// The panel's export of the same inputs, which Export has left in place.
std::string PanelExport() {
    WriteBoxDxf();
    return ReadFile(kBoxDxfFileName);
}

TEST_F(ExportOutput, TheDxfIsThePanelsExportOfTheSameInputs) {
    const std::vector<std::string> commands[] = {
        {"-o", "cli.dxf"},
        {"-o", "cli.dxf", "--inside", "--width", "7", "--height", "3.3", "--depth", "2"},
        {"-o", "cli.dxf", "--thickness", "0.75", "--sheet-width", "20", "--sheet-length", "41.5"},
    };
    for (const auto& args : commands) {
        ASSERT_EQ(Export(args), 0);
        const std::string written = ReadFile("cli.dxf");
        EXPECT_EQ(written, PanelExport()) << args.size();
        // Two empty files would also compare equal; the fixed line count rules that out, and shows
        // that sizes change the numbers but not the number of lines.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 414);
    }
}

TEST_F(ExportOutput, AUnitPutsItsHeaderBeforeTheSameEntities) {
    ASSERT_EQ(Export({"-o", "cli.dxf", "--units", "mm", "--width", "80"}), 0);
    const std::string header = Captured([](FILE* out) { DxfHeaderUnits(out, 4); });
    EXPECT_EQ(ReadFile("cli.dxf"), header + PanelExport());
}

TEST_F(ExportOutput, TheSvgGoesToItsOwnDefaultFile) {
    ASSERT_EQ(Export({"--format", "svg"}), 0);
    EXPECT_EQ(ReadFile(kBoxSvgFileName).rfind("<?xml", 0), 0u);
    EXPECT_FALSE(FileExists(kBoxDxfFileName));
    EXPECT_EQ(CountFilesIn(dir_), 1);
}

TEST_F(ExportOutput, StandardOutputGetsTheDocument) {
    // The capture ends before anything is asserted, so a failure's own output is not swallowed and
    // an early return cannot leave it running.
    testing::internal::CaptureStdout();
    const int result = Export({"-o", "-"});
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0);
    EXPECT_EQ(out, PanelExport());
}

TEST_F(ExportOutput, AFailureReturnsTheReasonAndWritesNothing) {
    // The result is an errno value, here for the missing directory.
    EXPECT_EQ(Export({"-o", "missing/cli.dxf"}), ENOENT);
    EXPECT_EQ(CountFilesIn(dir_), 0);
}

}  // namespace
