#include "layout/assembly_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "layout/assembly_grid.h"
#include "layout/finger_joints.h"
#include "layout/kerf.h"

namespace {

BoxDesign Box(double w, double h, double d, double t, double finger, bool open_top = false) {
    return BoxDesign{w, h, d, t, finger, open_top};
}

// Boxes that assemble: closed and open, square and not, with and without
// a kerf, the smallest and the largest in inches and in mm.
struct BoxCase {
    BoxDesign box;
    double kerf;
};
const BoxCase kBoxCases[] = {
    {Box(5, 10, 4, 0.25, 0.5), 0},
    {Box(5, 10, 4, 0.25, 0.5), 0.01},
    {Box(5.3, 9.7, 4.1, 0.25, 0.5, true), 0.02},
    {Box(2, 2, 2, 0.25, 0.5), 0.1},
    {Box(100, 61, 43.5, 3, 3.1), 0.2},
    {Box(48.1, 48.1, 48.1, 0.05, 0.1), 0.04},
    {Box(0.75, 0.75, 0.75, 0.05, 0.1, true), 0},
    {Box(1200, 600, 600, 1.27, 2), 0.3},
};

// The check of parts of any number against the solid the box's numbers
// give. Placements are written here by hand from the faces of the box:
// where each face's own coordinates (u along its first axis, v along its
// second, from the box's corner) lie, w running into the material from its
// outer face.
Placement FacePlacement(const std::string& name, const BoxDesign& box) {
    const double w = box.width, h = box.height, d = box.depth;
    struct Face {
        const char* name;
        Placement placement;
    };
    const Face faces[] = {
        {"front", {{0, 0, d}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
        {"back", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"side 1", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}},
        {"side 2", {{w, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
        {"top", {{0, h, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
        {"bottom", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
    };
    for (const Face& f : faces)
        if (name == f.name) return f.placement;
    ADD_FAILURE() << "no face " << name;
    return {};
}

// The placement of a part whose own coordinates were turned a quarter
// counter-clockwise (when rotated) and then moved by (ox, oy) onto the sheet:
// the sheet's point is taken back to the part's own, then stood.
Placement OnSheet(const Placement& own, bool rotated, double ox, double oy) {
    Placement p = own;
    for (int k = 0; k < 3; ++k) {
        const double x = own.x[k], y = own.y[k];
        if (rotated) {
            p.origin[k] = own.origin[k] - oy * x + ox * y;
            p.x[k] = -y;
            p.y[k] = x;
        } else {
            p.origin[k] = own.origin[k] - ox * x - oy * y;
        }
    }
    return p;
}

// The generator's panels cut with the kerf and laid side by side, every
// other one turned, each with its placement; change may spoil a panel's
// nominal outline first, leaving its placement as it was.
std::vector<Part> PlacedParts(const BoxDesign& box, double kerf,
                              const std::function<void(Part*)>& change = nullptr) {
    std::vector<Part> panels;
    std::string message;
    EXPECT_TRUE(FingerJointedParts(box, &panels, &message)) << message;
    std::vector<Part> parts;
    double x = 0;
    for (Part& panel : panels) {
        const std::string name = panel.name;
        const bool rotated = name == "back" || name == "side 2" || name == "bottom";
        const Extent face = OutlineExtent(panel.contours[0]);
        const double a = face.x1, b = face.y1;
        // The cut part's lower left corner, at (-kerf / 2, -kerf / 2) of its
        // own, comes to (x, 3).
        const double ox = x + kerf / 2 + (rotated ? b : 0), oy = 3 + kerf / 2;
        if (change) change(&panel);
        Outline cut = KerfCutOutline(panel.contours[0], kerf);
        for (Point& p : cut) p = rotated ? Point{-p.y + ox, p.x + oy} : Point{p.x + ox, p.y + oy};
        parts.push_back(
            {name, PartRole::kWall, {cut}, OnSheet(FacePlacement(name, box), rotated, ox, oy)});
        x += (rotated ? b : a) + kerf + 1;
    }
    return parts;
}

std::string FillProblem(const std::vector<Part>& parts, const BoxDesign& box, double kerf,
                        double tolerance = kAssemblyTolerance) {
    std::string problem;
    const bool ok =
        CheckPartsFillSolid(parts, box.thickness, kerf, BoxShellSolid(box), tolerance, &problem);
    EXPECT_EQ(ok, problem.empty()) << problem;
    return problem;
}

TEST(CheckPartsFillSolid, PassesTheJointedPartsOfManyBoxesAsCutAndAsWritten) {
    for (const BoxCase& c : kBoxCases) {
        const std::vector<Part> parts = PlacedParts(c.box, c.kerf);
        EXPECT_EQ(FillProblem(parts, c.box, c.kerf), "") << c.box.width;
        EXPECT_EQ(FillProblem(AsWritten(parts), c.box, c.kerf, kWrittenTolerance), "")
            << c.box.width;
    }
}

// Moves every corner of part's nominal outline at x = from to x = to.
std::function<void(Part*)> MoveX(const char* part, double from, double to) {
    return [=](Part* p) {
        if (p->name != part) return;
        for (Point& c : p->contours[0])
            if (std::fabs(c.x - from) < 1e-9) c.x = to;
    };
}

// The part of that name, a Part or a HandMade one.
template <typename T>
T* Named(std::vector<T>* parts, const std::string& name) {
    for (T& p : *parts)
        if (p.name == name) return &p;
    ADD_FAILURE() << "no part " << name;
    return &parts->front();
}

TEST(CheckPartsFillSolid, SaysWhereAndHowASpoiledBoxFails) {
    const BoxDesign box = Box(5, 10, 4, 0.25, 0.5);
    using Parts = std::vector<Part>;
    struct Case {
        const char* fault;
        double kerf_cut, kerf_checked;
        std::function<void(Part*)> change;
        std::function<void(Parts*)> after;
        const char* named;
    } cases[] = {
        {"a finger too wide", 0, 0, MoveX("bottom", 0.75, 0.7), nullptr,
         "along the edge of back and bottom, both hold the material from x 0.7 to 0.75 "
         "(at y 0 to 0.25, z 0 to 0.25)"},
        {"a finger too narrow", 0.01, 0.01, MoveX("bottom", 0.75, 0.8), nullptr,
         "along the edge of back and bottom, neither holds the material from x 0.75 to 0.8 "
         "(at y 0 to 0.25, z 0 to 0.25)"},
        {"a finger too long", 0, 0,
         [](Part* p) {
             if (p->name != "top") return;
             for (Point& c : p->contours[0])
                 if (std::fabs(c.y) < 1e-9 && c.x > 0.7 && c.x < 1.3) c.y = -0.1;
         },
         nullptr,
         "top holds material where the box has none, within x 0.75 to 1.25, "
         "y 9.75 to 10, z -0.1 to 0"},
        {"no kerf taken off", 0, 0.01, nullptr, nullptr, "no part holds the material within"},
        {"the kerf put on inward", -0.01, 0.01, nullptr, nullptr,
         "no part holds the material within"},
        {"the kerf not taken off", 0.01, 0, nullptr, nullptr,
         "holds material where the box has none"},
        {"a part missing", 0, 0, nullptr, [](Parts* p) { p->pop_back(); },
         "no part holds the material within x 0 to 5, y 0 to 0.25, z 0 to 4, "
         "beside front, back, side 1 and side 2"},
        {"a part twice", 0.01, 0.01, nullptr, [](Parts* p) { p->push_back(p->front()); },
         "two parts named front both hold the material within x 0 to 5, y 0 to 10, z 3.75 to 4"},
        {"a part turned to face outward", 0, 0, nullptr,
         [](Parts* p) {
             Placement& s = Named(p, "side 1")->placement;
             s.z[0] = -1;
         },
         "side 1 holds material where the box has none, within x -0.25 to 0"},
        {"a part turned a quarter in its plane", 0, 0, nullptr,
         [](Parts* p) {
             // The front, 5 x 10, turned a quarter about its lower left
             // corner (at (0, 3) on the sheet): it lies 10 wide and 5 high,
             // beside the box.
             Placement& f = Named(p, "front")->placement;
             for (int k = 0; k < 3; ++k) {
                 const double x = f.x[k];
                 f.origin[k] += 3 * x + 3 * f.y[k];
                 f.x[k] = f.y[k];
                 f.y[k] = -x;
             }
         },
         "front holds material where the box has none, within x -10 to 0, y 0 to 5, z 3.75 to 4"},
        {"a placement that is not along the axes", 0, 0, nullptr,
         [](Parts* p) { p->front().placement.x[1] = 0.5; },
         "the front's placement is not three unit vectors along different axes of the box"},
        {"a clockwise outline", 0, 0, nullptr,
         [](Parts* p) {
             Outline& o = Named(p, "top")->contours[0];
             std::reverse(o.begin(), o.end());
         },
         "the top's outline is not a clean path: the path runs clockwise"},
        {"a slanted edge", 0, 0, nullptr,
         [](Parts* p) { Named(p, "back")->contours[0][0].x += 0.01; }, "the back's outline"},
        {"a kerf wider than the fingers", 0, 0.6, nullptr, nullptr,
         "the front's outline turns inside out, brought back from the kerf, at its edge from "
         "(1.25, 3) to (1.75, 3): narrower than the kerf"},
        {"a plain rectangle", 0, 0,
         [](Part* p) {
             const Extent e = OutlineExtent(p->contours[0]);
             if (p->name == "side 1") p->contours[0] = RectangleOutline(0, 0, e.x1, e.y1);
         },
         nullptr,
         "along the edge of back and side 1, both hold the material from y 0 to 0.75 "
         "(at x 0 to 0.25, z 0 to 0.25)"},
    };
    for (const Case& c : cases) {
        Parts parts = PlacedParts(box, c.kerf_cut, c.change);
        if (c.after) c.after(&parts);
        const std::string problem = FillProblem(parts, box, c.kerf_checked);
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.fault << ": " << problem;
    }
}

// Puts the corners of with in place of the corner of part's nominal
// outline at at.
std::function<void(Part*)> Replace(const char* part, Point at, const Outline& with) {
    return [=](Part* p) {
        if (p->name != part) return;
        Outline& o = p->contours[0];
        for (size_t i = 0; i < o.size(); ++i)
            if (o[i].x == at.x && o[i].y == at.y) {
                o.erase(o.begin() + i);
                o.insert(o.begin() + i, with.begin(), with.end());
                return;
            }
        ADD_FAILURE() << "no corner there";
    };
}

// Faults of a corner cube, of an open top, and one larger than the file's
// rounding, each in a box of its own: the parts are cut for one design and
// checked against another's solid, as cut or as the files hold them.
TEST(CheckPartsFillSolid, FindsASpoiledCornerOrOpenTopAndAFaultAsWritten) {
    const BoxDesign cube = Box(2, 2, 2, 0.25, 0.5);
    const BoxDesign closed = Box(5, 10, 4, 0.25, 0.5);
    const BoxDesign open = Box(5, 10, 4, 0.25, 0.5, true);
    // Fingers that the five decimals of the files do not hold exactly.
    const BoxDesign odd = {7.3, 5.13, 3.77, 0.3, 0.61, false};
    using Parts = std::vector<Part>;
    const auto without_top = [](Parts* p) {
        p->erase(std::find_if(p->begin(), p->end(), [](const Part& q) { return q.name == "top"; }));
    };
    struct Case {
        const char* fault;
        BoxDesign cut, checked;
        double kerf;
        bool written;
        std::function<void(Part*)> change;
        std::function<void(Parts*)> after;
        const char* named;
    } cases[] = {
        // Side 1 takes the front's corner square at the bottom: its outline
        // ran from (1.75, 0) up to (1.75, 0.75).
        {"a corner cube held twice", cube, cube, 0, false,
         Replace("side 1", {1.75, 0}, {{2, 0}, {2, 0.25}, {1.75, 0.25}}), nullptr,
         "along the edge of front and side 1, both hold the material from y 0 to 0.25 "
         "(at x 0 to 0.25, z 1.75 to 2)"},
        {"a corner cube held by none", cube, cube, 0, false,
         Replace("back", {0, 0}, {{0, 0.25}, {0.25, 0.25}, {0.25, 0}}), nullptr,
         "along the edge of back and side 1, neither holds the material from y 0 to 0.25 "
         "(at x 0 to 0.25, z 0 to 0.25)"},
        {"a top on an open box", closed, open, 0, false, nullptr, nullptr,
         "top holds material where the box has none, within x 0.25 to 4.75, y 9.75 to 10, "
         "z 0.25 to 3.75"},
        {"an open box's walls jointed along the top", closed, open, 0, false, nullptr, without_top,
         "no part holds the material within x 0.75 to 1.25, y 9.75 to 10, z 0 to 0.25, "
         "beside back"},
        {"a finger 0.001 too long, as written", odd, odd, 0.013, true,
         [](Part* p) {
             if (p->name != "top") return;
             for (Point& c : p->contours[0])
                 if (std::fabs(c.y) < 1e-9 && c.x > 1 && c.x < 1.8) c.y = -1e-3;
         },
         nullptr,
         "top holds material where the box has none, within x 1.04444 to 1.78889, "
         "y 4.83 to 5.13, z -0.001 to 0"},
    };
    for (const Case& c : cases) {
        Parts parts = PlacedParts(c.cut, c.kerf, c.change);
        if (c.after) c.after(&parts);
        const std::string problem =
            c.written ? FillProblem(AsWritten(parts), c.checked, c.kerf, kWrittenTolerance)
                      : FillProblem(parts, c.checked, c.kerf);
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.fault << ": " << problem;
    }
}

}  // namespace

namespace {

// A hand-made box of butt-jointed plain panels, 6 x 4 x 5 in material 0.5
// thick, with a divider across the width at x = 2.5 whose tab goes through
// a slot in the bottom: the intended solid is the shell and the divider's
// slab. Each part is drawn in its own face's coordinates, cut with the kerf
// and laid on the sheet one beside the other.
struct HandMade {
    std::string name;
    Placement own;
    std::vector<Outline> contours;  // as drawn: outline counter-clockwise, holes clockwise
};

Outline Rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<HandMade> DividedBox() {
    const Outline wall = Rectangle(0, 0, 6, 4);
    const Outline side = Rectangle(0.5, 0, 4.5, 4);
    const Outline floor = Rectangle(0.5, 0.5, 5.5, 4.5);
    const Outline slot = {{2.5, 2}, {2.5, 3}, {3, 3}, {3, 2}};
    const Outline divider = {{0.5, 0.5}, {2, 0.5},   {2, 0},     {3, 0},
                             {3, 0.5},   {4.5, 0.5}, {4.5, 3.5}, {0.5, 3.5}};
    return {
        {"front", {{0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {wall}},
        {"back", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {wall}},
        {"side 1", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {side}},
        {"side 2", {{6, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}, {side}},
        {"top", {{0, 4, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {floor}},
        {"bottom", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {floor, slot}},
        {"divider x 1", {{2.5, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {divider}},
    };
}

const BoxDesign kDividedBox = {6, 4, 5, 0.5, 1, false};

Solid DividedBoxSolid() {
    Solid solid = BoxShellSolid(kDividedBox);
    AddToSolid(&solid, Block{{2.5, 0.5, 0.5}, {3, 3.5, 4.5}});
    return solid;
}

std::vector<Part> OnTheSheet(const std::vector<HandMade>& made, double kerf) {
    std::vector<Part> parts;
    double x = 0;
    for (const HandMade& m : made) {
        Part part = {m.name, PartRole::kWall, {}, OnSheet(m.own, false, x, 0)};
        for (const Outline& contour : m.contours) {
            part.contours.push_back(KerfCutOutline(contour, kerf));
            for (Point& p : part.contours.back()) p.x += x;
        }
        parts.push_back(part);
        x += OutlineExtent(m.contours[0]).x1 + 1;
    }
    return parts;
}

std::string DividedProblem(const std::vector<Part>& parts, double kerf,
                           const Solid& solid = DividedBoxSolid()) {
    std::string problem;
    const bool ok = CheckPartsFillSolid(parts, 0.5, kerf, solid, kAssemblyTolerance, &problem);
    EXPECT_EQ(ok, problem.empty()) << problem;
    return problem;
}

TEST(CheckPartsFillSolid, FillsAHandMadeBoxWithASlottedBottomAndAKeyedDivider) {
    for (double kerf : {0.0, 0.02, 0.3}) {
        EXPECT_EQ(DividedProblem(OnTheSheet(DividedBox(), kerf), kerf), "") << kerf;
        EXPECT_EQ(DividedProblem(AsWritten(OnTheSheet(DividedBox(), kerf)), kerf), "") << kerf;
    }
    // The same parts in a box whose solid has no divider.
    EXPECT_EQ(DividedProblem(OnTheSheet(DividedBox(), 0), 0, BoxShellSolid(kDividedBox)),
              "divider x 1 holds material where the box has none, within x 2.5 to 3, "
              "y 0.5 to 3.5, z 0.5 to 4.5");
}

TEST(CheckPartsFillSolid, FindsASpoiledSlotOrTab) {
    using Made = std::vector<HandMade>;
    const auto shift_slot = [](double dz) {
        return [=](Made* m) {
            for (Point& p : ::Named(m, "bottom")->contours[1]) p.y += dz;
        };
    };
    struct Case {
        const char* fault;
        std::function<void(Made*)> change;
        const char* named;
    } cases[] = {
        {"a slot moved", shift_slot(0.25),
         "along the edge of bottom and divider x 1, both hold the material from z 2 to 2.25 "
         "(at x 2.5 to 3, y 0 to 0.5)"},
        {"a tab too long",
         [](Made* m) {
             for (Point& p : ::Named(m, "divider x 1")->contours[0])
                 if (p.y == 0) p.y = -0.2;
         },
         "divider x 1 holds material where the box has none, within x 2.5 to 3, y -0.2 to 0, "
         "z 2 to 3"},
        {"a slot counter-clockwise",
         [](Made* m) {
             Outline& slot = ::Named(m, "bottom")->contours[1];
             std::reverse(slot.begin(), slot.end());
         },
         "hole 1 of the bottom runs counter-clockwise, as only an outline does"},
        {"a slot outside its outline", shift_slot(2.4),
         "the bottom, brought back from the kerf, turns inside out at x 2.5 to 3, y 0 to 0.5, "
         "z 4.5 to 5"},
        {"the divider missing", [](Made* m) { m->pop_back(); },
         "no part holds the material within x 2.5 to 3, y 0 to 3.5, z 0.5 to 4.5, beside "
         "front, back, top and bottom"},
    };
    for (const Case& c : cases) {
        Made made = DividedBox();
        c.change(&made);
        const std::string problem = DividedProblem(OnTheSheet(made, 0.02), 0.02);
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.fault << ": " << problem;
    }
}

// Held at most once, parts with play pass where they leave the solid
// partly empty, and the empty volume is measured; material held twice or
// outside the solid still fails, and says where.
TEST(CheckPartsFillSolid, AtMostOnceForgivesPlayButNotOverlapOrOverhang) {
    using Made = std::vector<HandMade>;
    // Moves the corners of the divider's tab (2 to 3 along z, 0.5 deep
    // into the bottom) at u = from to u = to.
    const auto tab_side = [](double from, double to) {
        return [=](Made* m) {
            for (Point& p : ::Named(m, "divider x 1")->contours[0])
                if (p.x == from) p.x = to;
        };
    };
    struct Case {
        const char* fault;
        std::function<void(Made*)> change;
        double empty;       // the volume left empty, when held at most once
        const char* named;  // what is said otherwise
    } cases[] = {
        {"as made", nullptr, 0, nullptr},
        // The tab 0.1 narrower in its slot: 0.1 x 0.5 x 0.5 of the bottom's slot empty.
        {"a tab with play", tab_side(3, 2.9), 0.025, nullptr},
        {"a tab with play at both ends",
         [&](Made* m) {
             tab_side(3, 2.95)(m);
             tab_side(2, 2.05)(m);
         },
         0.025, nullptr},
        {"the divider missing", [](Made* m) { m->pop_back(); }, 0.5 * 3 * 4 + 0.5 * 0.5 * 1,
         nullptr},
        {"a tab too wide", tab_side(3, 3.1), 0,
         "along the edge of bottom and divider x 1, both hold the material from z 3 to 3.1"},
        {"a tab too long",
         [](Made* m) {
             for (Point& p : ::Named(m, "divider x 1")->contours[0])
                 if (p.y == 0) p.y = -0.2;
         },
         0,
         "divider x 1 holds material where the box has none, within x 2.5 to 3, y -0.2 to 0, "
         "z 2 to 3"},
        {"a part twice", [](Made* m) { m->push_back(m->front()); }, 0,
         "two parts named front both hold the material within x 0 to 6, y 0 to 4, z 4.5 to 5"},
    };
    for (const Case& c : cases) {
        Made made = DividedBox();
        if (c.change) c.change(&made);
        for (double kerf : {0.0, 0.02}) {
            std::string problem;
            double empty = -1;
            const bool held =
                CheckPartsFillSolid(AsWritten(OnTheSheet(made, kerf)), 0.5, kerf, DividedBoxSolid(),
                                    kWrittenTolerance, &problem, FillRule::kAtMostOnce, &empty);
            EXPECT_EQ(held, c.named == nullptr) << c.fault << ": " << problem;
            if (held) {
                EXPECT_NEAR(empty, c.empty, 1e-9) << c.fault;
            } else {
                EXPECT_NE(problem.find(c.named), std::string::npos) << c.fault << problem;
            }
        }
    }
}

}  // namespace

namespace {

// Boxes drawn at random over the inputs' ranges, in inches and in mm: every
// one that can be divided fills its solid, as cut and as written.
TEST(CheckPartsFillSolid, PassesRandomBoxesOverTheRanges) {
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
        std::vector<Part> nominal;
        std::string message;
        if (!FingerJointedParts(box, &nominal, &message)) continue;  // an edge too short
        ++checked;
        const std::vector<Part> parts = PlacedParts(box, kerf);
        EXPECT_EQ(FillProblem(parts, box, kerf), "") << w << " " << h << " " << d << " " << t;
        EXPECT_EQ(FillProblem(AsWritten(parts), box, kerf, kWrittenTolerance), "");
    }
    EXPECT_GT(checked, 300);
}

}  // namespace

namespace {

TEST(SnapToLines, MergesValuesCloserThanTheToleranceAndChainsOfThem) {
    struct Case {
        std::vector<double> values;
        std::vector<uint32_t> line;
        std::vector<double> lines;
    } cases[] = {
        {{}, {}, {}},
        {{2, 1, 2}, {1, 0, 1}, {1, 2}},
        // 1e-3 apart, within the tolerance of 1.5e-3; a chain of them is one.
        {{0.001, 0, 0.002, 1}, {0, 0, 0, 1}, {0.001, 1}},
        {{-0.25, 0, -0.25}, {0, 1, 0}, {-0.25, 0}},
        {{5, 5.002}, {0, 1}, {5, 5.002}},
    };
    for (const Case& c : cases) {
        std::vector<double> lines;
        EXPECT_EQ(SnapToLines(c.values, 1.5e-3, &lines), c.line);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(lines[i], c.lines[i], 1e-12);
    }
}

// Enough values for the radix sort, in clusters narrower than the
// tolerance that straddle its steps: the same lines as sorting and cutting
// at every gap wider than the tolerance.
TEST(SnapToLines, SortsManyValuesByStepsAsASortWould) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> where(-50, 1200), jitter(0, 0.9e-5);
    std::vector<double> values;
    for (int cluster = 0; cluster < 700; ++cluster) {
        const double at = where(random);
        for (int i = 0; i < 4; ++i) values.push_back(at + jitter(random));
    }
    std::vector<double> lines;
    const std::vector<uint32_t> line = SnapToLines(values, 1e-5, &lines);
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> firsts = {sorted[0]};
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] - sorted[i - 1] > 1e-5) firsts.push_back(sorted[i]);
    ASSERT_EQ(lines.size(), firsts.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t want =
            std::upper_bound(firsts.begin(), firsts.end(), values[i]) - firsts.begin() - 1;
        ASSERT_EQ(line[i], want) << values[i];
        EXPECT_NEAR(lines[line[i]], values[i], 1e-5);
    }
}

double Volume(const Solid& solid) {
    double v = 0;
    for (const Block& b : solid)
        v += (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]) * (b.hi[2] - b.lo[2]);
    return v;
}

bool Apart(const Solid& solid) {
    for (size_t i = 0; i < solid.size(); ++i)
        for (size_t j = i + 1; j < solid.size(); ++j) {
            bool overlap = true;
            for (int k = 0; k < 3; ++k)
                overlap =
                    overlap && solid[i].lo[k] < solid[j].hi[k] && solid[j].lo[k] < solid[i].hi[k];
            if (overlap) return false;
        }
    return true;
}

TEST(IntendedSolid, IsTheWallsOfTheBoxInBlocksThatDoNotOverlap) {
    const double outside = 6 * 4 * 5;
    struct Case {
        const char* name;
        Solid solid;
        double volume;
    } cases[] = {
        {"closed box", BoxShellSolid({6, 4, 5, 0.5, 1, false}), outside - 5 * 3 * 4},
        {"open box", BoxShellSolid({6, 4, 5, 0.5, 1, true}), outside - 5 * 3.5 * 4},
        {"rim, open above and below",
         HollowBox({{0, 0, 0}, {6, 4, 5}}, 0.5, kOpenTop | OpenFace(1, false)),
         outside - 5 * 4 * 4},
        {"a plate thinner than twice the walls", HollowBox({{0, 0, 0}, {6, 0.8, 5}}, 0.5, 0),
         6 * 0.8 * 5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Volume(c.solid), c.volume, 1e-9) << c.name;
        EXPECT_TRUE(Apart(c.solid)) << c.name;
    }
}

TEST(IntendedSolid, CountsWhatDividersShareWithEachOtherAndTheWallsOnce) {
    Solid solid = BoxShellSolid({6, 4, 5, 0.5, 1, false});
    const double shell = Volume(solid);
    // Two dividers crossing at x 2.5 to 3, z 2 to 2.5; the first one reaches
    // into the bottom and the top through its slots.
    AddToSolid(&solid, {{2.5, 0, 0.5}, {3, 4, 4.5}});
    AddToSolid(&solid, {{0.5, 0.5, 2}, {5.5, 3.5, 2.5}});
    AddToSolid(&solid, {{0.5, 0.5, 2}, {5.5, 3.5, 2.5}});
    EXPECT_NEAR(Volume(solid), shell + 0.5 * 3 * 4 + 5 * 3 * 0.5 - 0.5 * 3 * 0.5, 1e-9);
    EXPECT_TRUE(Apart(solid));
}

}  // namespace
