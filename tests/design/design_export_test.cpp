// The design's export as its callers see it: what was written and where,
// the layout and its numbers, or why nothing was and with which status.
#include "design/design_export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "design/option_table.h"
#include "tests/test_support.h"

namespace {

using DesignExport = InTempDir;

constexpr char kEarlier[] = "an earlier export\n";

TEST_F(DesignExport, SaysWhatItDidOrWhyNot) {
    const struct {
        const char* name;
        void (*change)(ExportOptions*);
        int status;
        const char* said;  // the start of the message; "" when written
        size_t parts;      // in the layout, when written
    } cases[] = {
        {"the plain box", [](ExportOptions*) {}, 0, "", 6},
        {"a jointed open box",
         [](ExportOptions* o) {
             o->joints.joints = kJointsFinger;
             o->joints.open_top = true;
         },
         0, "", 5},
        {"an edge too short for its fingers",
         [](ExportOptions* o) {
             o->joints.joints = kJointsFinger;
             o->height = 0.25f;
             o->thickness = 0.05f;
         },
         2, "the edge of front and side 1 is 0.15 long between its corners, too short", 0},
        {"a sheet too small to pack onto",
         [](ExportOptions* o) {
             o->layout = kLayoutPack;
             o->sheet_width = o->sheet_length = 4;
         },
         2, "--layout pack: the front, 5 x 9.5, does not fit", 0},
        {"a directory that is not there", [](ExportOptions* o) { o->output = "missing/box.dxf"; },
         kExitCannotWrite, "cannot write missing/box.dxf: No such file or directory", 0},
    };
    for (const auto& c : cases) {
        WriteFileAtomically(kBoxDxfFileName, [](FILE* out) { fputs(kEarlier, out); });
        ExportOptions options = DefaultOptions(nullptr);
        c.change(&options);
        const ExportResult result = ExportDesign(options);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message.rfind(c.said, 0), 0u) << c.name << ": " << result.message;
        EXPECT_EQ(result.path, options.output) << c.name;
        EXPECT_EQ(result.error, c.status == kExitCannotWrite ? ENOENT : 0) << c.name;
        EXPECT_EQ(result.jointed, options.joints.joints == kJointsFinger) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(result.layout.parts.size(), c.parts) << c.name;
            EXPECT_NE(ReadFile(kBoxDxfFileName), kEarlier) << c.name;
        } else {
            EXPECT_EQ(ReadFile(kBoxDxfFileName), kEarlier)
                << c.name << ": the earlier file is kept";
        }
        EXPECT_EQ(CountFilesIn(dir_), 1) << c.name;
    }
}

// The report's numbers are of the layout that was written, and only made
// when asked for; a jointed box brings the division of its edges.
TEST_F(DesignExport, GivesTheReportsNumbersWhenAsked) {
    ExportOptions options = DefaultOptions(nullptr);
    EXPECT_TRUE(ExportDesign(options).report.sheets.empty());
    options.report = true;
    options.joints.joints = kJointsFinger;
    const ExportResult result = ExportDesign(options);
    ASSERT_EQ(result.status, 0) << result.message;
    EXPECT_EQ(result.report.part_count, 6);
    ASSERT_EQ(result.report.sheets.size(), 1u);
    EXPECT_EQ(result.report.sheets[0].x1, 12);
    EXPECT_GT(result.report.cut_length, 0);
    EXPECT_EQ(result.joints.edges.size(), 12u);
    EXPECT_EQ(result.joints.box.width, 5);
}

}  // namespace
