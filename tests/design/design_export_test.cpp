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

// A set of files that failed says which failed, and which were written:
// none, before any is named; those after it, should naming one fail.
TEST(FileSetFailure, SaysWhichFileFailedAndWhichWereWritten) {
    const std::vector<std::string> files = {"job-1.dxf", "job-2.dxf", "job-3.dxf", "job-4.dxf"};
    const struct {
        int failed, error;
        std::vector<bool> written;
        const char* said;
    } cases[] = {
        {1,
         EISDIR,
         {false, false, false, false},
         "cannot write job-2.dxf: Is a directory; none of the 4 files was written, and any "
         "earlier ones are as they were"},
        {2,
         ENOSPC,
         {false, false, false, true},
         "cannot write job-3.dxf: No space left on device; job-4.dxf was written, job-1.dxf, "
         "job-2.dxf and job-3.dxf were not, and any earlier ones of those are as they were"},
        {0,
         EDQUOT,
         {false, true, true, true},
         "cannot write job-1.dxf: Disk quota exceeded; job-2.dxf, job-3.dxf and job-4.dxf were "
         "written, job-1.dxf was not, and any earlier ones of those are as they were"},
    };
    for (const auto& c : cases) {
        FileSetOutcome outcome;
        outcome.failed = c.failed;
        outcome.error = c.error;
        outcome.written = c.written;
        EXPECT_EQ(FileSetFailure(files, outcome), c.said);
    }
}

}  // namespace
