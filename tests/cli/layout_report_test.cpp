/*
 * Checks the figures ComputeLayoutReport takes from a layout, and the text WriteLayoutReport makes
 * of them. Layouts come from two sources: ReportOf sets the program's inputs and lets it place the
 * six panels, while Placed and Rectangles build layouts by hand for situations the box itself does
 * not give. The panel sizes in the text are not part of the report but are read from the program's
 * variables, so a test that checks them has to set the inputs and compute the sizes first. Jointed
 * boxes add a JointReport, which brings the edges, the kerf and the assembly check into the text.
 */
#include <gtest/gtest.h>

#include "cli/report_text.h"
#include "state/state.h"
#include "tests/test_support.h"

namespace {

// Starts from the start state so that inputs left by an earlier test cannot leak in, then sets the
// seven that matter. The sheet's width comes before its length.
LayoutReport ReportOf(int mode, float width, float height, float depth, float thickness,
                      float sheet_width, float sheet_length) {
    RestoreStartState();
    DimensionMode = mode;
    BoxWidth = width;
    BoxHeight = height;
    BoxDepth = depth;
    Thickness = thickness;
    // The width is the sheet's size along y and the length along x, so 24 and 48 are reported as a
    // sheet of 48 x 24.
    MaterialWidth = sheet_width;
    MaterialLength = sheet_length;
    // Brings the panel variables up to date with the inputs, since LatestSizes reads them when the
    // text is written.
    ComputePanelSizes();
    return ComputeLayoutReport(CurrentPlainLayout());
}

// The sizes as of the last ComputePanelSizes, whichever layout is being reported.
ReportedPanelSizes LatestSizes() {
    return {FrontWidth, FrontHeight, SideWidth, SideHeight, TopWidth, TopDepth};
}

// Without joints the text is that of the plain box, and without a unit the lengths stand bare. A
// unit is only appended; no number is converted.
std::string Text(const LayoutReport& r, const char* unit, const JointReport* joints = nullptr) {
    return Captured([&](FILE* out) { WriteLayoutReport(out, r, LatestSizes(), joints, unit); });
}

// A part of the given contours on a sheet, unturned.
PlacedPart Placed(const std::string& name, int sheet, const std::vector<Outline>& contours) {
    // The first contour is the part's outline and further ones are holes. The sheet is an index
    // into the layout's sheets, counted from 0, though the text counts from 1.
    return {{name, PartRole::kWall, contours, {}}, sheet, false};
}

// In the order in which the plain layout places its parts.
const char* const kBoxParts[] = {"front", "back", "side 1", "side 2", "top", "bottom"};

// One sheet, and the six parts as given rectangles.
Layout Rectangles(const Outline& sheet, const std::vector<Outline>& parts) {
    // Names are taken from kBoxParts by position, so there can be at most six parts.
    Layout layout;
    layout.sheets.push_back(sheet);
    for (size_t p = 0; p < parts.size(); ++p)
        layout.parts.push_back(Placed(kBoxParts[p], 0, {parts[p]}));
    return layout;
}

void ExpectExtent(const Extent& e, double x0, double x1, double y0, double y1) {
    // The coordinates are sums that start from float inputs, so they are compared with a small
    // allowance.
    EXPECT_NEAR(e.x0, x0, 1e-6);
    EXPECT_NEAR(e.x1, x1, 1e-6);
    EXPECT_NEAR(e.y0, y0, 1e-6);
    EXPECT_NEAR(e.y1, y1, 1e-6);
}

TEST(LayoutReport, TheStartBoxDoesNotFitItsSheet) {
    const LayoutReport r = ReportOf(kOutside, 5, 10, 4, 0.25f, 12, 12);
    // The upper row starts 0.1 above the front's 9.5, at 9.6, and its sides end at 19.1. The
    // bottom panel starts 0.1 right of the back's edge at 10, and ends at 15.1.
    ExpectExtent(r.panels, 0, 15.1, 0, 19.1);
    ASSERT_EQ(r.sheets.size(), 1u);
    ExpectExtent(r.sheets[0], 0, 12, 0, 12);
    // Each distance is measured past the sheet's edge at 12: the sides reach 19.1, so 7.1; the top
    // ends at 13.6 both ways, so 1.6 and 1.6; the bottom ends at 15.1, so 3.1. Front and back lie
    // inside and are not listed.
    struct {
        const char* part;
        double left, right, below, above;
    } expected[] = {{"side 1", 0, 0, 0, 7.1},
                    {"side 2", 0, 0, 0, 7.1},
                    {"top", 0, 1.6, 0, 1.6},
                    {"bottom", 0, 3.1, 0, 0}};
    // Stops here on a different count, because the loop indexes the list.
    ASSERT_EQ(r.protrusions.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const SheetProtrusion& p = r.protrusions[i];
        EXPECT_EQ(p.part, expected[i].part);
        EXPECT_NEAR(p.left, expected[i].left, 1e-6) << p.part;
        EXPECT_NEAR(p.right, expected[i].right, 1e-6) << p.part;
        EXPECT_NEAR(p.below, expected[i].below, 1e-6) << p.part;
        EXPECT_NEAR(p.above, expected[i].above, 1e-6) << p.part;
    }
    EXPECT_TRUE(r.overlaps.empty()) << "front and back only share an edge";
    // Two of each: 2 * (5 + 9.5), 2 * (3.5 + 9.5) and 2 * (5 + 4), twice.
    EXPECT_NEAR(r.cut_length, 146, 1e-9);
}

TEST(LayoutReport, ASmallBoxFitsALargeSheet) {
    const LayoutReport r = ReportOf(kOutside, 3, 4, 2, 0.25f, 24, 48);
    // Two fronts of 3, the gap of 0.1 and a bottom of 3 make 9.1 across; two rows of 3.5 with the
    // gap make 7.1 up.
    ExpectExtent(r.panels, 0, 9.1, 0, 7.1);
    EXPECT_TRUE(r.protrusions.empty());
    EXPECT_TRUE(r.overlaps.empty());
    EXPECT_NEAR(r.cut_length, 2 * 2 * (3 + 3.5) + 2 * 2 * (1.5 + 3.5) + 2 * 2 * (3 + 2), 1e-9);
}

// A sheet exactly as large as the layout fits it, although 4.7f lies just
// below the 4.7 the layout's double sums reach.
TEST(LayoutReport, ALayoutOnTheSheetsEdgeFits) {
    const double edge = 4.7f;
    // Guards the premise: the float must lie below the double, or the case would no longer test
    // the allowance at the edge.
    ASSERT_LT(edge, 4.7);
    std::vector<Outline> parts;
    for (int i = 0; i < 6; ++i) {
        // Squares of 0.5 set 0.7 apart, so there is room between them and only their top edges
        // come close to the sheet's limit.
        const double x0 = i * 0.7;
        parts.push_back({{x0, 4.2}, {x0 + 0.5, 4.2}, {x0 + 0.5, 4.7}, {x0, 4.7}});
    }
    const LayoutReport r =
        ComputeLayoutReport(Rectangles({{0, 0}, {edge, 0}, {edge, edge}, {0, edge}}, parts));
    EXPECT_TRUE(r.protrusions.empty());
    EXPECT_NEAR(r.cut_length, 6 * 2.0, 1e-9);
}

TEST(LayoutReport, PanelsPastTheLowerEdgesStickOutToo) {
    std::vector<Outline> parts;
    for (int i = 0; i < 6; ++i) {
        const double x0 = i + 1;
        parts.push_back({{x0, 1}, {x0 + 0.5, 1}, {x0 + 0.5, 2}, {x0, 2}});
    }
    // Its upper right corner is (1, 1), exactly the lower left corner of the first panel, which
    // must not count as an overlap.
    parts[1] = {{-0.5, -0.25}, {1, -0.25}, {1, 1}, {-0.5, 1}};  // the back
    const LayoutReport r =
        ComputeLayoutReport(Rectangles({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, parts));
    ASSERT_EQ(r.protrusions.size(), 1u);
    EXPECT_EQ(r.protrusions[0].part, "back");
    EXPECT_DOUBLE_EQ(r.protrusions[0].left, 0.5);
    EXPECT_DOUBLE_EQ(r.protrusions[0].below, 0.25);
    // Exactly zero, not merely small: an edge that lies within the sheet contributes nothing.
    EXPECT_EQ(r.protrusions[0].right, 0);
    EXPECT_EQ(r.protrusions[0].above, 0);
    EXPECT_TRUE(r.overlaps.empty()) << "it only touches a corner of the first panel";
}

TEST(LayoutReport, FindsOverlapsAndNotTouchingOutlines) {
    // The shared rectangle runs from the larger of the two lower bounds to the smaller of the two
    // upper ones. In the first case side 2 spans x 9.6 to 19.1 and the top 14.6 to 19.6, which
    // leaves 14.6 to 19.1.
    struct {
        float width, height, depth;
        const char *first, *second;
        double x0, x1, y0, y1;
    } cases[] = {
        // Sides wider than the front: the top panel runs into the second side.
        {5, 20, 10, "side 2", "top", 14.6, 19.1, 19.6, 29.6},
        // Top deeper than the lower row: the bottom panel reaches the top panel.
        {10, 2, 6, "top", "bottom", 20.1, 25.6, 1.6, 6},
    };
    for (const auto& c : cases) {
        const LayoutReport r = ReportOf(kOutside, c.width, c.height, c.depth, 0.25f, 24, 48);
        // The loop's cases each have a single overlap; a further one, such as a touching pair
        // counted by mistake, would fail here.
        ASSERT_EQ(r.overlaps.size(), 1u) << "height " << c.height;
        EXPECT_EQ(r.overlaps[0].first, c.first);
        EXPECT_EQ(r.overlaps[0].second, c.second);
        ExpectExtent(r.overlaps[0].shared, c.x0, c.x1, c.y0, c.y1);
    }
    // Sides exactly as wide as the front: the top panel touches the second side.
    EXPECT_TRUE(ReportOf(kOutside, 5, 10, 5.5f, 0.25f, 24, 48).overlaps.empty());
}

TEST(LayoutReport, TextOfTheStartBox) {
    // The panels cover 2 x 47.5 + 2 x 33.25 + 2 x 20 = 201.5 on a sheet of 144. That is 139.93056
    // %, which rounds up to a bound of 2 sheets although the layout has only one.
    const LayoutReport r = ReportOf(kOutside, 5, 10, 4, 0.25f, 12, 12);
    EXPECT_EQ(
        Text(r, nullptr),
        "Panel sizes:\n"
        "  front and back  5 x 9.5\n"
        "  sides           3.5 x 9.5\n"
        "  top and bottom  5 x 4\n"
        "Layout extent: 15.1 x 19.1 (x 0 to 15.1, y 0 to 19.1)\n"
        "Sheet: 12 x 12 (x 0 to 12, y 0 to 12)\n"
        "Area bound: 2 sheets (the area inside the parts' cut paths over a sheet's, rounded up)\n"
        "Sheet use (the area inside the parts' cut paths over the sheet's, and their cut "
        "length):\n"
        "  sheet 1: 6 parts, 139.93056 %, cut length 146\n"
        "Sheet fit: does not fit, 4 of 6 panels stick out\n"
        "  side 1: 7.1 past the top edge\n"
        "  side 2: 7.1 past the top edge\n"
        "  top: 1.6 past the right edge, 1.6 past the top edge\n"
        "  bottom: 3.1 past the right edge\n"
        "Overlapping outlines: none\n"
        "Total cut length: 146 (the six panel outlines)\n"
        "Part sizes (as placed: as designed, then the box of the cut path with the kerf):\n"
        "  front: 5 x 9.5, cut 5 x 9.5\n"
        "  back: 5 x 9.5, cut 5 x 9.5\n"
        "  side 1: 3.5 x 9.5, cut 3.5 x 9.5\n"
        "  side 2: 3.5 x 9.5, cut 3.5 x 9.5\n"
        "  top: 5 x 4, cut 5 x 4\n"
        "  bottom: 5 x 4, cut 5 x 4\n");
}

TEST(LayoutReport, TextOfAFittingBoxWithAnOverlapInMillimetres) {
    // From the inside the front is 10 + 0.5 = 10.5 wide and the top 6 + 0.5 = 6.5 deep. The
    // panels' areas add up to 186 of 1152, or 16.14583 %; the overlap is counted for both parts.
    // The sheet fit and the overlaps are separate findings, so a layout can fit its sheet and
    // still have panels that collide.
    const LayoutReport r = ReportOf(kInside, 10, 1.5f, 6, 0.25f, 24, 48);
    EXPECT_EQ(
        Text(r, "mm"),
        "Panel sizes:\n"
        "  front and back  10.5 x 1.5 mm\n"
        "  sides           6 x 1.5 mm\n"
        "  top and bottom  10.5 x 6.5 mm\n"
        "Layout extent: 31.6 x 8.1 mm (x 0 to 31.6, y 0 to 8.1)\n"
        "Sheet: 48 x 24 mm (x 0 to 48, y 0 to 24)\n"
        "Area bound: 1 sheet (the area inside the parts' cut paths over a sheet's, rounded up)\n"
        "Sheet use (the area inside the parts' cut paths over the sheet's, and their cut "
        "length):\n"
        "  sheet 1: 6 parts, 16.14583 %, cut length 146 mm\n"
        "Sheet fit: fits, every panel lies within the sheet\n"
        "Overlapping outlines:\n"
        "  top and bottom: 6 x 4.9 mm (x 21.1 to 27.1, y 1.6 to 6.5)\n"
        "Total cut length: 146 mm (the six panel outlines)\n"
        "Part sizes (as placed: as designed, then the box of the cut path with the kerf):\n"
        "  front: 10.5 x 1.5 mm, cut 10.5 x 1.5 mm\n"
        "  back: 10.5 x 1.5 mm, cut 10.5 x 1.5 mm\n"
        "  side 1: 6 x 1.5 mm, cut 6 x 1.5 mm\n"
        "  side 2: 6 x 1.5 mm, cut 6 x 1.5 mm\n"
        "  top: 10.5 x 6.5 mm, cut 10.5 x 6.5 mm\n"
        "  bottom: 10.5 x 6.5 mm, cut 10.5 x 6.5 mm\n");
}

// Inputs read as given; where the outlines lie keeps the file's decimals.
TEST(LayoutReport, TheSheetAndTheKerfReadAsGiven) {
    // The float nearest 304.8 lies slightly below it. The size is printed as the short decimal
    // that was given, while the coordinates show five decimals of the stored value, 304.79999.
    const std::string text = Text(ReportOf(kOutside, 5, 10, 4, 0.25f, 304.8f, 304.8f), "mm");
    EXPECT_NE(text.find("Sheet: 304.8 x 304.8 mm (x 0 to 304.79999, y 0 to 304.79999)\n"),
              std::string::npos)
        << text;
    JointReport joints;
    joints.box = BoxDesign{5, 10, 4, 0.25, 0.5, false};
    // Smaller than the smallest normal double; printing with a fixed number of decimals would turn
    // it into 0.
    joints.kerf = 1e-320;
    std::string message;
    // Fills in the edges from the box, which has to be set before this call.
    ASSERT_TRUE(DivideBoxEdges(joints.box, &joints.edges, &message));
    const std::string jointed = Text(ReportOf(kOutside, 5, 10, 4, 0.25f, 12, 12), "in", &joints);
    EXPECT_NE(jointed.find("Kerf: 1e-320 in, each cut path"), std::string::npos) << jointed;
}

TEST(LayoutReport, SeveralSheetsEachWithItsOwnParts) {
    // The sheets lie side by side in one coordinate system, the second starting at x 3, and each
    // part is held only against the sheet it names.
    Layout layout;
    layout.sheets = {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{3, 0}, {5, 0}, {5, 2}, {3, 2}}};
    // The back lies on the second sheet, over the first sheet's front only
    // as the sheets' own coordinates go; the top sticks out of the second.
    layout.parts = {Placed("front", 0, {{{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}}}),
                    Placed("back", 1, {{{3.5, 0.5}, {4.5, 0.5}, {4.5, 1.5}, {3.5, 1.5}}}),
                    Placed("top", 1, {{{4.6, 0.5}, {5.5, 0.5}, {5.5, 1}, {4.6, 1}}})};
    const LayoutReport r = ComputeLayoutReport(layout);
    ASSERT_EQ(r.protrusions.size(), 1u);
    EXPECT_EQ(r.protrusions[0].part, "top");
    // The top ends at 5.5 and its own sheet at 5.
    EXPECT_NEAR(r.protrusions[0].right, 0.5, 1e-12);
    EXPECT_TRUE(r.overlaps.empty());
    const std::string text = Text(r, nullptr);
    // Their 2.45 would fit one sheet by area, though not by shape.
    EXPECT_EQ(r.area_bound, 1);
    // With more than one sheet the single "Sheet:" line becomes a count followed by one line for
    // each.
    EXPECT_NE(text.find("Sheets: 2\n  sheet 1: 2 x 2 (x 0 to 2, y 0 to 2)\n"
                        "  sheet 2: 2 x 2 (x 3 to 5, y 0 to 2)\n"
                        "Area bound: 1 sheet ("),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("does not fit, 1 of 3 panels stick out\n  top: 0.5 past the right edge"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("(the three panel outlines)"), std::string::npos) << text;
}

// A hole is cut too; the sheet fit and the overlaps go by the outline.
TEST(LayoutReport, CutsEveryContourAndPlacesByTheOutline) {
    Layout layout;
    layout.sheets = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    // The hole runs the opposite way round from the outline.
    layout.parts = {
        Placed("divider", 0,
               {{{1, 1}, {5, 1}, {5, 3}, {1, 3}}, {{2, 1.5}, {2, 2.5}, {3, 2.5}, {3, 1.5}}}),
        Placed("lid", 0, {{{4, 2}, {9, 2}, {9, 4}, {4, 4}}})};
    const LayoutReport r = ComputeLayoutReport(layout);
    // The divider's outline is 2 x (4 + 2) = 12, its hole of 1 x 1 adds 4, and the lid is 2 x (5 +
    // 2) = 14.
    EXPECT_NEAR(r.cut_length, 12 + 4 + 14, 1e-12);
    ASSERT_EQ(r.overlaps.size(), 1u);
    EXPECT_EQ(r.overlaps[0].first, "divider");
    EXPECT_EQ(r.overlaps[0].second, "lid");
    ExpectExtent(r.overlaps[0].shared, 4, 5, 2, 3);
}

// Each sheet's use is the material its parts keep, holes taken out, over
// the sheet's area; its cut length is its own parts' contours.
TEST(LayoutReport, EachSheetsUseAndCutLength) {
    Layout layout;
    layout.sheets = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{11, 0}, {21, 0}, {21, 10}, {11, 10}}};
    // The parts of the first sheet are not next to each other in the list, so the sums must go by
    // each part's sheet and not by runs of neighbours.
    layout.parts = {
        Placed("bottom", 0, {{{1, 1}, {5, 1}, {5, 5}, {1, 5}}, {{2, 2}, {2, 3}, {3, 3}, {3, 2}}}),
        Placed("front", 1, {{{12, 1}, {14, 1}, {14, 4}, {12, 4}}}),
        Placed("back", 0, {{{6, 1}, {8, 1}, {8, 4}, {6, 4}}})};
    const LayoutReport r = ComputeLayoutReport(layout);
    ASSERT_EQ(r.sheet_use.size(), 2u);
    EXPECT_EQ(r.sheet_use[0].parts, 2);
    // The bottom's 4 x 4 less its hole of 1, plus the back's 2 x 3: 21 of the sheet's 100, hence a
    // use of 0.21.
    EXPECT_NEAR(r.sheet_use[0].part_area, 16 - 1 + 6, 1e-12);
    EXPECT_NEAR(r.sheet_use[0].use, 0.21, 1e-12);
    EXPECT_NEAR(r.sheet_use[0].cut_length, 16 + 4 + 10, 1e-12);
    EXPECT_EQ(r.sheet_use[1].parts, 1);
    EXPECT_NEAR(r.sheet_use[1].use, 0.06, 1e-12);
    EXPECT_NEAR(r.sheet_use[1].cut_length, 10, 1e-12);
    // The sheets' cut lengths together must give the total, with no contour left out or counted
    // twice.
    EXPECT_NEAR(r.sheet_use[0].cut_length + r.sheet_use[1].cut_length, r.cut_length, 1e-12);
}

// Each part's box as placed, as designed and as cut: the cut path runs half
// a kerf outside the part. The text gives both, and each sheet's use.
TEST(LayoutReport, EachPartsSizeAsDesignedAndAsCutAndEachSheetsUse) {
    Layout layout;
    layout.sheets = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{11, 0}, {21, 0}, {21, 10}, {11, 10}}};
    layout.parts = {
        Placed("front", 0, {{{0.95, 0.95}, {5.05, 0.95}, {5.05, 3.05}, {0.95, 3.05}}}),
        Placed("top", 1, {{{11.95, 0.95}, {13.05, 0.95}, {13.05, 1.55}, {11.95, 1.55}}}),
        Placed("back", 1, {{{14, 1}, {15, 1}, {15, 2}, {14, 2}}})};
    // The contours are taken as cut paths that already include the kerf, so the designed size is
    // the path's box less one whole kerf, half from each side: 1.1 - 0.1 = 1 and 0.6 - 0.1 = 0.5
    // for the top.
    const LayoutReport r = ComputeLayoutReport(layout, 0.1);
    ASSERT_EQ(r.part_sizes.size(), 3u);
    EXPECT_EQ(r.part_sizes[1].part, "top");
    EXPECT_NEAR(r.part_sizes[1].nominal_width, 1, 1e-12);
    EXPECT_NEAR(r.part_sizes[1].nominal_height, 0.5, 1e-12);
    EXPECT_NEAR(r.part_sizes[1].cut_width, 1.1, 1e-12);
    EXPECT_NEAR(r.part_sizes[1].cut_height, 0.6, 1e-12);
    const std::string text = Text(r, "in");
    // The front's path covers 4.1 x 2.1 = 8.61 of 100. On the second sheet 1.1 x 0.6 + 1 x 1 =
    // 1.66, with cut lengths of 3.4 and 4.
    EXPECT_NE(text.find("):\n  sheet 1: 1 part, 8.61 %, cut length 12.4 in\n"
                        "  sheet 2: 2 parts, 1.66 %, cut length 7.4 in\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("):\n  front: 4 x 2 in, cut 4.1 x 2.1 in\n  top: 1 x 0.5 in, cut 1.1 x "
                        "0.6 in\n  back: 0.9 x 0.9 in, cut 1 x 1 in\n"),
              std::string::npos)
        << text;
    // Of a job's sheets, those that hold none of these parts go unsaid.
    layout.sheets.push_back({{22, 0}, {32, 0}, {32, 10}, {22, 10}});
    // Moves the empty sheet into the middle and the used one to the end. The parts' indices have
    // to follow, or they would be held against the empty sheet.
    std::swap(layout.sheets[1], layout.sheets[2]);
    for (PlacedPart& p : layout.parts) p.sheet = p.sheet == 1 ? 2 : p.sheet;
    const std::string sparse = Text(ComputeLayoutReport(layout, 0.1), "in");
    // The used sheets keep their numbers from the job, so the text goes from sheet 1 to sheet 3.
    EXPECT_NE(sparse.find("):\n  sheet 1: 1 part, 8.61 %, cut length 12.4 in\n"
                          "  sheet 3: 2 parts, 1.66 %, cut length 7.4 in\n"),
              std::string::npos)
        << sparse;
    // Without a kerf the part is cut as designed.
    EXPECT_NEAR(ComputeLayoutReport(layout).part_sizes[2].nominal_width, 1, 1e-12);
}

TEST(LayoutReport, AJointedBoxListsItsEdgesAndTheCheck) {
    JointReport joints;
    // The same measures as the start box, with fingers of 0.5 and an open top.
    joints.box = BoxDesign{5, 10, 4, 0.25, 0.5, true};
    joints.kerf = 0.01;
    std::string message;
    ASSERT_TRUE(DivideBoxEdges(joints.box, &joints.edges, &message));
    // The text takes its panel sizes from the program's variables, so they must be those of the
    // box described in the joints.
    RestoreStartState();
    const std::string text = Text(ComputeLayoutReport(CurrentPlainLayout()), "in", &joints);
    // Each edge's fingers are split between its two parts: 19 as 10 and 9, 7 as 4 and 3. An edge
    // that would meet the missing top is still listed, as having no joint.
    for (const char* line : {
             "Panel sizes (outer faces, before the kerf):\n",
             "  top and bottom  5 x 4 in (no top: the box is open)\n",
             "  front and side 1:  19 of 0.5 in (10 on front, 9 on side 1)\n",
             "  front and top:     no joint, the top is open\n",
             "  side 2 and bottom: 7 of 0.5 in (4 on side 2, 3 on bottom)\n",
             "Kerf: 0.01 in, each cut path half of it outside the part\n",
             "Assembly check: passed;",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The check says what it proved: which solids the parts fill, and how.
    const struct {
        DividerSet dividers;
        LidStyle lid;
        double clearance, dogbone;
        // The piece of the sentence that these settings bring about: dividers and a lid are named
        // among the solids, a clearance turns "exactly once" into "at most once" with the volume
        // left empty, and a dogbone adds the reliefs.
        const char* says;
    } checks[] = {
        {{},
         LidStyle::kNone,
         0,
         0,
         "the parts fill its walls exactly once, no point held twice or left empty and none "
         "outside them, every contour a clean path\n"},
        {{{2}, {}, 9.75}, LidStyle::kNone, 0, 0, "the parts fill its walls and dividers exactly "},
        {{}, LidStyle::kFlat, 0, 0, "the parts fill its walls and lid exactly once"},
        {{{}, {2}, 9.75},
         LidStyle::kCap,
         0.01,
         0,
         "the parts hold its walls, dividers and lid at most once, nothing outside them, and "
         "leave 0.5 in^3 empty, the joints' play; cut without the clearance they fill them "
         "exactly once\n"},
        {{},
         LidStyle::kNone,
         0,
         0.1,
         "every contour a clean path; the reliefs are the tool's discs at the corners it cannot "
         "reach, and nowhere else\n"},
    };
    for (const auto& c : checks) {
        // A copy for each row, so that the settings of one row do not reach the next.
        JointReport check = joints;
        check.box.dividers = c.dividers;
        check.lid.style = c.lid;
        check.clearance = c.clearance;
        check.dogbone = c.dogbone;
        // Set for every row, though only the one with a clearance expects the volume in its text.
        check.empty = 0.5;
        const std::string said = Text(ComputeLayoutReport(CurrentPlainLayout()), "in", &check);
        const size_t line = said.find(
            "\nAssembly check: passed; stood where their placements put them, the kerf taken "
            "off, ");
        // Searched from the start of the check's line, so that the same words earlier in the text
        // cannot satisfy it. If that line is absent this fails too, and the next expectation tells
        // the two failures apart.
        EXPECT_NE(said.find(c.says, line), std::string::npos) << said;
        EXPECT_NE(line, std::string::npos) << said;
    }
    // A problem put here turns the verdict to FAILED and is quoted as it stands; the reports above
    // left it unset and read as passed.
    joints.check_problem = "the corner at (0, 0, 0) belongs to 2 faces";
    EXPECT_NE(Text(ComputeLayoutReport(CurrentPlainLayout()), nullptr, &joints)
                  .find("Assembly check: FAILED: the corner at (0, 0, 0) belongs to 2 faces\n"),
              std::string::npos);
}

}  // namespace
