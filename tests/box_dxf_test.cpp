#include "panel/box_dxf.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "layout/part.h"
#include "state/state.h"
#include "tests/test_support.h"

namespace {

using BoxDxf = InTempDir;

struct Span {
    double x0, x1, y0, y1;
};

// The sheet, then the six panels, as the file holds them.
std::vector<Outline> Outlines() {
    const Layout layout = CurrentPlainLayout();
    std::vector<Outline> outlines = layout.sheets;
    for (const PlacedPart& placed : layout.parts)
        outlines.insert(outlines.end(), placed.part.contours.begin(), placed.part.contours.end());
    return outlines;
}

void ExpectLayout(const std::vector<Span>& expected) {
    const std::vector<Outline> outlines = Outlines();
    ASSERT_EQ(outlines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Span& e = expected[i];
        const Point want[] = {{e.x0, e.y0}, {e.x1, e.y0}, {e.x1, e.y1}, {e.x0, e.y1}};
        ASSERT_EQ(outlines[i].size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(outlines[i][k].x, want[k].x, 1e-6) << "outline " << i + 1;
            EXPECT_NEAR(outlines[i][k].y, want[k].y, 1e-6) << "outline " << i + 1;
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
        const Layout layout = CurrentPlainLayout();
        const auto span = [&](const std::string& name) {
            for (const PlacedPart& placed : layout.parts) {
                if (placed.part.name != name) continue;
                const Outline& o = OuterOutline(placed.part);
                return Span{o[0].x, o[2].x, o[0].y, o[2].y};
            }
            ADD_FAILURE() << "no " << name;
            return Span{};
        };
        const Span got[] = {span("side 2"), span("top"), span("bottom")};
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

// Input held back behind a stall reaches the button before any frame: the
// export holds the inputs as they are, changes none of the program's
// variables and, with Debug on, traces nothing of its own.
TEST_F(BoxDxf, WritesTheInputsAsTheyAreWithoutAFrameInBetween) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"typed width", [] { BoxWidth = 22.0f; }},
        {"radio", [] { DimensionMode = kInside; }},
        {"arrow clicks", [] { Thickness = 0.25f + 3 * 0.02f; }},
        {"sheet", [] { MaterialLength = 30.0f; }},
    };
    for (const Change& c : changes) {
        RestoreStartState();
        c.apply();
        const PanelSizeSet before = CurrentPanelSizes();
        DebugTrace = 1;
        testing::internal::CaptureStderr();
        WriteBoxDxf();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        DebugTrace = 0;
        const std::string written = ReadFile(kBoxDxfFileName);
        const PanelSizeSet after = CurrentPanelSizes();
        EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << c.what << ": sizes changed";

        ComputePanelSizes();  // the frame that had not come yet
        WriteBoxDxf();
        EXPECT_EQ(written, ReadFile(kBoxDxfFileName)) << c.what;
        EXPECT_NE(written, ReadFile(std::string(JOINTARA_TEST_DATA) + "/default_boxfile.dxf"))
            << c.what;
    }
}

TEST_F(BoxDxf, TheTypedWidthReachesTheFileBeforeAnyFrame) {
    BoxWidth = 22.0f;
    WriteBoxDxf();
    const std::string written = ReadFile(kBoxDxfFileName);
    EXPECT_NE(written.find("\n22.00000\n"), std::string::npos);  // front panel, right edge
    EXPECT_NE(written.find("\n44.00000\n"), std::string::npos);  // back panel, right edge
    EXPECT_EQ(FrontWidth, 5.0f);  // the program's sizes wait for the frame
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

// A Boxfile.dxf that is a FIFO or a device node (made here) is written
// into, not replaced by a regular file.
TEST_F(BoxDxf, ABoxfileThatIsNotARegularFileIsWrittenInto) {
    ASSERT_EQ(mkfifo(kBoxDxfFileName, 0644), 0);
    const int reader = open(kBoxDxfFileName, O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteBoxDxf();
    std::string received;
    char buffer[4096];
    ssize_t got;
    while ((got = read(reader, buffer, sizeof buffer)) > 0) received.append(buffer, got);
    close(reader);
    EXPECT_EQ(received, ReadFile(std::string(JOINTARA_TEST_DATA) + "/default_boxfile.dxf"));
    struct stat info;
    ASSERT_EQ(lstat(kBoxDxfFileName, &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    ASSERT_EQ(unlink(kBoxDxfFileName), 0);
    if (mknod(kBoxDxfFileName, S_IFCHR | 0666, makedev(1, 3)) != 0) return;  // needs root
    DebugTrace = 1;
    testing::internal::CaptureStderr();
    WriteBoxDxf();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(lstat(kBoxDxfFileName, &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(CountFilesIn(dir_), 1);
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
