/*
 * Takes a design through jointing and kerf to cut contours, and checks parts against the solid the
 * design describes. JointedDesignParts works in nominal sizes, CutJointedParts then offsets the
 * contours, and the two checking functions compare the outcome with the intended solid. The edges
 * gathered while jointing must be kept for CheckJointedParts, which works out the expected play
 * from them.
 */
#include "layout/jointed_layout.h"

#include <cmath>
#include <cstdio>

#include "layout/assembly_check.h"
#include "layout/dividers.h"
#include "layout/intended_solid.h"
#include "layout/kerf.h"
#include "layout/rows_layout.h"

bool JointedDesignParts(const BoxDesign& box, const LidDesign& lid, double clearance,
                        std::vector<Part>* parts, std::vector<BoxEdge>* edges,
                        std::string* message) {
    if (!DivideBoxEdges(box, edges, message)) {
        *message += " (give a smaller --finger)";
        return false;
    }
    *parts = FingerJointParts(BoxParts(box), *edges, box.thickness, clearance);
    // Runs before the lid's parts are appended, so it is handed the box's parts alone.
    if (!AddDividers(box, parts, message, clearance)) return false;
    std::vector<Part> lid_parts;
    if (!LidParts(box, lid, clearance, &lid_parts, edges, message)) {
        *message += " (give a higher --lid-height)";
        return false;
    }
    parts->insert(parts->end(), lid_parts.begin(), lid_parts.end());
    return true;
}

bool CutJointedParts(const BoxDesign& box, const LidDesign& lid, double kerf, double clearance,
                     std::vector<Part>* cut, std::vector<BoxEdge>* edges, std::string* message) {
    if (!JointedDesignParts(box, lid, clearance, cut, edges, message)) return false;
    *cut = KerfCutParts(*cut, kerf);
    return true;
}

bool CutJointedParts(const BoxDesign& box, double kerf, std::vector<Part>* cut,
                     std::vector<BoxEdge>* edges, std::string* message) {
    // The zero clearance lets LayOutJointedBox demand an exact fill.
    return CutJointedParts(box, LidDesign{LidStyle::kNone, 0, 0, 0}, kerf, 0, cut, edges, message);
}

int LayOutJointedBox(const BoxDesign& box, double kerf, double sheet_length, double sheet_width,
                     Layout* layout, std::vector<BoxEdge>* edges, std::string* message) {
    std::vector<Part> cut;
    if (!CutJointedParts(box, kerf, &cut, edges, message)) return kJointedRefused;
    *layout = RowsOfParts(cut, sheet_length, sheet_width);
    // The check reads the parts back from the layout in their written form, so rounding and
    // placement are tested too. On a fault the layout has already been filled.
    return CheckPartsFillSolid(AsWritten(LaidOutParts(*layout)), box.thickness, kerf,
                               IntendedSolid(box), kWrittenTolerance, message)
               ? kJointedOk
               : kJointedFault;
}

double JointPlayVolume(const std::vector<BoxEdge>& edges, double thickness, double clearance) {
    double volume = 0;
    // An edge of n pieces has n - 1 breaks; with 5 pieces, clearance 0.2 and thickness 3 that is 4
    // * 0.1 * 9 = 3.6. An undivided edge, with 0 divisions, would otherwise count as -1 break.
    for (const BoxEdge& e : edges)
        if (e.divisions > 1) volume += (e.divisions - 1) * clearance / 2 * thickness * thickness;
    return volume;
}

namespace {

// Sums |dx| + |dy|, which is the exact length for sides parallel to the axes and an upper bound
// for slanted ones; the modulo closes the contour.
double Perimeter(const Outline& o) {
    double length = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const Point& a = o[i];
        const Point& b = o[(i + 1) % o.size()];
        length += std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
    }
    return length;
}

}  // namespace

bool CheckJointedParts(const std::vector<Part>& written, const BoxDesign& box, const LidDesign& lid,
                       double kerf, double clearance, const std::vector<BoxEdge>& edges,
                       std::string* problem, double* empty) {
    *empty = 0;
    const Solid solid = DesignSolid(box, lid);
    const double t = box.thickness;
    if (clearance == 0)
        return CheckPartsFillSolid(written, t, kerf, solid, kWrittenTolerance, problem);
    // With play, gaps are expected, so this pass rejects overlap and material outside the solid
    // and measures the unfilled volume into empty.
    if (!CheckPartsFillSolid(written, t, kerf, solid, kWrittenTolerance, problem,
                             FillRule::kAtMostOnce, empty))
        return false;
    // Each written line may lie up to the tolerance off, and the volume
    // with it: by its length times the thickness.
    double slack = 0;
    for (const Part& part : written)
        for (const Outline& contour : part.contours)
            slack += Perimeter(contour) * t * 2 * kWrittenTolerance;
    std::vector<DividerEdge> divider_edges;
    std::string unused;
    DivideDividerEdges(box, &divider_edges, &unused);  // as the parts were cut
    const double play =
        JointPlayVolume(edges, t, clearance) + DividerPlayVolume(box, divider_edges, clearance);
    // Filling at most once would also accept a missing finger, so the empty volume has to match
    // the computed play.
    if (std::fabs(*empty - play) > slack) {
        char text[200];
        snprintf(text, sizeof text,
                 "the parts leave %g of the walls empty, where the joints' play is %g", *empty,
                 play);
        *problem = text;
        return false;
    }
    // A matching total does not show where the gaps lie, so the design is cut again without
    // clearance and must fill the solid exactly. These parts never pass through AsWritten, hence
    // the other tolerance.
    std::vector<Part> tight;
    std::vector<BoxEdge> tight_edges;
    if (!CutJointedParts(box, lid, kerf, 0, &tight, &tight_edges, problem)) return false;
    if (CheckPartsFillSolid(tight, t, kerf, solid, kAssemblyTolerance, problem)) return true;
    *problem = "without the clearance, " + *problem;
    return false;
}
