/*
 * Checks the solids and cut lines the preview builds for a box by measuring them a second way.
 * Small helpers make outlines, stand them on named box faces as parts and pass them to the
 * builder. The triangles and line segments that come back are then judged by enclosed volume,
 * summed area vectors and point tests worked out here rather than by stored output. The later
 * tests use a fixture, because they write the global inputs and view settings from which the
 * solids key is read; that key leads to the parts, and the parts to the solids.
 */
#include "preview/solid_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "design/option_table.h"
#include "preview/cut_lines.h"
#include "preview/outline_triangles.h"
#include "preview/part_surfaces.h"
#include "preview/solid_view.h"
#include "state/state.h"
#include "tests/handmade_fingers.h"
#include "tests/test_support.h"

namespace {

// Width, height and depth, in that order. Several expectations below spell these numbers out, such
// as 5 * 10 * 4, and rely on a wall of 0.25, so changing a value here means changing those too.
const double kSize[3] = {5, 10, 4};
const double kT = 0.25;
const SolidBox kStartBox = {{5, 10, 4}, kT, 0};

// ---- Shapes -----------------------------------------------------------------

double Area(const Outline& o) {
    // The absolute value lets an outline wound either way count with the same area, which the
    // cases with reversed outlines and holes depend on.
    return std::fabs(TwiceSignedArea(o) / 2);
}

Outline Reversed(Outline o) {
    std::reverse(o.begin(), o.end());
    return o;
}

// Counter-clockwise as long as u0 < u1 and v0 < v1; callers that want a clockwise hole wrap it in
// Reversed.
Outline Rectangle(double u0, double v0, double u1, double v1) {
    return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

// A comb: a bar along the bottom with teeth standing up from it, like the
// fingers along one edge.
Outline Comb(int teeth, double width, double bar, double tooth) {
    // Starts with the bar's lower edge and right side, then adds the teeth from right to left so
    // that the outline stays counter-clockwise. An outline has 4 + 4 * teeth corners: Comb(1, 1,
    // 1, 1) is a bar 2 wide and 1 high with one tooth from x = 0.5 to 1.5, which makes 8 corners
    // and an area of 3.
    Outline o = {{0, 0}, {2 * teeth * width, 0}, {2 * teeth * width, bar}};
    for (int i = teeth - 1; i >= 0; --i) {
        const double x0 = 2 * i * width + width / 2, x1 = x0 + width;
        o.push_back({x1, bar});
        o.push_back({x1, bar + tooth});
        o.push_back({x0, bar + tooth});
        o.push_back({x0, bar});
    }
    o.push_back({0, bar});
    return o;
}

// A hole not square to the axes, clockwise.
Outline Octagon(double cu, double cv, double r) {
    Outline o;
    // Counting i down makes the angle fall from corner to corner, which is what winds the octagon
    // clockwise.
    for (int i = 8; i > 0; --i)
        o.push_back({cu + r * std::cos(i * M_PI / 4), cv + r * std::sin(i * M_PI / 4)});
    return o;
}

// Even-odd rule: counts the edges crossed by a ray running from q towards larger x. The index j
// trails i by one and starts at the last corner, so the closing edge is included. Comparing both
// ends with the same strict > counts a corner at q's height once, and skips level edges, which
// would otherwise divide by zero.
bool InsideOutline(const Outline& o, Point q) {
    bool in = false;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if ((o[i].y > q.y) != (o[j].y > q.y) &&
            q.x < o[j].x + (q.y - o[j].y) * (o[i].x - o[j].x) / (o[i].y - o[j].y))
            in = !in;
    return in;
}

// Flips once for each contour around the point, so a point in a hole, inside both the outline and
// the hole, comes out as outside. The winding of the contours plays no part.
bool InsideContours(const std::vector<Outline>& contours, Point q) {
    bool in = false;
    for (const Outline& o : contours) in = in != InsideOutline(o, q);
    return in;
}

// ---- Where the faces of the box stand, worked out here --------------------

// Each face's outer side on the box's outside, its depth running inward; the
// box spans [0, W] x [0, H] x [0, D].
Placement FacePlacement(const std::string& name, const double size[3]) {
    // The four vectors are the origin, the directions of u and v in the face, and the inward
    // depth. On "side 1", u runs along the box's depth: u = 1, v = 2 at depth 0.25 is the point
    // (0.25, 2, 1). A name that matches none of the tests gets the bottom's placement.
    const double w = size[0], h = size[1], d = size[2];
    if (name == "front") return {{0, 0, d}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    if (name == "back") return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (name == "side 1") return {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    if (name == "side 2") return {{w, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}};
    if (name == "top") return {{0, h, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    return {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};  // bottom
}

// Each face's outward direction, by name.
Vec3 Outward(const std::string& name) {
    // The exact opposite of the depth direction in FacePlacement for the same name; the two must
    // be changed together.
    if (name == "front") return {{0, 0, 1}};
    if (name == "back") return {{0, 0, -1}};
    if (name == "side 1") return {{-1, 0, 0}};
    if (name == "side 2") return {{1, 0, 0}};
    if (name == "top") return {{0, 1, 0}};
    return {{0, -1, 0}};
}

// The strings are keys for FacePlacement and Outward as well as labels, so they have to match the
// comparisons there. The order is not the drawing order, which puts "side 2" before "side 1".
const char* const kFaceNames[] = {"front", "back", "side 1", "side 2", "top", "bottom"};

// The name selects the placement, and the role is kWall even for the top and bottom. A part that
// should carry another name on the same face has to be renamed after this call.
Part FacePart(const std::string& name, std::vector<Outline> contours,
              const double size[3] = kSize) {
    return Part{name, PartRole::kWall, std::move(contours), FacePlacement(name, size)};
}

// The tests' own finger-jointed box, stood on its faces.
std::vector<Part> HandmadeParts(const double size[3], double t, int divisions) {
    // The size goes both to the outlines and to the placements. Were it left out of the FacePart
    // call, the panels would be stood on a box of kSize whatever size was asked for.
    std::vector<Part> parts;
    for (const HandmadePanel& s : HandmadeFingerPanels(size, t, divisions))
        parts.push_back(FacePart(s.face, {s.outline}, size));
    return parts;
}

// A point of a part at depth w, in the preview's coordinates (the box
// centred on the origin).
Vec3 Stand(const Part& part, const SolidBox& box, double u, double v, double w) {
    // Depth runs inward, so exploding a part outward means taking away from its depth. With
    // explode 2 and thickness 0.25, the front's outer face gets depth -0.5 and stands at z = 4.5,
    // or 2.5 once half the box's depth is subtracted to centre it.
    const Placement& at = part.placement;
    const double depth = w - box.explode * box.thickness;
    Vec3 p;
    for (int k = 0; k < 3; ++k)
        p.x[k] = at.origin[k] + u * at.x[k] + v * at.y[k] + depth * at.z[k] - box.size[k] / 2;
    return p;
}

// Whether a point (centred coordinates) lies within the material of a part.
bool InMaterial(const Part& part, const SolidBox& box, const Vec3& p) {
    // Undoes Stand: adds the half size back, then projects the offset from the origin onto the
    // three axes. Dot products are enough because the axes are of unit length and square to each
    // other.
    const Placement& at = part.placement;
    double uvw[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const double d = p.x[k] + box.size[k] / 2 - at.origin[k];
        uvw[0] += d * at.x[k];
        uvw[1] += d * at.y[k];
        uvw[2] += d * at.z[k];
    }
    // Adds back the distance by which the part was exploded, so that w runs from 0 at the outer
    // face to the thickness at the inner one. The strict comparisons below leave points on either
    // face out of the material.
    const double w = uvw[2] + box.explode * box.thickness;
    return w > 0 && w < box.thickness && InsideContours(part.contours, {uvw[0], uvw[1]});
}

// ---- Triangles --------------------------------------------------------------

struct Tri {
    // The corners keep the order in which they were drawn, so the winding can be compared with n,
    // the normal the builder stored.
    Vec3 p[3];
    Vec3 n;
};

std::vector<Tri> Triangles(const std::vector<SolidVertex>& v) {
    std::vector<Tri> out;
    // Writing the bound as i + 2 < size avoids subtracting from an unsigned size, which would wrap
    // around for an empty list.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Tri t;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) t.p[c].x[k] = v[i + c].position[k];
        // The normal is read from the triangle's first corner and stands for the whole triangle.
        for (int k = 0; k < 3; ++k) t.n.x[k] = v[i].normal[k];
        out.push_back(t);
    }
    return out;
}

// Joins the triangles of the solids in the order they are drawn. Which part a triangle came from
// is lost, so tests that need to know build one part at a time.
std::vector<Tri> Triangles(const PreviewSolids& s) {
    std::vector<Tri> out;
    for (const PartSolid& p : s.solids) {
        const std::vector<Tri> t = Triangles(p.triangles);
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

Vec3 Sub(const Vec3& a, const Vec3& b) {
    return {{a.x[0] - b.x[0], a.x[1] - b.x[1], a.x[2] - b.x[2]}};
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {{a.x[1] * b.x[2] - a.x[2] * b.x[1], a.x[2] * b.x[0] - a.x[0] * b.x[2],
             a.x[0] * b.x[1] - a.x[1] * b.x[0]}};
}

double Dot(const Vec3& a, const Vec3& b) {
    return a.x[0] * b.x[0] + a.x[1] * b.x[1] + a.x[2] * b.x[2];
}

// Twice the triangle's area along its winding's normal.
Vec3 AreaVector(const Tri& t) {
    return Cross(Sub(t.p[1], t.p[0]), Sub(t.p[2], t.p[0]));
}

// A point inside the triangle, off its middle: the middle of a rectangle's
// triangle lies on the diagonal of a rectangle twice its size.
Vec3 Inside(const Tri& t) {
    // The weights are positive and add up to 1, which keeps the point strictly inside any triangle
    // that has an area. Their being unequal keeps it off the lines from a corner to the middle of
    // the opposite side.
    Vec3 c;
    for (int k = 0; k < 3; ++k)
        c.x[k] = 0.6 * t.p[0].x[k] + 0.29 * t.p[1].x[k] + 0.11 * t.p[2].x[k];
    return c;
}

// Sum over the triangles of the signed volumes they make with a point: the
// enclosed volume, the same from any point, when the surface is closed and
// faces outward.
double EnclosedVolume(const std::vector<Tri>& tris, const Vec3& from) {
    // Each term is six times the signed volume of the tetrahedron between the triangle and the
    // point, hence the division at the end. If a triangle is missing the result generally changes
    // with the point, so callers measure from two points to show that a surface is closed.
    double six = 0;
    for (const Tri& t : tris)
        six += Dot(Sub(t.p[0], from), Cross(Sub(t.p[1], from), Sub(t.p[2], from)));
    return six / 6;
}

// A closed surface's area vectors add up to nothing.
double OpenArea(const std::vector<Tri>& tris) {
    // A single missing triangle of area 0.5 leaves a sum of length 0.5. Missing triangles that
    // face opposite ways can cancel out, a case the volume measurements look at from another side.
    Vec3 sum = {{0, 0, 0}};
    for (const Tri& t : tris)
        for (int k = 0; k < 3; ++k) sum.x[k] += AreaVector(t).x[k] / 2;
    return std::sqrt(Dot(sum, sum));
}

double TotalArea(const std::vector<Tri>& tris) {
    double area = 0;
    for (const Tri& t : tris) area += std::sqrt(Dot(AreaVector(t), AreaVector(t))) / 2;
    return area;
}

// Whether q lies on the triangle: in its plane and within it.
bool OnTriangle(const Tri& t, const Vec3& q) {
    // The cross product is twice the area long, so dividing by that length gives the distance from
    // the plane. A triangle without area is turned down first, as it has no plane and would divide
    // by zero.
    const Vec3 n = AreaVector(t);
    const double twice = std::sqrt(Dot(n, n));
    if (twice == 0 || std::fabs(Dot(Sub(q, t.p[0]), n)) / twice > 1e-5) return false;
    // Going round the triangle, q must lie on the inner side of each edge. The tolerance lets
    // points on an edge pass, so a point on the diagonal shared by two triangles is held by both;
    // Inside picks points away from such diagonals.
    for (int c = 0; c < 3; ++c)
        if (Dot(Cross(Sub(t.p[(c + 1) % 3], t.p[c]), Sub(q, t.p[c])), n) < -1e-6 * twice)
            return false;
    return true;
}

// A count of 0 means that nothing is drawn at the point, and 2 that two triangles lie on top of
// each other there, which is how the tests find surfaces drawn twice.
int TrianglesHolding(const std::vector<Tri>& tris, const Vec3& q) {
    int n = 0;
    for (const Tri& t : tris) n += OnTriangle(t, q);
    return n;
}

// The cut_lines flag affects the triangles as well as the lines: with it on, the tests expect
// surfaces where parts touch to be left out, and with it off, no lines at all.
PreviewSolids Build(const std::vector<Part>& parts, const SolidBox& box = kStartBox,
                    bool cut_lines = false) {
    return BuildPreviewSolids(parts, box, cut_lines);
}

// ---- Faces of any shape -----------------------------------------------------

TEST(TriangulateContours, CoversTheOutlineLessItsHolesCounterClockwise) {
    // The cases mix convex and notched outlines, both windings and holes. The long comb has 300
    // teeth, which makes 1204 corners.
    const Outline square = Rectangle(0, 0, 4, 4);
    const struct {
        const char* name;
        std::vector<Outline> contours;
    } cases[] = {
        {"comb", {Comb(1, 1, 1, 1)}},
        {"long comb", {Comb(300, 0.1, 0.25, 0.25)}},
        {"clockwise comb", {Reversed(Comb(3, 1, 1, 2))}},
        {"square hole", {square, Reversed(Rectangle(1, 1, 2, 3))}},
        {"hole either way round", {square, Rectangle(1, 1, 2, 3)}},
        {"octagonal hole", {square, Octagon(2, 2, 1)}},
        {"two holes",
         {Comb(4, 0.5, 3, 1), Reversed(Rectangle(0.5, 0.5, 1, 1)), Octagon(2, 1.5, 0.5)}},
    };
    for (const auto& c : cases) {
        const std::vector<Point> t = TriangulateContours(c.contours);
        ASSERT_EQ(t.size() % 3, 0u) << c.name;
        double area = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            // Signed area, positive for a counter-clockwise triangle whichever way its contour was
            // wound.
            const double a = ((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                              (t[i + 1].y - t[i].y) * (t[i + 2].x - t[i].x)) /
                             2;
            EXPECT_GE(a, 0) << c.name << " " << i;  // corners in a line may give slivers
            area += a;
            const Point mid = {(t[i].x + t[i + 1].x + t[i + 2].x) / 3,
                               (t[i].y + t[i + 1].y + t[i + 2].y) / 3};
            // The middle of a triangle with practically no area lies on the boundary itself, where
            // rounding decides whether it counts as inside, so slivers are left out of this check.
            if (a > 1e-9) {
                EXPECT_TRUE(InsideContours(c.contours, mid)) << c.name << " " << i;
            }
        }
        // The outline less its holes: the square with the 1 by 2 hole must give 16 - 2 = 14. Gaps
        // would bring the sum below this figure and overlaps above it.
        double want = Area(c.contours[0]);
        for (size_t h = 1; h < c.contours.size(); ++h) want -= Area(c.contours[h]);
        EXPECT_NEAR(area, want, 1e-9) << c.name;
    }
    // A simple outline of n corners splits into n - 2 triangles. This comb has 16 corners, so 14
    // triangles are expected.
    EXPECT_EQ(TriangulateContours({Comb(3, 1, 1, 2)}).size() / 3, Comb(3, 1, 1, 2).size() - 2)
        << "no corners added to an outline, none left out";
}

TEST(TriangulateContours, LeavesOutTooFewCorners) {
    // Neither input encloses an area: the first has no contour and the second has one with just
    // two corners. Both must give an empty list.
    EXPECT_TRUE(TriangulateContours({}).empty());
    EXPECT_TRUE(TriangulateContours({{{0, 0}, {1, 1}}}).empty());
}

// ---- Parts stood in the box -------------------------------------------------

TEST(SolidPoint, StandsAPointByItsPartsPlacementAndExplodesItOutward) {
    // Two thicknesses of 0.25 move a part by 0.5. The expected points are measured from the box's
    // corner and not from its centre, so the front's outer face is at z = 4 and moves to 4.5.
    const SolidBox exploded = {{5, 10, 4}, kT, 2};
    const struct {
        const char* part;
        double u, v, w;
        double want[3], exploded_want[3];
    } cases[] = {
        {"front", 0, 0, 0, {0, 0, 4}, {0, 0, 4.5}},
        {"front", 5, 10, 0.25, {5, 10, 3.75}, {5, 10, 4.25}},
        {"back", 1, 2, 0, {1, 2, 0}, {1, 2, -0.5}},
        {"side 1", 1, 2, 0.25, {0.25, 2, 1}, {-0.25, 2, 1}},
        {"side 2", 1, 2, 0, {5, 2, 1}, {5.5, 2, 1}},
        {"top", 1, 3, 0, {1, 10, 3}, {1, 10.5, 3}},
        {"bottom", 1, 3, 0.25, {1, 0.25, 3}, {1, -0.25, 3}},
    };
    for (const auto& c : cases) {
        const Placement at = FacePlacement(c.part, kSize);
        const Vec3 p = SolidPoint(at, c.u, c.v, c.w, kStartBox);
        const Vec3 q = SolidPoint(at, c.u, c.v, c.w, exploded);
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(p.x[k], c.want[k]) << c.part << " axis " << k;
            EXPECT_DOUBLE_EQ(q.x[k], c.exploded_want[k]) << c.part << " axis " << k;
        }
    }
}

TEST(DrawingRanks, FrontBackRightLeftTopBottomWhateverTheListsOrder) {
    std::vector<Part> parts;
    for (const char* name : {"top", "side 1", "bottom", "front", "side 2", "back"})
        parts.push_back(FacePart(name, {Rectangle(0, 0, 1, 1)}));
    // A second part on the front's placement, renamed afterwards. It must be drawn next to the
    // front and after it, which shows that the rank comes from the way a part faces and that equal
    // parts keep their order in the list.
    parts.push_back(FacePart("front", {Rectangle(0, 0, 1, 1)}));
    parts.back().name = "divider facing as the front does";
    const std::vector<int> rank = DrawingRanks(parts);
    std::vector<std::string> drawn(parts.size());
    // rank[i] is the place at which part i is drawn, so writing through it puts the names in
    // drawing order. If two parts shared a rank, one name would be overwritten and another place
    // would stay empty.
    for (size_t i = 0; i < parts.size(); ++i) drawn[rank[i]] = parts[i].name;
    EXPECT_EQ(drawn, (std::vector<std::string>{"front", "divider facing as the front does", "back",
                                               "side 2", "side 1", "top", "bottom"}));
}

// ---- One part alone ---------------------------------------------------------

TEST(BuildPreviewSolids, MakesAClosedOutwardSolidOfAnyPartsAreaTimesTheThickness) {
    // The square, like the combs, fits on any face, the shortest side of the box being 4.
    const Outline face = Rectangle(0, 0, 3.5, 3.5);
    const struct {
        const char* name;
        std::vector<Outline> contours;
    } shapes[] = {
        {"comb", {Comb(4, 0.25, 1, 0.5)}},
        {"clockwise comb", {Reversed(Comb(4, 0.25, 1, 0.5))}},
        {"comb with a slot", {Comb(4, 0.25, 1, 0.5), Reversed(Rectangle(0.5, 0.25, 1.5, 0.75))}},
        {"octagonal hole", {face, Octagon(1.75, 1.75, 1)}},
        {"hole either way round", {face, Reversed(Octagon(1.75, 1.75, 1))}},
    };
    // An arbitrary second point outside the box. An open surface would generally show another
    // volume from here than from the origin.
    const Vec3 elsewhere = {{7, -3, 11}};
    // Going through all six faces matters for the winding: on the front, side 1 and bottom, the u
    // and v directions turn the other way round against the depth than on the remaining three. A
    // builder that wound triangles alike on all of them would turn half the solids inside out.
    for (const char* name : kFaceNames) {
        for (const auto& shape : shapes) {
            const PreviewSolids s = Build({FacePart(name, shape.contours)});
            ASSERT_EQ(s.solids.size(), 1u);
            EXPECT_TRUE(s.lines.empty());
            const std::vector<Tri> tris = Triangles(s);
            // The comb has an area of 2 + 4 * 0.25 * 0.5 = 2.5, so its solid must enclose 0.625.
            // The slot takes 0.5 off the area, which leaves a volume of 0.5.
            double area = Area(shape.contours[0]);
            for (size_t h = 1; h < shape.contours.size(); ++h) area -= Area(shape.contours[h]);
            const std::string what = std::string(name) + ", " + shape.name;
            EXPECT_NEAR(EnclosedVolume(tris, {{0, 0, 0}}), area * kT, 1e-5) << what;
            EXPECT_NEAR(EnclosedVolume(tris, elsewhere), area * kT, 1e-4) << what << ": closed";
            EXPECT_NEAR(OpenArea(tris), 0, 1e-5) << what << ": closed";
            for (const Tri& t : tris) {
                // The stored normal must point to the side the winding faces. The next check asks
                // for unit length, as this one would pass for a normal of any length.
                EXPECT_GT(Dot(AreaVector(t), t.n), 0) << what << ": wound to face its normal";
                EXPECT_NEAR(std::sqrt(Dot(t.n, t.n)), 1.0, 1e-6) << what;
            }
        }
    }
}

// A finger-jointed face is cut into its core and its fingers: one large
// rectangle and small ones, rather than slivers across the face.
TEST(BuildPreviewSolids, CutsAJointedFaceIntoItsCoreAndItsFingers) {
    for (const Part& part : HandmadeParts(kSize, kT, 7)) {
        const Vec3 out = Outward(part.name);
        double area = 0;
        int large = 0;
        for (const Tri& t : Triangles(Build({part}))) {
            // Against the outward direction, the outer face gives 1, the part's edges 0 and the
            // inner face -1, so 0.5 parts them clearly.
            if (Dot(t.n, out) < 0.5) continue;  // the outer face alone
            double low[3], high[3];
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min({t.p[0].x[k], t.p[1].x[k], t.p[2].x[k]});
                high[k] = std::max({t.p[0].x[k], t.p[1].x[k], t.p[2].x[k]});
            }
            area += std::sqrt(Dot(AreaVector(t), AreaVector(t))) / 2;
            int wide = 0;
            // Counts the axes along which the triangle reaches further than 1.5. A finger is just
            // a thickness, 0.25, deep, so its triangles can be wide along one axis at most. The
            // core is wide along two, and its single rectangle gives the two large triangles
            // expected below.
            for (int k = 0; k < 3; ++k) wide += high[k] - low[k] > 1.5;
            large += wide == 2;
        }
        EXPECT_NEAR(area, Area(part.contours[0]), 1e-4) << part.name;
        EXPECT_EQ(large, 2) << part.name << ": the core alone";
    }
}

TEST(BuildPreviewSolids, ExplodingMovesEachPartOutwardByItsThicknesses) {
    for (double f : {0.5, 3.0}) {
        // A factor of 0.5 moves a part by 0.125 and one of 3 by 0.75. Corners are compared index
        // by index, so this also requires exploding to leave the order of the triangles alone.
        const SolidBox exploded = {{5, 10, 4}, kT, f};
        for (const char* name : kFaceNames) {
            const Part part = FacePart(name, {Comb(2, 0.25, 1, 0.5)});
            const std::vector<Tri> a = Triangles(Build({part}));
            const std::vector<Tri> b = Triangles(Build({part}, exploded));
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i)
                for (int c = 0; c < 3; ++c)
                    for (int k = 0; k < 3; ++k)
                        ASSERT_NEAR(b[i].p[c].x[k] - a[i].p[c].x[k], Outward(name).x[k] * f * kT,
                                    1e-6)
                            << name;
        }
    }
}

// The handmade parts fill the box's walls exactly: their volumes add up to
// the shell's, and together they span the whole box.
TEST(BuildPreviewSolids, HandmadeFingersFillTheWallsOfTheBox) {
    // The bounds start out the wrong way round and far apart, so the first corner replaces them
    // all.
    double volume = 0, low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    for (const Part& part : HandmadeParts(kSize, kT, 7)) {
        const std::vector<Tri> tris = Triangles(Build({part}));
        volume += EnclosedVolume(tris, {{0, 0, 0}});
        for (const Tri& t : tris)
            for (const Vec3& p : t.p)
                for (int k = 0; k < 3; ++k) {
                    low[k] = std::min(low[k], p.x[k]);
                    high[k] = std::max(high[k], p.x[k]);
                }
    }
    // The whole box less its hollow: 200 - 4.5 * 9.5 * 3.5 = 50.375. As the parts are measured one
    // by one, material claimed by two parts would push the sum above this and a gap would pull it
    // below.
    EXPECT_NEAR(volume, 5 * 10 * 4 - (5 - 2 * kT) * (10 - 2 * kT) * (4 - 2 * kT), 1e-4);
    for (int k = 0; k < 3; ++k) {
        // The solids are centred on the origin, so the width has to run from -2.5 to 2.5, and the
        // other two axes likewise by half their sizes.
        EXPECT_NEAR(low[k], -kSize[k] / 2, 1e-6);
        EXPECT_NEAR(high[k], kSize[k] / 2, 1e-6);
    }
}

// ---- The assembled box ------------------------------------------------------

TEST(AssembledBox, IsDrawnInThePreviewsOrderOneSolidPerPart) {
    std::vector<Part> parts = HandmadeParts(kSize, kT, 5);
    const PreviewSolids s = Build(parts);
    std::vector<std::string> drawn;
    // PartSolid::part is an index into the list that was passed in, not a place in the drawing
    // order; the names can be looked up only through it.
    for (const PartSolid& p : s.solids) drawn.push_back(parts[p.part].name);
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"front", "back", "side 2", "side 1", "top", "bottom"}));
    for (const PartSolid& p : s.solids) EXPECT_FALSE(p.triangles.empty()) << parts[p.part].name;
}

// Each surface of each part is drawn once: a finger's end as part of the
// face it lies in, and of a wall lying against another part's face the face
// alone. Walls lying against each other, a finger's sides, are not drawn.
TEST(AssembledBox, DrawsEverySurfaceOfEveryPartOnceButWallsAgainstWalls) {
    for (int divisions : {3, 7}) {
        const std::vector<Part> parts = HandmadeParts(kSize, kT, divisions);
        const std::vector<Tri> drawn = Triangles(Build(parts));
        std::vector<std::vector<Tri>> own;  // each part's surfaces, drawn alone
        for (const Part& part : parts) own.push_back(Triangles(Build({part})));
        // Tells the surfaces across a part's thickness from its two broad faces: their normals are
        // square to the part's outward direction, so the product is near 0 and not near 1 or -1.
        auto wall = [&](size_t part, const Tri& t) {
            return std::fabs(Dot(t.n, Outward(parts[part].name))) < 0.5;
        };
        int against_walls = 0;
        for (size_t a = 0; a < parts.size(); ++a)
            for (const Tri& t : own[a]) {
                // One point stands for the whole triangle. It is looked up among the triangles of
                // the other parts, and wall against wall means that the point should not be drawn
                // at all.
                const Vec3 q = Inside(t);
                bool on_a_wall = false;
                for (size_t b = 0; b < parts.size(); ++b)
                    for (const Tri& u : own[b])
                        if (b != a && wall(a, t) && wall(b, u) && OnTriangle(u, q))
                            on_a_wall = true;
                against_walls += on_a_wall;
                // Elsewhere exactly one triangle must hold the point. Where a wall lies against
                // another part's broad face, both parts own a surface there and this still asks
                // for one, so drawing the two together fails.
                ASSERT_EQ(TrianglesHolding(drawn, q), on_a_wall ? 0 : 1)
                    << parts[a].name << " at " << q.x[0] << ", " << q.x[1] << ", " << q.x[2] << "; "
                    << divisions << " divisions";
            }
        // Without this, the test could pass on parts that never touch wall to wall, leaving the
        // expectation of 0 untried.
        EXPECT_GT(against_walls, 0);
        // And nothing drawn that is not a part's surface.
        for (const Tri& t : drawn) {
            // At least one, not exactly one: where two parts touch, both have a surface of their
            // own at the same place.
            int held = 0;
            for (const std::vector<Tri>& o : own) held += TrianglesHolding(o, Inside(t));
            EXPECT_GE(held, 1);
        }
    }
}

// Each of the box's six outer faces, a face and its neighbours' finger
// ends, is one rectangle: two triangles.
TEST(AssembledBox, DrawsEachFaceOfTheBoxAsOneRectangle) {
    const std::vector<Tri> drawn = Triangles(Build(HandmadeParts(kSize, kT, 7)));
    for (int axis = 0; axis < 3; ++axis)
        for (double side : {-1.0, 1.0}) {
            std::vector<Tri> face;
            // Keeps the triangles with all three corners in this outer plane, for instance x =
            // 2.5. The first corner is compared with the plane and the other two with the first.
            for (const Tri& t : drawn)
                if (std::fabs(t.p[0].x[axis] - side * kSize[axis] / 2) < 1e-6 &&
                    std::fabs(t.p[1].x[axis] - t.p[0].x[axis]) < 1e-9 &&
                    std::fabs(t.p[2].x[axis] - t.p[0].x[axis]) < 1e-9)
                    face.push_back(t);
            EXPECT_EQ(face.size(), 2u) << "axis " << axis << " side " << side;
            // The area is the product of the other two sizes, 10 * 4 = 40 for the planes across
            // the width. Together with the count of 2, it shows that the finger ends of the
            // neighbours have been merged into the face.
            EXPECT_NEAR(TotalArea(face), kSize[(axis + 1) % 3] * kSize[(axis + 2) % 3], 1e-5);
        }
}

// With the surfaces where parts lie against each other left out, what is
// drawn is the shell's outside and inside: a closed surface, one rectangle
// for each of the twelve faces.
TEST(AssembledBox, WithoutItsContactsIsTheShellsOutsideAndInside) {
    const std::vector<Tri> drawn = Triangles(Build(HandmadeParts(kSize, kT, 7), kStartBox, true));
    // The same 50.375 as the sum of the separate parts, reached here by one surface around the
    // whole shell. Twelve rectangles of two triangles make the 24 expected.
    const double shell = 5 * 10 * 4 - (5 - 2 * kT) * (10 - 2 * kT) * (4 - 2 * kT);
    EXPECT_EQ(drawn.size(), 24u);
    EXPECT_NEAR(EnclosedVolume(drawn, {{0, 0, 0}}), shell, 1e-4);
    EXPECT_NEAR(EnclosedVolume(drawn, {{7, -3, 11}}), shell, 1e-3);
    EXPECT_NEAR(OpenArea(drawn), 0, 1e-5);
}

// ---- Lines ------------------------------------------------------------------

Segment Seg(double ax, double ay, double az, double bx, double by, double bz) {
    return {{{ax, ay, az}}, {{bx, by, bz}}};
}

// Edges along an axis are joined when they overlap or meet. Slanted ones are merely freed of
// repeats, which is why the overlapping slanted pair still counts as 2. An edge of no length
// disappears.
TEST(MergeEdges, JoinsEdgesOnOneLineAndDropsRepeats) {
    const struct {
        const char* name;
        std::vector<Segment> edges;
        size_t lines;
    } cases[] = {
        {"overlapping", {Seg(0, 0, 0, 2, 0, 0), Seg(1, 0, 0, 3, 0, 0)}, 1},
        {"meeting, the other way round", {Seg(0, 1, 2, 0, 1, 0), Seg(0, 1, 2, 0, 1, 5)}, 1},
        {"apart", {Seg(0, 0, 0, 1, 0, 0), Seg(2, 0, 0, 3, 0, 0)}, 2},
        {"parallel", {Seg(0, 0, 0, 1, 0, 0), Seg(0, 1, 0, 1, 1, 0)}, 2},
        {"slanted, repeated either way", {Seg(0, 0, 0, 1, 1, 0), Seg(1, 1, 0, 0, 0, 0)}, 1},
        {"slanted, overlapping", {Seg(0, 0, 0, 2, 2, 0), Seg(1, 1, 0, 3, 3, 0)}, 2},
        {"of no length", {Seg(1, 1, 1, 1, 1, 1)}, 0},
    };
    for (const auto& c : cases) {
        const std::vector<Segment> lines = MergeEdges(c.edges);
        ASSERT_EQ(lines.size(), c.lines) << c.name;
    }
    // The same pair as in the second case above, whose count was asserted there, so joined[0]
    // exists. Taking the minimum and maximum leaves the direction of the joined line open.
    const std::vector<Segment> joined = MergeEdges({Seg(0, 1, 2, 0, 1, 0), Seg(0, 1, 2, 0, 1, 5)});
    EXPECT_EQ(std::min(joined[0].a.x[2], joined[0].b.x[2]), 0);
    EXPECT_EQ(std::max(joined[0].a.x[2], joined[0].b.x[2]), 5);
}

// The lines are stored as a flat run of numbers, six for each segment: the three coordinates of
// one end, then those of the other.
std::vector<Segment> Lines(const PreviewSolids& s) {
    std::vector<Segment> out;
    for (size_t i = 0; i + 5 < s.lines.size(); i += 6)
        out.push_back(Seg(s.lines[i], s.lines[i + 1], s.lines[i + 2], s.lines[i + 3],
                          s.lines[i + 4], s.lines[i + 5]));
    return out;
}

bool OnSegment(const Segment& s, const Vec3& q) {
    // The first product gives q's place along the segment as a fraction, 0 at a and 1 at b; the
    // cross product divided by the length gives the distance from the line. On a segment from (0,
    // 0, 0) to (2, 0, 0), the point (1, 0, 0) has fraction 0.5 and distance 0.
    const Vec3 d = Sub(s.b, s.a), e = Sub(q, s.a);
    const double along = Dot(e, d) / Dot(d, d);
    if (along < -1e-6 || along > 1 + 1e-6) return false;
    const Vec3 off = Cross(d, e);
    return std::sqrt(Dot(off, off) / Dot(d, d)) < 1e-5;
}

bool OnALine(const std::vector<Segment>& lines, const Vec3& q) {
    for (const Segment& s : lines)
        if (OnSegment(s, q)) return true;
    return false;
}

Vec3 Mid(const Segment& s) {
    return {{(s.a.x[0] + s.b.x[0]) / 2, (s.a.x[1] + s.b.x[1]) / 2, (s.a.x[2] + s.b.x[2]) / 2}};
}

// Every edge of a part, worked out here: its contour on both faces and
// across the thickness at each corner.
std::vector<Segment> PartEdges(const Part& part, const SolidBox& box) {
    std::vector<Segment> edges;
    for (const Outline& o : part.contours)
        for (size_t i = 0; i < o.size(); ++i) {
            // The index wraps around so that the last corner joins the first. Each corner adds
            // three edges, one on the outer face, one on the inner face and one across the
            // thickness, so a panel of 8 corners has 24.
            const Point p = o[i], q = o[(i + 1) % o.size()];
            edges.push_back({Stand(part, box, p.x, p.y, 0), Stand(part, box, q.x, q.y, 0)});
            edges.push_back({Stand(part, box, p.x, p.y, box.thickness),
                             Stand(part, box, q.x, q.y, box.thickness)});
            edges.push_back(
                {Stand(part, box, p.x, p.y, 0), Stand(part, box, p.x, p.y, box.thickness)});
        }
    return edges;
}

// Whether the edge lies within the material of the assembled box: every
// side of it, a little off, is some part's.
bool WithinMaterial(const std::vector<Part>& parts, const SolidBox& box, const Segment& edge) {
    // Finds the axis the edge runs along, then steps off its middle by a small distance along both
    // other axes at once, which reaches the four quarters around it. An outer edge of the box has
    // material in one quarter of four and so is not within it. The step must stay well below the
    // thickness.
    const Vec3 m = Mid(edge);
    int along = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(edge.b.x[k] - edge.a.x[k]) > std::fabs(edge.b.x[along] - edge.a.x[along]))
            along = k;
    const int p = (along + 1) % 3, q = (along + 2) % 3;
    const double d = 1e-4;
    for (double dp : {-d, d})
        for (double dq : {-d, d}) {
            Vec3 x = m;
            x.x[p] += dp;
            x.x[q] += dq;
            bool held = false;
            // Different parts may fill different quarters, which is the case along a joint, so any
            // part will do for each of the points.
            for (const Part& part : parts) held = held || InMaterial(part, box, x);
            if (!held) return false;
        }
    return true;
}

TEST(CutLines, DrawEveryEdgeOfEveryPartOnceWhenThePartsAreApart) {
    // Two thicknesses pull the faces away from each other, so no edge is hidden in a neighbour's
    // material and the whole list of edges is expected.
    const SolidBox exploded = {{5, 10, 4}, kT, 2};
    const std::vector<Part> parts = HandmadeParts(kSize, kT, 5);
    const std::vector<Segment> lines = Lines(Build(parts, exploded, true));
    for (const Part& part : parts)
        for (const Segment& e : PartEdges(part, exploded)) {
            EXPECT_TRUE(OnALine(lines, e.a) && OnALine(lines, Mid(e)) && OnALine(lines, e.b))
                << part.name;
        }
    // Each line is an edge of a part, and no two lines overlap.
    std::vector<Segment> edges;
    for (const Part& part : parts) {
        const std::vector<Segment> e = PartEdges(part, exploded);
        edges.insert(edges.end(), e.begin(), e.end());
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(OnALine(edges, Mid(lines[i])));
        // The pairs are tried in both orders, as one order can miss an overlap: of lines from 0 to
        // 10 and from 8 to 9, the middle of the first, 5, is off the second, while 8.5 lies on the
        // first.
        for (size_t j = 0; j < lines.size(); ++j)
            if (i != j) {
                EXPECT_FALSE(OnSegment(lines[j], Mid(lines[i]))) << i << " and " << j;
            }
    }
}

// Assembled, the lines are those on the box's outside and inside: those
// where two parts meet within the material are left out.
TEST(CutLines, DrawTheAssembledBoxsEdgesOnItsOutsideAndInside) {
    const std::vector<Part> parts = HandmadeParts(kSize, kT, 7);
    const std::vector<Segment> lines = Lines(Build(parts, kStartBox, true));
    int within = 0, drawn = 0;
    for (const Part& part : parts)
        for (const Segment& e : PartEdges(part, kStartBox)) {
            // WithinMaterial decides from the parts alone which edges are buried. A buried edge
            // must not be drawn at its middle; an edge left in sight must be drawn at both ends
            // and the middle.
            if (WithinMaterial(parts, kStartBox, e)) {
                ++within;
                EXPECT_FALSE(OnALine(lines, Mid(e))) << part.name << ": within the material";
            } else {
                ++drawn;
                EXPECT_TRUE(OnALine(lines, e.a) && OnALine(lines, Mid(e)) && OnALine(lines, e.b))
                    << part.name;
            }
        }
    // Makes sure that the test has met both kinds of edge, so that neither branch above passes for
    // want of cases.
    EXPECT_GT(within, 0);
    EXPECT_GT(drawn, within);
    // The box's twelve edges are drawn each as one line from corner to corner.
    for (int k = 0; k < 3; ++k) {
        // One box edge for each axis, on the positive side of the other two: along the width it
        // runs from (-2.5, 5, 2) to (2.5, 5, 2). Fingers of two panels take turns along it.
        Segment edge = Seg(0, 0, 0, 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            edge.a.x[i] = i == k ? -kSize[i] / 2 : kSize[i] / 2;
            edge.b.x[i] = kSize[i] / 2;
        }
        int whole = 0;
        // Both ends must lie on the same segment, so an edge left in pieces at the finger joints
        // counts as 0 and one drawn twice as 2.
        for (const Segment& s : lines) whole += OnSegment(s, edge.a) && OnSegment(s, edge.b);
        EXPECT_EQ(whole, 1) << "axis " << k;
    }
}

// ---- What the preview shows for the inputs ----------------------------------

class SolidsKeyTest : public ::testing::Test {
  protected:
    // The tests write the global box inputs directly, so they must be put back to the start state
    // before each one. The view settings are reset on the way out, so that other tests don't
    // inherit them.
    void SetUp() override { RestoreStartState(); }
    void TearDown() override {
        SolidView = DefaultOptions(nullptr);
        MakerView = false;
    }
    // The preview of the start design, jointed or exploded.
    static void Show(int joints, float explode, bool open_top = false) {
        // Starts again from the default options, so a finger size, dividers or other setting made
        // earlier is dropped. Set those after calling Show.
        SolidView = DefaultOptions(nullptr);
        SolidView.joints.joints = joints;
        SolidView.joints.open_top = open_top;
        SolidView.explode = explode;
    }
};

TEST_F(SolidsKeyTest, PlainSlabsWantNoSolidsWhateverTheInputs) {
    EXPECT_FALSE(CurrentSolidsKey().wanted);
    BoxWidth = 9.0f;
    DimensionMode = kInside;
    EXPECT_FALSE(CurrentSolidsKey().wanted);
    // While no solids are wanted the key equals a default one, whatever the box measures, so a
    // change of input doesn't look like a change of solids.
    EXPECT_TRUE(CurrentSolidsKey() == SolidsKey{});
}

// The dividers are among the parts the preview stands in the box, until the
// panel's width no longer suits the compartments they were given.
TEST_F(SolidsKeyTest, DividersAreSolidsWhileTheirCompartmentsSuitTheBox) {
    Show(kJointsFinger, 0);
    const SolidsKey undivided = CurrentSolidsKey();
    // The outside width of 5 less two walls of 0.25 leaves 4.5, which 2 + 0.25 + 2.25 fills
    // exactly.
    SolidView.dividers.compartments_x = {2, 2.25};  // with 0.25 between them, the inside 4.5
    EXPECT_FALSE(CurrentSolidsKey() == undivided);
    std::vector<Part> parts;
    SolidBox box;
    std::string message;
    ASSERT_TRUE(SolidParts(CurrentSolidsKey(), &parts, &box, &message)) << message;
    // Six faces and one divider, which comes last. Its origin is the wall's 0.25 plus the first
    // compartment's 2, hence 2.25 below.
    ASSERT_EQ(parts.size(), 7u);
    EXPECT_EQ(parts.back().name, "divider x 1");
    EXPECT_EQ(parts.back().placement.origin[0], 2.25);
    EXPECT_EQ(parts[5].contours.size(), 1u + 3) << "the bottom's slots";
    // The compartments still add up to 4.5 while the inside is now 6 - 0.5 = 5.5, so no parts can
    // be made and the message names the width that doesn't fit.
    BoxWidth = 6.0f;
    EXPECT_FALSE(SolidParts(CurrentSolidsKey(), &parts, &box, &message));
    EXPECT_NE(message.find("not the inside width 5.5"), std::string::npos) << message;
}

TEST_F(SolidsKeyTest, ChangesWithEveryInputTheSolidsAreMadeOf) {
    Show(kJointsFinger, 0);
    const SolidsKey start = CurrentSolidsKey();
    EXPECT_TRUE(start.wanted);
    EXPECT_DOUBLE_EQ(SolidsDesign(start).finger, 0.5) << "twice the thickness";
    EXPECT_TRUE(CurrentSolidsKey() == start) << "the same inputs, the same solids";
    // These three inputs are shown to be absent from the key. Changing them must not cause a
    // rebuild.
    Alpha = 0.3f;
    MaterialWidth = 20.0f;
    ViewAngleY = 80.0f;
    EXPECT_TRUE(CurrentSolidsKey() == start) << "nothing the solids are made of";

    // One input is changed at a time and put back before the next, so each must make a difference
    // to the key by itself.
    float* inputs[] = {&BoxWidth, &BoxHeight, &BoxDepth, &Thickness};
    for (float* input : inputs) {
        const float was = *input;
        *input = was + 0.5f;
        EXPECT_FALSE(CurrentSolidsKey() == start);
        *input = was;
    }
    Thickness = 0.3f;
    // The expected value starts from 0.3f, as the input is a float; twice the double 0.3 would
    // differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(SolidsDesign(CurrentSolidsKey()).finger, 2.0 * 0.3f)
        << "the default finger follows";
    Thickness = 0.25f;

    DimensionMode = kInside;
    // Inside measurements grow by a wall on either side: 5 + 2 * 0.25 = 5.5. With the top open,
    // the height gains the bottom alone and becomes 10.25.
    const BoxDesign inside = SolidsDesign(CurrentSolidsKey());
    EXPECT_DOUBLE_EQ(inside.width, 5.5);
    EXPECT_DOUBLE_EQ(inside.height, 10.5);
    EXPECT_DOUBLE_EQ(inside.depth, 4.5);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    SolidView.joints.open_top = true;
    EXPECT_DOUBLE_EQ(SolidsDesign(CurrentSolidsKey()).height, 10.25) << "an open box adds no top";
    SolidView.joints.open_top = false;
    DimensionMode = kOutside;

    // A finger size given outright takes the place of the one derived from the thickness. The Show
    // calls that follow drop it again, so each later comparison differs from the start by its own
    // change.
    SolidView.joints.finger = 0.8;
    EXPECT_DOUBLE_EQ(SolidsDesign(CurrentSolidsKey()).finger, 0.8);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    Show(kJointsFinger, 0, true);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    Show(kJointsFinger, 1);
    EXPECT_FALSE(CurrentSolidsKey() == start);
    Show(kJointsFinger, 0);
    MakerView = true;
    EXPECT_FALSE(CurrentSolidsKey() == start) << "the lines";
    MakerView = false;
    // What the preview does not show is no reason to build it again.
    SolidView.joints.kerf = 0.01;
    SolidView.layout = kLayoutPack;
    SolidView.units = &kInches;
    EXPECT_TRUE(CurrentSolidsKey() == start);
}

TEST_F(SolidsKeyTest, TheMakersViewAloneShowsThePlainPartsAsSolids) {
    // No joints are chosen here: the maker's view is enough to want solids, and it also turns on
    // the cut lines.
    MakerView = true;
    const SolidsKey key = CurrentSolidsKey();
    EXPECT_TRUE(key.wanted);
    EXPECT_EQ(key.design.joints.joints, kJointsNone);
    EXPECT_TRUE(key.cut_lines);
}

// Each part stands on its face of the box, its outer face at depth 0 and
// its depth running inward, with the role of that face.
void ExpectOnTheirFaces(const std::vector<Part>& parts, const SolidBox& box) {
    for (const Part& p : parts) {
        // Any name but "top" and "bottom" counts as a wall, and FacePlacement treats names it
        // doesn't know as the bottom, so this suits lists made up of the box's faces alone.
        const PartRole role = p.name == "top"      ? PartRole::kTop
                              : p.name == "bottom" ? PartRole::kBottom
                                                   : PartRole::kWall;
        EXPECT_EQ(p.role, role) << p.name;
        const Placement want = FacePlacement(p.name, box.size);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p.placement.origin[k], want.origin[k]) << p.name << " axis " << k;
            EXPECT_EQ(p.placement.x[k], want.x[k]) << p.name << " axis " << k;
            EXPECT_EQ(p.placement.y[k], want.y[k]) << p.name << " axis " << k;
            EXPECT_EQ(p.placement.z[k], want.z[k]) << p.name << " axis " << k;
        }
    }
}

TEST_F(SolidsKeyTest, PartsAreTheJointedPanelsOrThePlainOnes) {
    Show(kJointsFinger, 0, true);
    std::vector<Part> parts;
    SolidBox box;
    std::string message;
    ASSERT_TRUE(SolidParts(CurrentSolidsKey(), &parts, &box, &message)) << message;
    ASSERT_EQ(parts.size(), 5u) << "an open top";
    ExpectOnTheirFaces(parts, box);
    EXPECT_GT(parts[0].contours[0].size(), 4u) << "fingers";
    // Open, the box is its outside, its inside and the top edges of its
    // walls: fourteen rectangles, closed around the material.
    const std::vector<Tri> open = Triangles(BuildPreviewSolids(parts, box, true));
    // Five rectangles outside, five inside and four along the rim make fourteen, or 28 triangles.
    EXPECT_EQ(open.size(), 28u);
    // The hollow reaches up through the open top, so its height loses one thickness: 10 - 0.25 =
    // 9.75. The material left is 200 - 153.5625 = 46.4375.
    EXPECT_NEAR(EnclosedVolume(open, {{0, 0, 0}}), 5 * 10 * 4 - 4.5 * 9.75 * 3.5, 1e-4);
    EXPECT_NEAR(OpenArea(open), 0, 1e-5);

    Show(kJointsNone, 1);
    ASSERT_TRUE(SolidParts(CurrentSolidsKey(), &parts, &box, &message));
    ASSERT_EQ(parts.size(), 6u);
    ExpectOnTheirFaces(parts, box);
    double volume = 0;
    // Each part is built in the unexploded start box although the view is exploded by 1; moving a
    // part doesn't alter its volume. The factor itself is checked on the returned box.
    for (const Part& part : parts) volume += EnclosedVolume(Triangles(Build({part})), {{0, 0, 0}});
    EXPECT_NEAR(volume, 5 * 10 * 4 - 4.5 * 9.5 * 3.5, 1e-4) << "plain panels fill the walls";
    EXPECT_DOUBLE_EQ(box.explode, 1.0);

    Thickness = 2.0f;  // a 4-unit box has no room inside two of them
    EXPECT_FALSE(SolidParts(CurrentSolidsKey(), &parts, &box, &message));
    EXPECT_FALSE(message.empty());
}

// The fitted view turns the box within the same sphere whatever its size,
// exploded or not: inside the view's 12 units, and most of them.
TEST_F(SolidsKeyTest, TheFittedScaleGivesBoxesOfEverySizeOneSize) {
    EXPECT_EQ(FittedScale(CurrentSolidsKey()), 1.0f) << "nothing to fit";
    // The maker's view makes the key want solids; without it the scale would stay at 1 for every
    // box below.
    MakerView = true;
    const struct {
        float width, height, depth, thickness, explode;
    } boxes[] = {{300, 200, 200, 3, 0},
                 {30, 20, 20, 0.3f, 0},
                 {30, 20, 20, 3, 0},
                 {5, 10, 4, 0.25f, 0},
                 {5, 10, 4, 0.25f, 6}};
    double first = 0;
    for (const auto& b : boxes) {
        BoxWidth = b.width, BoxHeight = b.height, BoxDepth = b.depth, Thickness = b.thickness;
        SolidView.explode = b.explode;
        // Half the diagonal of the box, with each side lengthened by the explosion at both ends,
        // is the radius of the sphere it turns in. The 5 by 10 by 4 box exploded by 6 measures 8
        // by 13 by 7, which gives a radius of about 8.4 before scaling.
        double squares = 0;
        for (float s : {b.width, b.height, b.depth})
            squares += std::pow(s + 2 * b.explode * b.thickness, 2);
        const double fitted = FittedScale(CurrentSolidsKey()) * std::sqrt(squares) / 2;
        EXPECT_GT(fitted, 9.0) << b.width;
        EXPECT_LE(fitted, 12.0) << b.width;
        // The first box sets the figure and the others must match it, so the test fixes no exact
        // size beyond the range from 9 to 12.
        if (first == 0) first = fitted;
        EXPECT_NEAR(fitted, first, 1e-4) << b.width;
    }
}

}  // namespace
