/*
 * Builds a lid's finger-jointed parts in the box's coordinates, with height along y. LidParts
 * first lets LidFits turn down impossible sizes, then takes the rim's or cap's two corners from
 * LidShellPlacement. It makes the shell at its own origin, divides its edges, joints its parts and
 * only then moves them to the lower corner. Heights hang from LidTop, so the checks and the
 * placement agree on where the lid ends.
 */
#include "layout/lid_parts.h"

#include "layout/length_text.h"

namespace {

constexpr int kTopFace = 4, kBottomFace = 5;  // in HollowBoxFaces' order

}  // namespace

double LidTop(const BoxDesign& box) {
    return box.height + box.thickness;
}

LidShellPlace LidShellPlacement(const BoxDesign& box, const LidDesign& lid) {
    const double t = box.thickness, half = lid.play / 2, top = LidTop(box);
    if (lid.style == LidStyle::kCap) {
        // One thickness for the skirt wall plus half the play, so the skirt's inner face stays
        // half the play off the box.
        const double out = t + half;
        return {{-out, top - lid.height, -out}, {box.width + out, top, box.depth + out}};
    }
    // With a width of 100, thickness 3 and play 0.4, in is 3.2 and the rim runs from 3.2 to 96.8.
    // Its top, top - t, is box.height, level with the walls' top edges.
    const double in = t + half;
    return {{in, top - t - lid.height, in}, {box.width - in, top - t, box.depth - in}};
}

int LidFits(const BoxDesign& box, const LidDesign& lid, std::string* message) {
    const double t = box.thickness;
    if (lid.style == LidStyle::kFlat) {
        // The bottom takes one thickness of the open height; a rim of exactly the rest still
        // passes.
        const double inside = box.height - t;
        if (lid.height > inside) {
            *message = "the rim, " + LengthText(lid.height) +
                       " high, would reach below the bottom's inner face: the box is " +
                       LengthText(inside) + " high inside";
            return kLidTooHigh;
        }
        const LidShellPlace rim = LidShellPlacement(box, lid);
        for (int axis : {0, 2}) {
            const double across = rim.hi[axis] - rim.lo[axis];
            // Two strips of thickness t face each other here, so exactly 2 * t leaves nothing
            // between them and is refused too.
            if (across > 2 * t) continue;
            *message = "the rim would be " + LengthText(across) + " across its " +
                       (axis == 0 ? "width" : "depth") + " inside the walls, with no room inside " +
                       "its strips of " + LengthText(t);
            return kLidNoRim;
        }
    } else if (lid.style == LidStyle::kCap && lid.height > LidTop(box)) {
        *message = "the cap, " + LengthText(lid.height) +
                   " high, would reach below the box, which is " + LengthText(LidTop(box)) +
                   " high with its lid";
        return kLidTooHigh;
    }
    return kLidFits;
}

bool LidParts(const BoxDesign& box, const LidDesign& lid, double clearance,
              std::vector<Part>* parts, std::vector<BoxEdge>* edges, std::string* message) {
    // The parts are cleared even when the lid is then refused, while edges is left alone until the
    // lid has succeeded.
    parts->clear();
    if (lid.style == LidStyle::kNone) return true;
    if (LidFits(box, lid, message) != kLidFits) return false;
    const bool cap = lid.style == LidStyle::kCap;
    const LidShellPlace place = LidShellPlacement(box, lid);
    Shell shell;
    for (int k = 0; k < 3; ++k) shell.size[k] = place.hi[k] - place.lo[k];
    shell.faces =
        HollowBoxFaces(shell.size, cap ? "cap " : "rim ", cap ? PartRole::kLid : PartRole::kRim);
    shell.open.assign(shell.faces.size(), false);
    shell.open[kBottomFace] = true;
    shell.open[kTopFace] = !cap;
    shell.thickness = box.thickness;
    shell.finger = box.finger;
    shell.rule = EdgeRule::kShortEdges;
    shell.narrowest = lid.narrowest;
    std::vector<BoxEdge> shell_edges;
    if (!DivideShellEdges(shell, &shell_edges, message)) return false;
    if (!cap) {
        // The plate lies on the walls, its outer face the lid's top.
        const double footprint[3] = {box.width, LidTop(box), box.depth};
        // A hollow box as high as LidTop has its top face where the plate belongs, so the plate
        // needs no shift. It bypasses FingerJointParts and stays a plain rectangle without joints.
        Part plate = HollowBoxFaces(footprint, "", PartRole::kLid)[kTopFace];
        plate.name = "lid";
        parts->push_back(plate);
    }
    for (Part& part : FingerJointParts(ShellParts(shell), shell_edges, box.thickness, clearance)) {
        for (int k = 0; k < 3; ++k) part.placement.origin[k] += place.lo[k];
        parts->push_back(std::move(part));
    }
    edges->insert(edges->end(), shell_edges.begin(), shell_edges.end());
    return true;
}
