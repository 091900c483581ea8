/*
 * Checks the text that WriteJsonReport prints, by capturing its stream into a string and comparing
 * it whole or searching it for fragments. The writer draws on the options for the inputs, on a
 * Layout for the parts, on the report computed from that layout for the figures, and on an
 * optional JointReport. The tests share one hand-made layout that does not follow from the
 * options, so the inputs in the expected text need not agree with the parts. Spacing and member
 * order are part of what is compared.
 */
#include "cli/report_json.h"

#include <gtest/gtest.h>

#include <string>

#include "design/layout_report.h"
#include "layout/rows_layout.h"
#include "tests/cli/parse_command.h"
#include "tests/test_support.h"

namespace {

// Two sheets side by side; the back, turned, overlaps the front and sticks
// out of the first sheet; the top lies alone on the second.
Layout SmallLayout() {
    Layout layout;
    // Each sheet is 10 by 8, and the second starts at x = 11. Parts are reported relative to their
    // own sheet, so top, drawn from x = 12, comes out at x = 1.
    layout.sheets = {RectangleOutline(0, 0, 10, 8), RectangleOutline(11, 0, 21, 8)};
    const auto placed = [](const char* name, int sheet, bool turned, const Outline& outline,
                           const Placement& placement) {
        return PlacedPart{{name, PartRole::kWall, {outline}, placement}, sheet, turned};
    };
    // Front covers 12 and back 21, together 33 of the sheet's 80, hence the expected 41.25
    // percent. They share x 4 to 5 and y 2 to 4, the only overlap, and back ends at 11, 1 past the
    // sheet's right edge. Moving one corner changes several expected figures.
    layout.parts = {placed("front", 0, false, RectangleOutline(1, 1, 5, 4),
                           {{-1, -1, 4}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}),
                    placed("back", 0, true, RectangleOutline(4, 2, 11, 5),
                           {{-2, 11, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}}),
                    placed("top", 1, false, RectangleOutline(12, 0.5, 14.25, 2),
                           {{-12, 3, -0.5}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}})};
    return layout;
}

TEST(JsonReport, TheWholeDocument) {
    // The inputs echo these options and not the layout: sheet_width stays at the start value 12
    // although the sheets drawn are 10 wide. No unit is chosen, so unit is null.
    ExportOptions options = DefaultOptions(nullptr);
    options.layout = kLayoutPack;
    options.gap = 0.5f;
    options.rotate = false;
    const Layout layout = SmallLayout();
    const std::string json = Captured([&](FILE* out) {
        // Without a JointReport the document ends at area_bound, with no assembly member. The
        // parts still carry placements, because the layout is pack.
        WriteJsonReport(out, options, layout, ComputeLayoutReport(layout), nullptr);
    });
    // Cut lengths are perimeters: 14 and 20 make 34 on the first sheet, and top's 7.5 brings the
    // total to 41.5. The overlap is not taken off.
    EXPECT_EQ(
        json,
        "{\n"
        "  \"inputs\": {\"unit\": null, \"dimensions\": \"outside\", \"width\": 5, "
        "\"height\": 10, \"depth\": 4, \"thickness\": 0.25, \"sheet_width\": 12, "
        "\"sheet_length\": 12, \"layout\": \"pack\", \"gap\": 0.5, \"rotate\": false, "
        "\"joints\": \"none\"},\n"
        "  \"parts\": [\n"
        "    {\"name\": \"front\", \"sheet\": 0, \"x\": 1, \"y\": 1, \"rotated\": false, "
        "\"width\": 4, \"height\": 3, \"placement\": {\"origin\": [-1, -1, 4], "
        "\"x\": [1, 0, 0], \"y\": [0, 1, 0], \"z\": [0, 0, -1]}, "
        "\"nominal\": {\"width\": 4, \"height\": 3}, \"cut\": {\"width\": 4, \"height\": 3}},\n"
        "    {\"name\": \"back\", \"sheet\": 0, \"x\": 4, \"y\": 2, \"rotated\": true, "
        "\"width\": 7, \"height\": 3, \"placement\": {\"origin\": [-2, 11, 0], "
        "\"x\": [0, -1, 0], \"y\": [1, 0, 0], \"z\": [0, 0, 1]}, "
        "\"nominal\": {\"width\": 7, \"height\": 3}, \"cut\": {\"width\": 7, \"height\": 3}},\n"
        "    {\"name\": \"top\", \"sheet\": 1, \"x\": 1, \"y\": 0.5, \"rotated\": false, "
        "\"width\": 2.25, \"height\": 1.5, \"placement\": {\"origin\": [-12, 3, -0.5], "
        "\"x\": [1, 0, 0], \"y\": [0, 0, 1], \"z\": [0, -1, 0]}, "
        "\"nominal\": {\"width\": 2.25, \"height\": 1.5}, "
        "\"cut\": {\"width\": 2.25, \"height\": 1.5}}\n"
        "  ],\n"
        "  \"sheets\": [\n"
        "    {\"x\": 0, \"y\": 0, \"width\": 10, \"height\": 8, \"parts\": 2, "
        "\"part_area\": 33, \"use_percent\": 41.25, \"cut_length\": 34},\n"
        "    {\"x\": 11, \"y\": 0, \"width\": 10, \"height\": 8, \"parts\": 1, "
        "\"part_area\": 3.375, \"use_percent\": 4.21875, \"cut_length\": 7.5}\n"
        "  ],\n"
        "  \"fit\": {\"fits\": false, \"protrusions\": [\n"
        "      {\"part\": \"back\", \"left\": 0, \"right\": 1, \"below\": 0, \"above\": 0}\n"
        "    ]},\n"
        "  \"overlaps\": [\n"
        "    {\"first\": \"front\", \"second\": \"back\", \"x0\": 4, \"y0\": 2, \"x1\": 5, "
        "\"y1\": 4}\n"
        "  ],\n"
        "  \"cut_length\": 41.5,\n"
        "  \"sheets_used\": 2,\n"
        "  \"area_bound\": 1\n"
        "}\n");
}

// The inputs as given, however many digits they take; a finger width not
// given is derived, in the file's five decimals.
TEST(JsonReport, InputsReadBackAsTheValuesGiven) {
    ExportOptions options;
    std::string message;
    ASSERT_EQ(ParseCommand({"--units", "mm", "--joints", "finger", "--finger", "12.333333333333334",
                            "--kerf", "1e-320", "--sheet-width", "304.8"},
                           &options, &message),
              kParseOk)
        << message;
    JointReport joints;
    joints.box = {5, 10, 4, 0.25, options.joints.finger, false};
    joints.kerf = 1e-320;
    const Layout layout = SmallLayout();
    // The captures are by reference, so each call prints options and joints as they stand at that
    // moment. The second half of the test changes both and relies on this.
    const auto json = [&]() {
        return Captured([&](FILE* out) {
            WriteJsonReport(out, options, layout, ComputeLayoutReport(layout), &joints);
        });
    };
    // The sheet width is a float, which holds 304.8 only as about 304.79999, so the report has to
    // pick the shortest digits that read back as that float.
    EXPECT_NE(json().find("\"sheet_width\": 304.8, "), std::string::npos) << json();
    // The finger is a double that needs 17 digits, and 1e-320 would come out as 0 in any usual
    // fixed number of decimals.
    EXPECT_NE(json().find("\"finger\": 12.333333333333334, \"kerf\": 1e-320, "), std::string::npos)
        << json();
    // ParseCommand starts again from the defaults, so the first command's millimetres and finger
    // are gone and the finger now counts as not given.
    ASSERT_EQ(ParseCommand({"--joints", "finger", "--kerf", "1e-320", "--thickness", "0.1"},
                           &options, &message),
              kParseOk)
        << message;
    joints.box.finger = 2.0 * options.thickness;  // 0.2000000029802322
    EXPECT_NE(json().find("\"finger\": 0.2, "), std::string::npos) << json();
}

// Jointed or packed, each part says where it stands in the box; the plain
// rows keep the report they always had.
TEST(JsonReport, AJointedBoxAddsItsInputsItsPlacementsAndTheCheck) {
    ExportOptions options;
    std::string message;
    ASSERT_EQ(
        ParseCommand({"--joints", "finger", "--kerf", "0.01", "--open-top"}, &options, &message),
        kParseOk)
        << message;
    JointReport joints;
    joints.box = {5, 10, 4, 0.25, 0.5, true};
    joints.kerf = 0.01;
    // The edge runs from 0.25 to 9.75, which is 9.5 long and makes 19 divisions of 0.5. Of these
    // values the report prints the two names, the divisions and the width.
    joints.edges = {{"front", "side 1", 1, 0.25, 9.75, 19, 0.5, {0, 0, 4}}};
    const Layout layout = SmallLayout();
    const std::string json = Captured([&](FILE* out) {
        WriteJsonReport(out, options, layout, ComputeLayoutReport(layout), &joints);
    });
    // The finger of 0.5 was not on the command line and comes from joints.box. Rotate is false
    // although the options start with it on, since rows never turn a part.
    EXPECT_NE(json.find("\"layout\": \"rows\", \"gap\": 0.1, \"rotate\": false, \"joints\": "
                        "\"finger\", \"finger\": 0.5, \"kerf\": 0.01, \"open_top\": true, "
                        "\"dogbone\": 0, \"clearance\": 0, \"lid\": \"none\"}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"height\": 3, \"placement\": {\"origin\": [-1, -1, 4], "),
              std::string::npos)
        << json;
    ExportOptions rows;
    ASSERT_EQ(ParseCommand({}, &rows, &message), kParseOk) << message;
    const std::string plain = Captured([&](FILE* out) {
        WriteJsonReport(out, rows, layout, ComputeLayoutReport(layout), nullptr);
    });
    EXPECT_EQ(plain.find("placement"), std::string::npos) << plain;
    // The closing braces are part of the fragment, so it also proves that assembly is the last
    // member of the document.
    EXPECT_NE(json.find("  \"assembly\": {\"ok\": true, \"problem\": null, \"edges\": [\n"
                        "      {\"first\": \"front\", \"second\": \"side 1\", \"divisions\": 19, "
                        "\"width\": 0.5}\n"
                        "    ]}\n}\n"),
              std::string::npos)
        << json;
}

}  // namespace
