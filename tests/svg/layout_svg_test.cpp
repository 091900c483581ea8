/*
 * Checks the text that WriteLayoutSvg puts on a stream, either the whole document or just its svg
 * element, against literal strings. Most tests go through SvgOf, which lays out the box held in
 * the global inputs, so those must be set, and the panel sizes computed, before it is called. The
 * last test builds its Layout by hand to get several sheets, a hole and an outline that is not a
 * rectangle.
 */
#include "svg/layout_svg.h"

#include <gtest/gtest.h>

#include <string>

#include "state/state.h"
#include "tests/test_support.h"

namespace {

// A null unit leaves the width and height attributes out of the svg element.
std::string SvgOf(const char* unit) {
    const Layout layout = CurrentPlainLayout();
    return Captured([&](FILE* out) { WriteLayoutSvg(out, layout, unit, nullptr); });
}

// Relies on the writer putting the whole svg element on one line; the newline is not part of the
// result. The XML declaration before it does not match "<svg ".
std::string SvgElement(const std::string& svg) {
    const size_t start = svg.find("<svg ");
    return svg.substr(start, svg.find('\n', start) - start);
}

// The view box is in y-down coordinates: from -19.1 less the margin of 1%
// of the larger side (0.191) down to 0 plus the margin.
TEST(SvgWriter, TheStartLayoutAsADocument) {
    RestoreStartState();
    // The bottom panel ends at x 15.1, beyond the 12 wide sheet, so the view box is 15.1 + 2 *
    // 0.191 = 15.482 wide and 19.1 + 0.382 = 19.482 high. Points keep their y-up coordinates, and
    // the scale(1,-1) group turns them over into the negative y range of the view box.
    EXPECT_EQ(SvgOf(nullptr),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
              "viewBox=\"-0.191 -19.291 15.482 19.482\">\n"
              "  <g transform=\"scale(1,-1)\" fill=\"none\" stroke-width=\"0.0382\">\n"
              "    <g id=\"sheet\" stroke=\"#0000ff\">\n"
              "      <path d=\"M0,0 L12,0 L12,12 L0,12 Z\"/>\n"
              "    </g>\n"
              "    <g id=\"panels\" stroke=\"#ff0000\">\n"
              "      <path id=\"front\" d=\"M0,0 L5,0 L5,9.5 L0,9.5 Z\"/>\n"
              "      <path id=\"back\" d=\"M5,0 L10,0 L10,9.5 L5,9.5 Z\"/>\n"
              "      <path id=\"side-1\" d=\"M0,9.6 L3.5,9.6 L3.5,19.1 L0,19.1 Z\"/>\n"
              "      <path id=\"side-2\" d=\"M3.6,9.6 L7.1,9.6 L7.1,19.1 L3.6,19.1 Z\"/>\n"
              "      <path id=\"top\" d=\"M8.6,9.6 L13.6,9.6 L13.6,13.6 L8.6,13.6 Z\"/>\n"
              "      <path id=\"bottom\" d=\"M10.1,0 L15.1,0 L15.1,4 L10.1,4 Z\"/>\n"
              "    </g>\n"
              "  </g>\n"
              "</svg>\n");
}

TEST(SvgWriter, AUnitSetsTheDocumentSizeToTheViewBox) {
    RestoreStartState();
    // The numbers are the same for both units: only the suffix changes, so one unit of the view
    // box is one millimetre or one inch.
    EXPECT_EQ(SvgElement(SvgOf("mm")),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"15.482mm\" "
              "height=\"19.482mm\" viewBox=\"-0.191 -19.291 15.482 19.482\">");
    EXPECT_EQ(SvgElement(SvgOf("in")),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"15.482in\" "
              "height=\"19.482in\" viewBox=\"-0.191 -19.291 15.482 19.482\">");
}

TEST(SvgWriter, TheViewBoxCoversASheetLargerThanThePanels) {
    RestoreStartState();
    BoxWidth = 3;
    BoxHeight = 4;
    BoxDepth = 2;
    MaterialWidth = 24;
    MaterialLength = 48;
    // The panel sizes derive from the box globals, so they are computed again after the change.
    ComputePanelSizes();
    // The sheet's length of 48 runs along x and its width of 24 along y. The margin is 1% of 48,
    // so the box is 48 + 0.96 wide and 24 + 0.96 high, starting at y -24.48.
    EXPECT_EQ(SvgElement(SvgOf(nullptr)),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
              "viewBox=\"-0.48 -24.48 48.96 24.96\">");
}

// Every sheet goes into the sheet group, each part with all its corners into
// the panels group (its holes first, each a subpath of its path), and the
// view box covers the sheets side by side.
TEST(SvgWriter, DrawsEverySheetAndEveryCornerOfAnyOutline) {
    Layout layout;
    layout.sheets = {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{3, 0}, {5, 0}, {5, 1}, {3, 1}}};
    const Outline l_shape = {{0, 0}, {1, 0}, {1, 0.5}, {0.5, 0.5}, {0.5, 1}, {0, 1}};
    const Outline square = {{3, 0}, {4, 0}, {4, 1}, {3, 1}};
    // Runs the opposite way round to the square it is cut from.
    const Outline hole = {{3.25, 0.25}, {3.25, 0.75}, {3.75, 0.75}, {3.75, 0.25}};
    // The space in "side 2" becomes a hyphen in the id, as an XML id may not contain blanks.
    layout.parts = {{{"front", PartRole::kWall, {l_shape}, {}}, 0, false},
                    {{"side 2", PartRole::kWall, {square, hole}, {}}, 1, true}};
    EXPECT_EQ(Captured([&](FILE* out) { WriteLayoutSvg(out, layout, nullptr, nullptr); }),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
              "viewBox=\"-0.05 -1.05 5.1 1.1\">\n"
              "  <g transform=\"scale(1,-1)\" fill=\"none\" stroke-width=\"0.01\">\n"
              "    <g id=\"sheet\" stroke=\"#0000ff\">\n"
              "      <path d=\"M0,0 L2,0 L2,1 L0,1 Z\"/>\n"
              "      <path d=\"M3,0 L5,0 L5,1 L3,1 Z\"/>\n"
              "    </g>\n"
              "    <g id=\"panels\" stroke=\"#ff0000\">\n"
              "      <path id=\"front\" d=\"M0,0 L1,0 L1,0.5 L0.5,0.5 L0.5,1 L0,1 Z\"/>\n"
              "      <path id=\"side-2\" d=\"M3.25,0.25 L3.25,0.75 L3.75,0.75 L3.75,0.25 Z "
              "M3,0 L4,0 L4,1 L3,1 Z\"/>\n"
              "    </g>\n"
              "  </g>\n"
              "</svg>\n");
}

}  // namespace
