/*
 * Builds solids by splitting axis-aligned blocks: where two would overlap, one is cut into slices
 * around the other, so no volume is counted twice. HollowBox splits an outer block around its
 * cavity, and AddToSolid splits a new block around those already held. The remaining functions
 * turn a design's measures into blocks for these two.
 */
#include "layout/intended_solid.h"

namespace {

bool Overlap(const Block& a, const Block& b) {
    for (int k = 0; k < 3; ++k)
        if (a.hi[k] <= b.lo[k] || b.hi[k] <= a.lo[k]) return false;
    return true;
}

bool HasVolume(const Block& b) {
    return b.lo[0] < b.hi[0] && b.lo[1] < b.hi[1] && b.lo[2] < b.hi[2];
}

// The pieces of a outside b, at most six: along each axis in turn, the
// slices of what is left below and above b.
void AddPiecesOutside(Block a, const Block& b, Solid* pieces) {
    if (!Overlap(a, b)) {
        if (HasVolume(a)) pieces->push_back(a);
        return;
    }
    // Narrowing a to b's range on one axis before slicing the next keeps the slices disjoint. For
    // a = [0, 10] and b = [3, 7] on each axis, x gives two slices of 300, y two of 120 and z two
    // of 48: 936, which is 1000 less b's 64.
    for (int k = 0; k < 3; ++k) {
        if (a.lo[k] < b.lo[k]) {
            Block below = a;
            below.hi[k] = b.lo[k];
            pieces->push_back(below);
            a.lo[k] = b.lo[k];
        }
        if (a.hi[k] > b.hi[k]) {
            Block above = a;
            above.lo[k] = b.hi[k];
            pieces->push_back(above);
            a.hi[k] = b.hi[k];
        }
    }
}

}  // namespace

Solid HollowBox(const Block& outer, double thickness, unsigned open_faces) {
    Block cavity = outer;
    for (int k = 0; k < 3; ++k) {
        // On an open side the cavity stays flush with outer, so the split yields no slice there.
        if (!(open_faces & OpenFace(k, false))) cavity.lo[k] += thickness;
        if (!(open_faces & OpenFace(k, true))) cavity.hi[k] -= thickness;
    }
    Solid walls;
    // Closed walls that meet leave no cavity: with thickness 3 and size 6 it runs from 3 to 3.
    if (!HasVolume(cavity)) {
        walls.push_back(outer);
        return walls;
    }
    AddPiecesOutside(outer, cavity, &walls);
    return walls;
}

void AddToSolid(Solid* solid, const Block& block) {
    Solid rest = {block};
    // Held blocks stay whole and trim the newcomer; what remains is inserted after the loop, so
    // the vector does not change while it is walked.
    for (const Block& held : *solid) {
        Solid left;
        for (const Block& piece : rest) AddPiecesOutside(piece, held, &left);
        rest.swap(left);
        if (rest.empty()) return;
    }
    solid->insert(solid->end(), rest.begin(), rest.end());
}

Solid BoxShellSolid(const BoxDesign& box) {
    const Block outer = {{0, 0, 0}, {box.width, box.height, box.depth}};
    return HollowBox(outer, box.thickness, box.open_top ? kOpenTop : 0);
}

Solid IntendedSolid(const BoxDesign& box) {
    Solid solid = BoxShellSolid(box);
    const double t = box.thickness, top = box.dividers.top;
    for (double x : box.dividers.x) AddToSolid(&solid, {{x, t, t}, {x + t, top, box.depth - t}});
    for (double z : box.dividers.z) AddToSolid(&solid, {{t, t, z}, {box.width - t, top, z + t}});
    return solid;
}

Solid LidSolid(const BoxDesign& box, const LidDesign& lid) {
    Solid solid;
    if (lid.style == LidStyle::kNone) return solid;
    const double t = box.thickness, top = box.height + t;
    const double half = lid.play / 2;
    if (lid.style == LidStyle::kCap) {
        // With t = 3 and play 0.4 the cap reaches 3.2 beyond the box, and its cavity starts at
        // -0.2.
        const double out = t + half;
        const Block cap = {{-out, top - lid.height, -out}, {box.width + out, top, box.depth + out}};
        return HollowBox(cap, t, OpenFace(1, false));
    }
    solid.push_back({{0, top - t, 0}, {box.width, top, box.depth}});
    const double in = t + half;
    const Block rim = {{in, top - t - lid.height, in}, {box.width - in, top - t, box.depth - in}};
    for (const Block& b : HollowBox(rim, t, OpenFace(1, false) | OpenFace(1, true)))
        AddToSolid(&solid, b);
    return solid;
}

Solid DesignSolid(const BoxDesign& box, const LidDesign& lid) {
    Solid solid = IntendedSolid(box);
    for (const Block& b : LidSolid(box, lid)) AddToSolid(&solid, b);
    return solid;
}
