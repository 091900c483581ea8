/*
 * Writes the layout report for people, as lines of text on the stream it is given.
 * WriteLayoutReport goes from the panel sizes through the sheets, their use, the fit, the overlaps
 * and the cut length to the part sizes, then for a jointed design to the joints with their check
 * and to any dividers. The helpers above it return a phrase for a line or print one section. Each
 * public function turns the unit into a suffix with its own leading space, empty when there is no
 * unit, and the helpers append that suffix as it stands.
 */
#include "cli/report_text.h"

#include <string>

#include "layout/length_text.h"
#include "text/number_text.h"

namespace {

// Starts with a space so that it can follow a size directly. It carries no unit, as the size
// before it has one.
std::string Where(const Extent& e) {
    return " (x " + LengthText(e.x0) + " to " + LengthText(e.x1) + ", y " + LengthText(e.y0) +
           " to " + LengthText(e.y1) + ")";
}

// The size comes from the corners, so a box from x 10 to 60 and y 5 to 35 is 50 by 30.
std::string Span(const Extent& e, const std::string& unit) {
    return LengthText(e.x1 - e.x0) + " x " + LengthText(e.y1 - e.y0) + unit + Where(e);
}

// A sheet's size is the input as given (the float the program holds), so a
// 304.8 sheet reads 304.8; where it lies is in the file's five decimals.
std::string SheetSpan(const Extent& e, const std::string& unit) {
    return ShortestNumberText(static_cast<float>(e.x1 - e.x0)) + " x " +
           ShortestNumberText(static_cast<float>(e.y1 - e.y0)) + unit + Where(e);
}

// The unit is written once, after the second number.
std::string Size(double a, double b, const std::string& unit) {
    return LengthText(a) + " x " + LengthText(b) + unit;
}

std::string CountWord(int n) {
    static const char* const kWords[] = {"no", "one", "two", "three", "four", "five", "six"};
    // The range test keeps the index inside the table; other numbers, negative ones included, are
    // written in digits.
    return n >= 0 && n <= 6 ? kWords[n] : std::to_string(n);
}

void WriteProtrusion(FILE* out, const SheetProtrusion& p, const std::string& unit) {
    // Pairs each amount with the edge's name in the text: what lies below the sheet is past its
    // bottom edge, what lies above it past its top edge.
    const struct {
        double amount;
        const char* edge;
    } edges[] = {{p.left, "left"}, {p.right, "right"}, {p.below, "bottom"}, {p.above, "top"}};
    std::string text;
    for (const auto& e : edges) {
        // The comparison is exact, so an edge is left out only when its amount is exactly 0; even
        // a tiny amount is named.
        if (e.amount == 0) continue;
        // A part past two edges gets both on one line, parted by a comma.
        if (!text.empty()) text += ", ";
        text += LengthText(e.amount) + unit + " past the " + e.edge + " edge";
    }
    fprintf(out, "  %s: %s\n", p.part.c_str(), text.c_str());
}

// Two sizes for each part: the nominal one without the kerf, then the box of the path that is cut.
void WritePartSizes(FILE* out, const LayoutReport& report, const std::string& unit) {
    fprintf(out,
            "Part sizes (as placed: as designed, then the box of the cut path with the "
            "kerf):\n");
    for (const ReportedPartSize& p : report.part_sizes)
        fprintf(out, "  %s: %s, cut %s\n", p.part.c_str(),
                Size(p.nominal_width, p.nominal_height, unit).c_str(),
                Size(p.cut_width, p.cut_height, unit).c_str());
}

// The solids the assembly check fills: the walls, the dividers' slabs and
// the lid.
std::string Filled(const JointReport& joints) {
    // Dividers count as present if they run in either direction. The phrase fits after "fill" or
    // "hold" in the check's sentence: with dividers and a lid it is "its walls, dividers and lid",
    // with neither just "its walls".
    const bool dividers = !joints.box.dividers.x.empty() || !joints.box.dividers.z.empty();
    const bool lid = joints.lid.style != LidStyle::kNone;
    return std::string("its walls") + (dividers && lid ? ", dividers and lid"
                                       : dividers      ? " and dividers"
                                       : lid           ? " and lid"
                                                       : "");
}

// Prints the edges, the kerf, then dogbones and clearance if the design has them, and the outcome
// of the check last. The number of reliefs is passed in because it stands in the layout report,
// not in the joint report.
void WriteJoints(FILE* out, const JointReport& joints, int reliefs, const std::string& u) {
    fprintf(out, "Finger joints (each edge between its corners; the first face has both ends):\n");
    for (const BoxEdge& e : joints.edges) {
        const std::string pair = e.first + " and " + e.second;
        // An edge without divisions has nothing to count or measure, so it gets a line of words
        // instead.
        if (e.divisions == 0) {
            fprintf(out, "  %-18s no joint, the top is open\n", (pair + ":").c_str());
            continue;
        }
        // The divisions alternate between the two faces, starting with the first. Whole-number
        // division shares them out: 7 divisions give (7 + 1) / 2 = 4 to the first face and 7 / 2 =
        // 3 to the second. The name is padded to 18 characters so that the columns line up.
        fprintf(out, "  %-18s %d of %s (%d on %s, %d on %s)\n", (pair + ":").c_str(), e.divisions,
                (LengthText(e.width) + u).c_str(), (e.divisions + 1) / 2, e.first.c_str(),
                e.divisions / 2, e.second.c_str());
    }
    fprintf(out, "Kerf: %s, each cut path half of it outside the part\n",
            (ShortestNumberText(joints.kerf) + u).c_str());  // as given
    if (joints.dogbone > 0)
        fprintf(out, "Dogbones: a %s tool, a relief at each of the %d corners it cannot reach\n",
                (ShortestNumberText(joints.dogbone) + u).c_str(), reliefs);
    // The clearance is split between finger and gap: with 0.2, a finger is 0.1 narrower and its
    // gap 0.1 wider, which makes 0.2 of play.
    if (joints.clearance > 0)
        fprintf(out,
                "Clearance: %s, the play in each joint: each finger %s narrower than its "
                "division, each gap as much wider\n",
                (ShortestNumberText(joints.clearance) + u).c_str(),
                (LengthText(joints.clearance / 2) + u).c_str());
    // A failed check ends the section here, so none of the claims below are printed for it.
    // Dividers are still listed afterwards, since the caller writes them.
    if (!joints.check_problem.empty()) {
        fprintf(out, "Assembly check: FAILED: %s\n", joints.check_problem.c_str());
        return;
    }
    // What the check proves: the parts as written, each stood where its
    // placement says with the kerf taken off, against the design's solid.
    const std::string stood =
        "Assembly check: passed; stood where their placements put them, the kerf taken off, "
        "the parts ";
    // Stays empty without dogbones, so that the sentence does not speak of reliefs that are not
    // there.
    const std::string relieved =
        joints.dogbone > 0 ? "; the reliefs are the tool's discs at the corners it cannot reach, "
                             "and nowhere else"
                           : "";
    // With clearance the parts no longer fill the solid, so the sentence says they hold it at most
    // once and gives the volume left empty. Without it they fill the solid exactly once.
    if (joints.clearance > 0) {
        // The empty space is a volume, so the unit is cubed: the suffix " mm" becomes " mm^3".
        // Without a unit the ^3 is dropped as well.
        const std::string empty = LengthText(joints.empty) + (u.empty() ? "" : u + "^3");
        fprintf(out,
                "%shold %s at most once, nothing outside them, and leave %s empty, the joints' "
                "play; cut without the clearance they fill them exactly once%s\n",
                stood.c_str(), Filled(joints).c_str(), empty.c_str(), relieved.c_str());
    } else
        fprintf(out,
                "%sfill %s exactly once, no point held twice or left empty and none outside "
                "them, every contour a clean path%s\n",
                stood.c_str(), Filled(joints).c_str(), relieved.c_str());
}

// Where the lid sits on the box, and its size.
void WriteLid(FILE* out, const JointReport& joints, const std::string& u) {
    const LidDesign& lid = joints.lid;
    // Gives the lower and upper corner of the lid's shell; indices 0 and 2 are the axes of the
    // box's width and depth.
    const LidShellPlace at = LidShellPlacement(joints.box, lid);
    const std::string size = Size(at.hi[0] - at.lo[0], at.hi[2] - at.lo[2], u);
    const std::string high = LengthText(lid.height) + u;
    // The play is the total across the box, so half of it lies on each side.
    const std::string side = LengthText(lid.play / 2) + u;
    // The flat lid's plate has the box's outer width and depth, so the shell's size describes only
    // the rim. For a cap the shell's size is that of the cap. No other style prints a line.
    if (lid.style == LidStyle::kFlat)
        fprintf(out,
                "Lid: flat, a plate %s on the walls; under it a rim %s outside and %s high, %s "
                "inside the walls all round\n",
                Size(joints.box.width, joints.box.depth, u).c_str(), size.c_str(), high.c_str(),
                side.c_str());
    else if (lid.style == LidStyle::kCap)
        fprintf(out,
                "Lid: a cap %s outside and %s high over the box, its inside %s clear of the "
                "box's outside all round\n",
                size.c_str(), high.c_str(), side.c_str());
}

// Joins the values as in speech: one alone, two with "and", three as "a, b and c". The unit
// follows only the last.
std::string Lengths(const std::vector<double>& values, const std::string& unit) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : i + 1 == values.size() ? " and " : ", ") + LengthText(values[i]);
    return text + unit;
}

// Each stretch has its own count and width, so here the unit is repeated with each one.
std::string Divisions(const std::vector<DividerStretch>& stretches, const std::string& unit) {
    std::string text;
    for (const DividerStretch& s : stretches)
        text += (text.empty() ? "" : ", ") + std::to_string(s.divisions) + " of " +
                LengthText(s.width) + unit;
    return text;
}

void WriteDividers(FILE* out, const JointReport& joints, const std::string& u) {
    const BoxDesign& box = joints.box;
    const DividerSet& d = box.dividers;
    // Dividers stand on the bottom panel, so its thickness comes off their top; the compartments
    // have the same height.
    const double height = d.top - box.thickness;
    fprintf(out, "Dividers (%s thick, %s high above the bottom, half-lapped where they cross):\n",
            (LengthText(box.thickness) + u).c_str(), (LengthText(height) + u).c_str());
    // A direction without dividers is left out, though the compartments below still list its
    // single inside size.
    if (!d.x.empty())
        fprintf(out, "  across the width  %zu, at x %s\n", d.x.size(), Lengths(d.x, u).c_str());
    if (!d.z.empty())
        fprintf(out, "  across the depth  %zu, at z %s\n", d.z.size(), Lengths(d.z, u).c_str());
    fprintf(out, "Compartments (inside, %s high):\n", (LengthText(height) + u).c_str());
    // Axis 0 runs along the width and axis 2 along the depth.
    for (int axis : {0, 2}) {
        std::vector<double> sizes;
        for (const CompartmentSpan& c : Compartments(box, axis)) sizes.push_back(c.to - c.from);
        fprintf(out, "  %s  %s\n", axis == 0 ? "widths" : "depths", Lengths(sizes, u).c_str());
    }
    fprintf(out,
            "Divider tabs (each stretch between the walls and the dividers across it divided "
            "on its own; the 2nd, 4th, ... divisions are tabs):\n");
    for (const DividerEdge& e : joints.divider_edges)
        fprintf(out, "  %s, %s: %s\n", e.divider.c_str(), DividerSideName(e.side),
                Divisions(e.stretches, u).c_str());
}

}  // namespace

void WriteLayoutReport(FILE* out, const LayoutReport& report, const ReportedPanelSizes& s,
                       const JointReport* joints, const char* unit) {
    // The leading space is put in here once, so that no helper has to know whether there is a
    // unit.
    const std::string u = unit ? std::string(" ") + unit : "";
    fprintf(out, joints ? "Panel sizes (outer faces, before the kerf):\n" : "Panel sizes:\n");
    fprintf(out, "  front and back  %s\n", Size(s.front_width, s.front_height, u).c_str());
    fprintf(out, "  sides           %s\n", Size(s.side_width, s.side_height, u).c_str());
    // Without joints there is no lid to ask about, so the null test must come first.
    const bool lid = joints && joints->lid.style != LidStyle::kNone;
    // The lid is tried before the open top, so a box with both is said to be closed by its lid.
    fprintf(out, "  top and bottom  %s%s\n", Size(s.top_width, s.top_depth, u).c_str(),
            lid                              ? " (no top: the lid closes the box)"
            : joints && joints->box.open_top ? " (no top: the box is open)"
                                             : "");
    if (lid) WriteLid(out, *joints, u);
    fprintf(out, "Layout extent: %s\n", Span(report.panels, u).c_str());
    // A single sheet is described on one line; otherwise the count comes first, then a line for
    // each sheet, numbered from 1.
    if (report.sheets.size() == 1) {
        fprintf(out, "Sheet: %s\n", SheetSpan(report.sheets[0], u).c_str());
    } else {
        fprintf(out, "Sheets: %zu\n", report.sheets.size());
        for (size_t i = 0; i < report.sheets.size(); ++i)
            fprintf(out, "  sheet %zu: %s\n", i + 1, SheetSpan(report.sheets[i], u).c_str());
    }
    fprintf(out,
            "Area bound: %d sheet%s (the area inside the parts' cut paths over a sheet's, rounded "
            "up)\n",
            report.area_bound, report.area_bound == 1 ? "" : "s");
    // Takes the unit as it was given, not the suffix, because WriteSheetUse builds its own.
    WriteSheetUse(out, report, unit);
    if (report.protrusions.empty()) {
        fprintf(out, "Sheet fit: fits, every panel lies within %s\n",
                report.sheets.size() > 1 ? "its sheet" : "the sheet");
    } else {
        // Each protrusion stands for one panel, however many edges it crosses, so their number is
        // the number of panels sticking out.
        fprintf(out, "Sheet fit: does not fit, %zu of %d panels stick out\n",
                report.protrusions.size(), report.part_count);
        for (const SheetProtrusion& p : report.protrusions) WriteProtrusion(out, p, u);
    }
    if (report.overlaps.empty()) {
        fprintf(out, "Overlapping outlines: none\n");
    } else {
        fprintf(out, "Overlapping outlines:\n");
        for (const OutlineOverlap& o : report.overlaps)
            fprintf(out, "  %s and %s: %s\n", o.first.c_str(), o.second.c_str(),
                    Span(o.shared, u).c_str());
    }
    // The length takes the slots in too, so the words say so where there are any.
    const std::string holes = report.holes == 0 ? ""
                              : report.holes == 1
                                  ? " and their slot"
                                  : " and their " + std::to_string(report.holes) + " slots";
    // With six panels and two slots the words are "the six panel outlines and their 2 slots".
    fprintf(out, "Total cut length: %s (the %s panel outlines%s)\n",
            (LengthText(report.cut_length) + u).c_str(), CountWord(report.part_count).c_str(),
            holes.c_str());
    WritePartSizes(out, report, u);
    // The joints and the dividers come from the same joint report; a design without joints ends at
    // the part sizes.
    if (joints) WriteJoints(out, *joints, report.reliefs, u);
    if (joints && !joints->divider_edges.empty()) WriteDividers(out, *joints, u);
}

void WritePartPlacements(FILE* out, const Layout& layout, const char* unit) {
    const std::string u = unit ? std::string(" ") + unit : "";
    fprintf(out, "Parts on the sheets:\n");
    for (const PlacedPart& p : layout.parts) {
        const Extent e = OutlineExtent(OuterOutline(p.part));
        // The position is taken from the sheet's own lower-left corner, since sheets lie at
        // different places in the layout. p.sheet counts from 0 and must be a valid index into
        // layout.sheets.
        const Extent sheet = OutlineExtent(layout.sheets[p.sheet]);
        fprintf(out, "  %s: sheet %d at %s, %s%s\n", p.part.name.c_str(), p.sheet + 1,
                LengthText(e.x0 - sheet.x0).c_str(), (LengthText(e.y0 - sheet.y0) + u).c_str(),
                p.rotated ? ", turned" : "");
    }
}

void WriteSheetUse(FILE* out, const LayoutReport& report, const char* unit) {
    const std::string u = unit ? std::string(" ") + unit : "";
    fprintf(out,
            "Sheet use (the area inside the parts' cut paths over the sheet's, and their cut "
            "length):\n");
    // The number printed is the sheet's index plus 1, so skipping an empty sheet does not renumber
    // the later ones.
    for (size_t i = 0; i < report.sheet_use.size(); ++i) {
        const SheetUse& s = report.sheet_use[i];
        if (s.parts == 0) continue;  // one design's parts in a job leave some sheets to others
        // The use is a share of 1: 0.5 is written as 50 with a percent sign.
        fprintf(out, "  sheet %zu: %d part%s, %s %%, cut length %s\n", i + 1, s.parts,
                s.parts == 1 ? "" : "s", LengthText(100 * s.use).c_str(),
                (LengthText(s.cut_length) + u).c_str());
    }
}
