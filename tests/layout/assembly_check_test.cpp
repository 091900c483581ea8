#include "layout/assembly_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "layout/kerf.h"
#include "layout/rows_layout.h"

namespace {

BoxDesign Box(double w, double h, double d, double t, double finger, bool open_top = false) {
    return BoxDesign{w, h, d, t, finger, open_top};
}

// The parts cut with the kerf and set side by side along x, every other
// one turned a quarter, as a packer might; change may spoil a part first.
Layout LaidOut(const BoxDesign& box, double kerf,
               const std::function<void(Part*)>& change = nullptr) {
    std::vector<Part> parts;
    std::string message;
    EXPECT_TRUE(FingerJointedParts(box, &parts, &message)) << message;
    Layout layout;
    double x = 0;
    for (Part& part : parts) {
        if (change) change(&part);
        const bool turned = layout.parts.size() % 2 == 1;
        PlacedPart placed = {part, 0, turned};
        Outline& outline = placed.part.contours.front();
        outline = KerfCutOutline(outline, kerf);
        if (placed.rotated)
            for (Point& p : outline) p = {-p.y, p.x};
        const Extent e = OutlineExtent(outline);
        for (Point& p : outline) p = {p.x - e.x0 + x, p.y - e.y0 + 3};
        x += e.x1 - e.x0 + 1;
        layout.parts.push_back(placed);
    }
    layout.sheets.push_back({{0, 0}, {x, 0}, {x, 100}, {0, 100}});
    return layout;
}

std::string Problem(const BoxDesign& box, double kerf, const Layout& layout,
                    double tolerance = kAssemblyTolerance) {
    std::string problem;
    const bool ok = CheckAssembly(box, kerf, layout, tolerance, &problem);
    EXPECT_EQ(ok, problem.empty()) << problem;
    return problem;
}

TEST(CheckAssembly, PassesTheJointedPanelsOfManyBoxes) {
    struct Case {
        BoxDesign box;
        double kerf;
    } cases[] = {
        {Box(5, 10, 4, 0.25, 0.5), 0},
        {Box(5, 10, 4, 0.25, 0.5), 0.01},
        {Box(5.3, 9.7, 4.1, 0.25, 0.5, true), 0.02},
        {Box(2, 2, 2, 0.25, 0.5), 0.1},
        {Box(100, 61, 43.5, 3, 3.1), 0.2},
        {Box(48.1, 48.1, 48.1, 0.05, 0.1), 0.04},
        {Box(0.75, 0.75, 0.75, 0.05, 0.1, true), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Problem(c.box, c.kerf, LaidOut(c.box, c.kerf)), "") << c.box.width;
}

TEST(CheckAssembly, FindsEachFault) {
    const BoxDesign box = Box(5, 10, 4, 0.25, 0.5);
    // Moves every corner of the outline at x = from to x = to.
    const auto move_x = [](const char* part, double from, double to) {
        return [=](Part* p) {
            if (p->name != part) return;
            for (Point& c : p->contours.front())
                if (std::fabs(c.x - from) < 1e-9) c.x = to;
        };
    };
    struct Case {
        const char* fault;
        double kerf_cut, kerf_checked;
        std::function<void(Part*)> change;
        std::function<void(Layout*)> after;
        const char* named;
    } cases[] = {
        {"a finger too wide", 0, 0, move_x("bottom", 0.75, 0.7), nullptr,
         "front and bottom, both hold the material from 0.7 to 0.75"},
        {"a finger too narrow", 0, 0, move_x("bottom", 0.75, 0.8), nullptr,
         "neither holds the material from 0.75 to 0.8"},
        {"no kerf applied", 0, 0.01, nullptr, nullptr, "the front is cut 5 x 10, not 5.01 x 10.01"},
        {"kerf applied inward", -0.01, 0.01, nullptr, nullptr, "the front is cut 4.99 x 9.99"},
        {"a part missing", 0, 0, nullptr, [](Layout* l) { l->parts.pop_back(); },
         "the layout has no bottom"},
        {"a part twice", 0, 0, nullptr, [](Layout* l) { l->parts[1].part.name = "front"; },
         "the layout holds the front twice"},
        {"a plain rectangle", 0, 0,
         [](Part* p) {
             const Extent e = OutlineExtent(p->contours.front());
             if (p->name == "side 1") p->contours.front() = RectangleOutline(0, 0, e.x1, e.y1);
         },
         nullptr, "side 1, both hold the material"},
        {"a clockwise path", 0, 0,
         [](Part* p) {
             Outline& o = p->contours.front();
             if (p->name == "top") std::reverse(o.begin(), o.end());
         },
         nullptr, "the top's cut path is not clean: the path runs clockwise"},
    };
    for (const Case& c : cases) {
        Layout layout = LaidOut(box, c.kerf_cut, c.change);
        if (c.after) c.after(&layout);
        const std::string problem = Problem(box, c.kerf_checked, layout);
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.fault << ": " << problem;
    }
}

// Puts the corners of with in place of the corner of part's outline at at.
std::function<void(Part*)> Replace(const char* part, Point at, const Outline& with) {
    return [=](Part* p) {
        if (p->name != part) return;
        Outline& o = p->contours.front();
        for (size_t i = 0; i < o.size(); ++i)
            if (o[i].x == at.x && o[i].y == at.y) {
                o.erase(o.begin() + i);
                o.insert(o.begin() + i, with.begin(), with.end());
                return;
            }
        ADD_FAILURE() << "no corner there";
    };
}

TEST(CheckAssembly, FindsACornerOwnedTwiceOrNotAtAll) {
    const BoxDesign box = Box(2, 2, 2, 0.25, 0.5);
    // Side 1 takes the front's corner square at the bottom: its outline ran
    // from (1.75, 0) up to (1.75, 0.75).
    std::string problem = Problem(
        box, 0, LaidOut(box, 0, Replace("side 1", {1.75, 0}, {{2, 0}, {2, 0.25}, {1.75, 0.25}})));
    EXPECT_NE(problem.find("the corner at (0, 0, 2) belongs to 2 faces"), std::string::npos)
        << problem;
    // The back gives up its corner square at the origin.
    problem = Problem(
        box, 0, LaidOut(box, 0, Replace("back", {0, 0}, {{0, 0.25}, {0.25, 0.25}, {0.25, 0}})));
    EXPECT_NE(problem.find("the corner at (0, 0, 0) belongs to 0 faces"), std::string::npos)
        << problem;
}

TEST(CheckAssembly, WantsTheOpenTopsWallsStraightAndNoTop) {
    const BoxDesign open = Box(5, 10, 4, 0.25, 0.5, true);
    const BoxDesign closed = Box(5, 10, 4, 0.25, 0.5);
    EXPECT_NE(Problem(open, 0, LaidOut(closed, 0)).find("holds a top, but the box is open"),
              std::string::npos);
    Layout walls = LaidOut(closed, 0);
    walls.parts.erase(std::find_if(walls.parts.begin(), walls.parts.end(),
                                   [](const PlacedPart& p) { return p.part.name == "top"; }));
    EXPECT_NE(Problem(open, 0, walls).find("neither holds the material"), std::string::npos);
}

}  // namespace

namespace {

// Rounded to the five decimals the files hold, the outlines of every box
// still pass, and a fault larger than the rounding still fails.
TEST(CheckAssembly, ReadsTheOutlinesAsWritten) {
    const BoxDesign box = {7.3, 5.13, 3.77, 0.3, 0.61, false};
    const double kerf = 0.013;
    Layout layout = LaidOut(box, kerf);
    const Layout written = AsWritten(layout);
    for (const PlacedPart& part : written.parts)
        for (const Point& p : part.part.contours.front()) {
            EXPECT_NEAR(p.x * 1e5, std::round(p.x * 1e5), 1e-6);
            EXPECT_NEAR(p.y * 1e5, std::round(p.y * 1e5), 1e-6);
        }
    EXPECT_EQ(Problem(box, kerf, written, kWrittenTolerance), "");
    Outline& top = layout.parts[4].part.contours.front();
    ASSERT_EQ(layout.parts[4].part.name, "top");
    top[3].y += 1e-3;
    top[4].y += 1e-3;
    EXPECT_NE(Problem(box, kerf, AsWritten(layout), kWrittenTolerance), "");
}

}  // namespace

namespace {

// Boxes drawn at random over the inputs' ranges, in inches and in mm: every
// one that can be divided assembles, as cut and as written.
TEST(CheckAssembly, PassesRandomBoxesOverTheRanges) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const double scale = i % 2 ? 25.4 : 1;  // mm: the inch ranges converted
        const double t = (0.05 + unit(random) * 0.95) * scale;
        const auto size = [&] { return 2 * t + (0.25 + unit(random) * 47.75) * scale; };
        const double w = size(), h = size(), d = size();
        const double finger = t * (0.6 + unit(random) * 2.4);
        const double kerf = unit(random) * 0.9 * std::min(finger, t);
        const BoxDesign box = {w, h, d, t, finger, unit(random) < 0.3};
        std::vector<Part> parts;
        std::string message;
        if (!FingerJointedParts(box, &parts, &message)) continue;  // an edge too short
        ++checked;
        const Layout layout = LaidOut(box, kerf);
        EXPECT_EQ(Problem(box, kerf, layout), "") << w << " " << h << " " << d << " " << t;
        EXPECT_EQ(Problem(box, kerf, AsWritten(layout), kWrittenTolerance), "");
    }
    EXPECT_GT(checked, 300);
}

}  // namespace
