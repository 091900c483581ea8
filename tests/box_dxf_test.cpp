#include "dxf/box_dxf.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "app/state.h"
#include "dxf/cutting_layout.h"
#include "tests/test_support.h"

namespace {

using BoxDxf = InTempDir;

struct Span {
    double x0, x1, y0, y1;
};

void ExpectLayout(const Span (&expected)[kLayoutOutlines]) {
    LayoutOutline outlines[kLayoutOutlines];
    ComputeCuttingLayout(outlines);
    for (int i = 0; i < kLayoutOutlines; ++i) {
        const Span& e = expected[i];
        const LayoutCorner want[] = {{e.x0, e.y0}, {e.x1, e.y0}, {e.x1, e.y1}, {e.x0, e.y1}};
        for (int k = 0; k < kOutlineCorners; ++k) {
            EXPECT_NEAR(outlines[i].corner[k].x, want[k].x, 1e-6) << "outline " << i + 1;
            EXPECT_NEAR(outlines[i].corner[k].y, want[k].y, 1e-6) << "outline " << i + 1;
        }
    }
}

TEST_F(BoxDxf, DefaultExportMatchesTheReferenceByteForByte) {
    WriteBoxDxf();
    const std::string written = ReadFile(kBoxDxfFileName);
    EXPECT_EQ(written, ReadFile(std::string(JOINTARA_TEST_DATA) + "/default_boxfile.dxf"));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 414);
    EXPECT_EQ(CountFilesIn(dir_), 1) << "a temporary file was left behind";
}

TEST_F(BoxDxf, LayoutOfTheStartInputsIgnoresTheSheet) {
    ExpectLayout({{0, 12, 0, 12},
                  {0, 5, 0, 9.5},
                  {5, 10, 0, 9.5},
                  {0, 3.5, 9.6, 19.1},
                  {3.6, 7.1, 9.6, 19.1},
                  {8.6, 13.6, 9.6, 13.6},
                  {10.1, 15.1, 0, 4}});
}

TEST_F(BoxDxf, OverlapsAndNegativeSizesAreWrittenAsTheyCome) {
    struct {
        float width, height, depth, thickness;
        Span sides, top, bottom;
    } cases[] = {
        // Sides wider than the front: the top panel overlaps the second side.
        {5, 20, 10, 0.25f, {9.6, 19.1, 19.6, 39.1}, {14.6, 19.6, 19.6, 29.6}, {10.1, 15.1, 0, 10}},
        // Top deeper than the lower row: the bottom panel reaches the upper row.
        {10, 2, 6, 0.25f, {5.6, 11.1, 1.6, 3.1}, {15.6, 25.6, 1.6, 7.6}, {20.1, 30.1, 0, 6}},
        // Thicker than half the height: the lower row runs down to -3.75.
        {5, 0.25f, 4, 2.0f, {0.1, 0.1, -3.65, -7.4}, {5.1, 10.1, -3.65, 0.35}, {10.1, 15.1, 0, 4}},
    };
    for (const auto& c : cases) {
        BoxWidth = c.width;
        BoxHeight = c.height;
        BoxDepth = c.depth;
        Thickness = c.thickness;
        ComputePanelSizes();
        LayoutOutline outlines[kLayoutOutlines];
        ComputeCuttingLayout(outlines);
        const Span got[] = {{outlines[4].corner[0].x, outlines[4].corner[2].x,
                             outlines[4].corner[0].y, outlines[4].corner[2].y},
                            {outlines[5].corner[0].x, outlines[5].corner[2].x,
                             outlines[5].corner[0].y, outlines[5].corner[2].y},
                            {outlines[6].corner[0].x, outlines[6].corner[2].x,
                             outlines[6].corner[0].y, outlines[6].corner[2].y}};
        const Span want[] = {c.sides, c.top, c.bottom};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i].x0, want[i].x0, 1e-6) << "height " << c.height << " outline " << i;
            EXPECT_NEAR(got[i].x1, want[i].x1, 1e-6) << "height " << c.height << " outline " << i;
            EXPECT_NEAR(got[i].y0, want[i].y0, 1e-6) << "height " << c.height << " outline " << i;
            EXPECT_NEAR(got[i].y1, want[i].y1, 1e-6) << "height " << c.height << " outline " << i;
        }
    }
    // The last case in the file: the negative height keeps its sign.
    WriteBoxDxf();
    EXPECT_NE(ReadFile(kBoxDxfFileName).find("\n-3.75000\n"), std::string::npos);
}

TEST_F(BoxDxf, WritesTheSizesOfTheLatestComputationOnly) {
    BoxWidth = 20.0f;  // not yet seen by ComputePanelSizes
    WriteBoxDxf();
    EXPECT_EQ(ReadFile(kBoxDxfFileName),
              ReadFile(std::string(JOINTARA_TEST_DATA) + "/default_boxfile.dxf"));
}

TEST_F(BoxDxf, ASecondExportReplacesTheFirstWhole) {
    WriteBoxDxf();
    const std::string first = ReadFile(kBoxDxfFileName);
    WriteBoxDxf();
    EXPECT_EQ(ReadFile(kBoxDxfFileName), first);

    BoxWidth = 7.0f;
    ComputePanelSizes();
    WriteBoxDxf();
    const std::string third = ReadFile(kBoxDxfFileName);
    EXPECT_NE(third, first);
    EXPECT_EQ(std::count(third.begin(), third.end(), '\n'), 414);  // replaced, not appended
    EXPECT_NE(third.find("\n7.00000\n"), std::string::npos);
    EXPECT_EQ(CountFilesIn(dir_), 1);
}

TEST_F(BoxDxf, AFileOthersCanReadLikeAnyExport) {
    WriteBoxDxf();
    struct stat info;
    ASSERT_EQ(stat(kBoxDxfFileName, &info), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

// Removing the working directory makes creating any file in it fail, even
// for root, who ignores permission bits.
TEST_F(BoxDxf, AnUncreatableFileIsSkippedAndTracedOnlyWithDebug) {
    ASSERT_EQ(rmdir(dir_.c_str()), 0);
    for (int trace : {1, 0}) {
        DebugTrace = trace;
        testing::internal::CaptureStderr();
        WriteBoxDxf();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  trace ? "Problem with DXF output file boxfile.dxf\n" : "");
        EXPECT_FALSE(FileExists(kBoxDxfFileName));
    }
}

// A file size limit makes the write fail part-way, like a full disk would.
TEST_F(BoxDxf, AFailedWriteKeepsTheEarlierFileAndLeavesNoTemporary) {
    WriteBoxDxf();
    const std::string earlier = ReadFile(kBoxDxfFileName);

    BoxWidth = 9.0f;
    ComputePanelSizes();
    DebugTrace = 1;
    std::string message;
    WithFileSizeLimit(1000, [&] {
        testing::internal::CaptureStderr();
        WriteBoxDxf();
        message = testing::internal::GetCapturedStderr();
    });

    EXPECT_EQ(message, "Problem with DXF output file boxfile.dxf\n");
    EXPECT_EQ(ReadFile(kBoxDxfFileName), earlier);
    EXPECT_EQ(CountFilesIn(dir_), 1) << "a temporary file was left behind";
}

}  // namespace
