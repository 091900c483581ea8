/*
 * Measures a finished layout in one pass over its parts, which adds up the totals and tests each
 * part against its sheet and the later parts on it; a pass over the sheets then turns the summed
 * areas into shares. Positions, protrusions and overlaps rest on the bounding boxes of outer
 * outlines. The layout needs at least one sheet, and each part a valid sheet index.
 */
#include "design/layout_report.h"

#include <algorithm>

#include "design/panel_sizing.h"
#include "layout/corner_relief.h"
#include "layout/packing.h"

namespace {

// A part inside its sheet gives a negative amount, which becomes 0 like one within the tolerance:
// 0.00005 gives 0, while 0.3 stays 0.3.
double Beyond(double amount) {
    return amount > kReportTolerance ? amount : 0.0;
}

}  // namespace

ReportedPanelSizes ReportedSizes(const ExportOptions& options) {
    if (options.joints.joints == kJointsNone) {
        const PanelSizeSet s = PanelSizesOf(options);
        return {s.front_width, s.front_height, s.side_width,
                s.side_height, s.top_width,    s.top_depth};
    }
    const BoxDesign b = JointedBoxDesign(options);
    // The sides are as wide as the box is deep: 5 wide, 10 high and 4 deep gives a front of 5 by
    // 10, sides of 4 by 10 and a top of 5 by 4.
    return {b.width, b.height, b.depth, b.height, b.width, b.depth};
}

LayoutReport ComputeLayoutReport(const Layout& layout, double kerf) {
    return ComputeLayoutReport(layout, std::vector<double>(layout.parts.size(), kerf));
}

// There must be a kerf for each part, in the parts' order; a shorter list makes at() throw.
LayoutReport ComputeLayoutReport(const Layout& layout, const std::vector<double>& kerfs) {
    LayoutReport report;
    report.part_count = static_cast<int>(layout.parts.size());
    report.cut_length = 0;
    report.reliefs = 0;
    report.holes = 0;
    for (const Outline& sheet : layout.sheets) report.sheets.push_back(OutlineExtent(sheet));
    report.sheet_use.assign(layout.sheets.size(), SheetUse{0, 0, 0, 0});
    for (int i = 0; i < report.part_count; ++i) {
        const PlacedPart& part = layout.parts[i];
        const Extent e = OutlineExtent(OuterOutline(part.part));
        // The first part starts the box, so the origin is not drawn into it when every part lies
        // away from it.
        report.panels =
            i == 0 ? e
                   : Extent{std::min(report.panels.x0, e.x0), std::min(report.panels.y0, e.y0),
                            std::max(report.panels.x1, e.x1), std::max(report.panels.y1, e.y1)};
        const Extent& sheet = report.sheets.at(part.sheet);
        // Every edge is axis-parallel, so the cut path's box is the part's
        // grown by half the kerf on each side.
        const double kerf = kerfs.at(i);
        // With a kerf of 0.01, a cut path 5.01 wide is reported as 5 nominal and 5.01 cut.
        report.part_sizes.push_back(
            {part.part.name, e.x1 - e.x0 - kerf, e.y1 - e.y0 - kerf, e.x1 - e.x0, e.y1 - e.y0});
        const SheetProtrusion p = {part.part.name, Beyond(sheet.x0 - e.x0), Beyond(e.x1 - sheet.x1),
                                   Beyond(sheet.y0 - e.y0), Beyond(e.y1 - sheet.y1)};
        if (p.left || p.right || p.below || p.above) report.protrusions.push_back(p);
        const double cut = CutLength(part.part);
        report.cut_length += cut;
        report.reliefs += ReliefCount(part.part);
        // The outer outline is one of the contours, so a part with three of them has two holes.
        report.holes += static_cast<int>(part.part.contours.size()) - 1;
        SheetUse& use = report.sheet_use.at(part.sheet);
        ++use.parts;
        use.part_area += CutArea(part.part);
        use.cut_length += cut;

        // Starting after i meets each pair once, and names it in the layout's order.
        for (int j = i + 1; j < report.part_count; ++j) {
            if (layout.parts[j].sheet != part.sheet) continue;
            const Extent f = OutlineExtent(OuterOutline(layout.parts[j].part));
            // The intersection of the two boxes: spans 0 to 5 and 4 to 9 share 4 to 5. Boxes apart
            // give a negative width, as 0 to 5 and 6 to 9 give 6 to 5, which fails the test below.
            const Extent shared = {std::max(e.x0, f.x0), std::max(e.y0, f.y0), std::min(e.x1, f.x1),
                                   std::min(e.y1, f.y1)};
            // Outlines that only share an edge, like front and back, are cut apart.
            if (shared.x1 - shared.x0 > kReportTolerance &&
                shared.y1 - shared.y0 > kReportTolerance)
                report.overlaps.push_back({part.part.name, layout.parts[j].part.name, shared});
        }
    }
    for (size_t s = 0; s < report.sheets.size(); ++s) {
        const Extent& e = report.sheets[s];
        const double area = (e.x1 - e.x0) * (e.y1 - e.y0);
        SheetUse& use = report.sheet_use[s];
        // A sheet without area gets a use of 0 instead of a division by zero.
        use.use = area > 0 ? use.part_area / area : 0;
    }
    // No layout, however the parts nest, takes fewer sheets than their
    // material fills.
    double area = 0;
    for (const SheetUse& use : report.sheet_use) area += use.part_area;
    // The bound is counted in sheets of the first one's size.
    const Extent& first = report.sheets.at(0);
    report.area_bound = SheetsForArea(area, {first.x1 - first.x0, first.y1 - first.y0});
    return report;
}
