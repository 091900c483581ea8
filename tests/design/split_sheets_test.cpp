// A file per sheet: the names of the files, and each sheet moved to the
// origin with its parts standing where they stood in the box.
#include "design/split_sheets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SplitSheets, EachSheetsFileIsNamedAfterTheOutput) {
    const struct {
        const char* output;
        int number;
        const char* file;
    } cases[] = {
        {"box.dxf", 1, "box-1.dxf"},
        {"out/box.svg", 12, "out/box-12.svg"},
        {"box", 3, "box-3"},
        {"a.b.dxf", 2, "a.b-2.dxf"},
        {"dir.d/box", 1, "dir.d/box-1"},
        {".hidden", 1, ".hidden-1"},
        {"dir/.box.dxf", 4, "dir/.box-4.dxf"},
    };
    for (const auto& c : cases) EXPECT_EQ(SheetFileName(c.output, c.number), c.file) << c.output;
}

// Where a part's point lies in the box.
Point BoxPoint(const Placement& p, Point q, int axis_a, int axis_b) {
    const auto at = [&](int k) { return p.origin[k] + q.x * p.x[k] + q.y * p.y[k]; };
    return {at(axis_a), at(axis_b)};
}

TEST(SplitSheets, EverySheetGoesToTheOriginWithItsPartsStandingWhereTheyStood) {
    Layout layout;
    for (double x0 : {0.0, 13.2, 26.4})
        layout.sheets.push_back({{x0, 0}, {x0 + 12, 0}, {x0 + 12, 10}, {x0, 10}});
    // A part on each sheet but the first, drawn where the packer put it; its
    // placement stands its points on the face z = 4 of a box.
    for (int sheet : {1, 2}) {
        const double x0 = 13.2 * sheet + 1, y0 = 2;
        Part part;
        part.name = "part " + std::to_string(sheet);
        part.contours = {{{x0, y0}, {x0 + 5, y0}, {x0 + 5, y0 + 3}, {x0, y0 + 3}}};
        part.relieved = {
            {{{x0, y0}, {x0 + 5, y0}, {x0 + 5, y0 + 3}, {x0, y0 + 3}}, {0, 0.5, 0, 0}}};
        part.placement = {{-x0, -y0, 4}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
        layout.parts.push_back({part, sheet, false});
    }
    const Layout moved = SheetsAtOrigin(layout);
    for (const Outline& sheet : moved.sheets) {
        const Extent e = OutlineExtent(sheet);
        EXPECT_EQ(e.x0, 0);
        EXPECT_EQ(e.y0, 0);
        EXPECT_NEAR(e.x1, 12, 1e-12);
    }
    for (size_t i = 0; i < layout.parts.size(); ++i) {
        const Part& before = layout.parts[i].part;
        const Part& after = moved.parts[i].part;
        EXPECT_EQ(moved.parts[i].sheet, layout.parts[i].sheet);
        const Extent e = OutlineExtent(after.contours[0]);
        EXPECT_NEAR(e.x0, 1, 1e-12);
        EXPECT_NEAR(e.y0, 2, 1e-12);
        for (size_t k = 0; k < 4; ++k) {
            const Point was = BoxPoint(before.placement, before.contours[0][k], 0, 1);
            const Point is = BoxPoint(after.placement, after.contours[0][k], 0, 1);
            EXPECT_NEAR(is.x, was.x, 1e-12);
            EXPECT_NEAR(is.y, was.y, 1e-12);
            EXPECT_NEAR(after.relieved[0].corners[k].x, after.contours[0][k].x, 1e-12);
        }
        EXPECT_EQ(after.relieved[0].bulges, before.relieved[0].bulges);
    }
    // Sheet 2 alone, as the first sheet of a layout of its own.
    const Layout second = SheetLayout(moved, 2);
    ASSERT_EQ(second.parts.size(), 1u);
    EXPECT_EQ(second.parts[0].part.name, "part 2");
    EXPECT_EQ(second.parts[0].sheet, 0);
    EXPECT_EQ(second.sheets.size(), 1u);
    EXPECT_TRUE(SheetLayout(moved, 0).parts.empty());
}

}  // namespace
