/*
 * Measures a cutting layout, then prints the result. ComputeLayoutReport reduces each outline to
 * its bounding box to find protrusions and overlaps, and walks its corners for the cut length.
 * WriteLayoutReport formats those findings, but takes the panel sizes from shared state, so that
 * state must still belong to the layout that was measured.
 */
#include "cli/layout_report.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/state.h"
#include "cli/length_text.h"

namespace {

// A negative amount means inside the sheet. Anything up to the tolerance becomes exactly 0, so
// 0.00005 gives 0 and 0.2 stays 0.2; callers can then test against 0 directly.
double Beyond(double amount) {
    return amount > kReportTolerance ? amount : 0.0;
}

double Perimeter(const LayoutOutline& outline) {
    double length = 0;
    for (int k = 0; k < kOutlineCorners; ++k) {
        const LayoutCorner& a = outline.corner[k];
        // The modulo pairs the last corner with the first, which closes the outline.
        const LayoutCorner& b = outline.corner[(k + 1) % kOutlineCorners];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

std::string Span(const Extent& e, const std::string& unit) {
    return LengthText(e.x1 - e.x0) + " x " + LengthText(e.y1 - e.y0) + unit + " (x " +
           LengthText(e.x0) + " to " + LengthText(e.x1) + ", y " + LengthText(e.y0) + " to " +
           LengthText(e.y1) + ")";
}

std::string Size(double a, double b, const std::string& unit) {
    return LengthText(a) + " x " + LengthText(b) + unit;
}

void WriteProtrusion(FILE* out, const SheetProtrusion& p, const std::string& unit) {
    const struct {
        double amount;
        const char* edge;
    } edges[] = {{p.left, "left"}, {p.right, "right"}, {p.below, "bottom"}, {p.above, "top"}};
    std::string text;
    for (const auto& e : edges) {
        // The exact comparison works because Beyond has already turned small amounts into 0.
        if (e.amount == 0) continue;
        if (!text.empty()) text += ", ";
        text += LengthText(e.amount) + unit + " past the " + e.edge + " edge";
    }
    fprintf(out, "  %s: %s\n", kOutlineNames[p.outline], text.c_str());
}

}  // namespace

LayoutReport ComputeLayoutReport(const LayoutOutline outlines[kLayoutOutlines]) {
    LayoutReport report;
    report.panels = ExtentOfOutlines(outlines, kFirstPanelOutline, kPanelOutlines);
    report.sheet = OutlineExtent(outlines[kSheetOutline]);
    report.cut_length = 0;
    const Extent& sheet = report.sheet;
    for (int i = kFirstPanelOutline; i < kLayoutOutlines; ++i) {
        const Extent e = OutlineExtent(outlines[i]);
        // With a sheet from x 0 to 24 and a panel from 20 to 24.5, left is -20 and becomes 0,
        // while right is 0.5.
        const SheetProtrusion p = {i, Beyond(sheet.x0 - e.x0), Beyond(e.x1 - sheet.x1),
                                   Beyond(sheet.y0 - e.y0), Beyond(e.y1 - sheet.y1)};
        if (p.left || p.right || p.below || p.above) report.protrusions.push_back(p);
        // Each panel counts its whole outline, so an edge shared by two panels is counted twice.
        report.cut_length += Perimeter(outlines[i]);

        // Starting after i visits each pair once and keeps first below second.
        for (int j = i + 1; j < kLayoutOutlines; ++j) {
            const Extent f = OutlineExtent(outlines[j]);
            // The larger low and the smaller high bound the common region. Spans 0 to 4 and 3 to 7
            // share 3 to 4; spans 0 to 4 and 5 to 7 give 5 to 4, a negative width that the test
            // below rejects.
            const Extent shared = {std::max(e.x0, f.x0), std::max(e.y0, f.y0), std::min(e.x1, f.x1),
                                   std::min(e.y1, f.y1)};
            // Outlines that only share an edge, like front and back, are cut apart.
            if (shared.x1 - shared.x0 > kReportTolerance &&
                shared.y1 - shared.y0 > kReportTolerance)
                report.overlaps.push_back({i, j, shared});
        }
    }
    return report;
}

void WriteLayoutReport(FILE* out, const LayoutReport& report, const char* unit) {
    const std::string u = unit ? std::string(" ") + unit : "";
    fprintf(out, "Panel sizes:\n");
    fprintf(out, "  front and back  %s\n", Size(FrontWidth, FrontHeight, u).c_str());
    fprintf(out, "  sides           %s\n", Size(SideWidth, SideHeight, u).c_str());
    fprintf(out, "  top and bottom  %s\n", Size(TopWidth, TopDepth, u).c_str());
    fprintf(out, "Layout extent: %s\n", Span(report.panels, u).c_str());
    fprintf(out, "Sheet: %s\n", Span(report.sheet, u).c_str());
    if (report.protrusions.empty()) {
        fprintf(out, "Sheet fit: fits, every panel lies within the sheet\n");
    } else {
        // A panel adds at most one protrusion, however many edges it passes, so the list's size is
        // a count of panels.
        fprintf(out, "Sheet fit: does not fit, %zu of %d panels stick out\n",
                report.protrusions.size(), kPanelOutlines);
        for (const SheetProtrusion& p : report.protrusions) WriteProtrusion(out, p, u);
    }
    if (report.overlaps.empty()) {
        fprintf(out, "Overlapping outlines: none\n");
    } else {
        fprintf(out, "Overlapping outlines:\n");
        for (const OutlineOverlap& o : report.overlaps)
            fprintf(out, "  %s and %s: %s\n", kOutlineNames[o.first], kOutlineNames[o.second],
                    Span(o.shared, u).c_str());
    }
    fprintf(out, "Total cut length: %s (the six panel outlines)\n",
            (LengthText(report.cut_length) + u).c_str());
}
