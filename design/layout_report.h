// What a report tells about a cutting layout, as numbers: the panel sizes,
// how far the layout reaches, whether it fits its sheets (and if not, which
// parts stick out and by how much), which outlines overlap, and how long the
// cut is; for a jointed box also each edge's fingers and the assembly check.
// The exporter writes them as text or JSON (cli/).
#pragma once

#include <string>
#include <vector>

#include "design/design_options.h"
#include "layout/dividers.h"
#include "layout/finger_joints.h"
#include "layout/lid_parts.h"
#include "layout/part.h"

// Float inputs differ from the decimals the user typed by a few millionths
// per term; closer than this, an outline counts as on the sheet's edge and
// two outlines as touching.
constexpr double kReportTolerance = 1e-4;

struct SheetProtrusion {
    std::string part;                  // its name
    double left, right, below, above;  // how far past each edge of its sheet; 0 if not
};

struct OutlineOverlap {
    std::string first, second;  // the parts' names, in the layout's order
    Extent shared;              // the region both bounding boxes cover
};

// What one sheet holds: its parts' material as cut over the sheet's area,
// and the length of their cut.
struct SheetUse {
    int parts;
    double part_area;   // the parts as cut, holes and reliefs taken out
    double use;         // part_area over the sheet's area, 0 to 1
    double cut_length;  // the contours of its parts
};

// A part's size as placed, along x and y: as designed, and the box of the
// path that cuts it, half a kerf outside it all round.
struct ReportedPartSize {
    std::string part;  // its name
    double nominal_width, nominal_height;
    double cut_width, cut_height;
};

struct LayoutReport {
    Extent panels;               // the parts together
    std::vector<Extent> sheets;  // in order
    int area_bound;              // the fewest sheets the parts' area fills, no waste at all
    int part_count;
    std::vector<SheetProtrusion> protrusions;  // none: the layout fits its sheets
    std::vector<OutlineOverlap> overlaps;      // between parts on one sheet
    double cut_length;  // the parts' contours as cut, holes and reliefs too; not the sheets' edges
    int reliefs;        // the corners relieved for a round tool
    int holes;          // the parts' inner contours (slots)
    std::vector<SheetUse> sheet_use;           // per sheet, in order
    std::vector<ReportedPartSize> part_sizes;  // per part, in order
};

// kerf: the width the parts were cut with (their contours as laid out are
// the cut paths), 0 for a plain layout.
LayoutReport ComputeLayoutReport(const Layout& layout, double kerf = 0);

// The same with each part's own kerf, in the layout's order: a job's
// designs may be cut alike or be plain.
LayoutReport ComputeLayoutReport(const Layout& layout, const std::vector<double>& kerfs);

// The sizes the report gives the panels: width and height of the front and
// back, of the sides, and of the top and bottom.
struct ReportedPanelSizes {
    double front_width, front_height, side_width, side_height, top_width, top_depth;
};

// Of the options' box: its plain panel sizes (PanelSizesOf), or the outer
// faces of a jointed box.
ReportedPanelSizes ReportedSizes(const ExportOptions& options);

// A jointed box: the design and its lid, the kerf, the clearance and the
// tool's diameter, the division of its edges (the lid's after the box's),
// and what the assembly check found ("" when it passed) and, with
// clearance, the volume of the walls it leaves empty.
struct JointReport {
    BoxDesign box;
    LidDesign lid = {LidStyle::kNone, 0, 0, 0};
    double kerf;
    double clearance = 0;
    double dogbone = 0;  // 0: no reliefs
    std::vector<BoxEdge> edges;
    std::vector<DividerEdge> divider_edges;  // none without dividers
    std::string check_problem;
    double empty = 0;
};
