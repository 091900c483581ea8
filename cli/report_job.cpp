/*
 * Reports a job by tracing its boxes back to their designs. box_design gives each box's design,
 * and the box's name prefix then picks its parts out of the common layout. Each design is measured
 * afresh on its own parts, while the closing job section prints the figures already in
 * result.report.
 */
#include "cli/report_job.h"

#include <cctype>

#include "cli/report_text.h"
#include "layout/length_text.h"

std::vector<int> BoxesOfDesign(const ExportResult& result, int design) {
    std::vector<int> boxes;
    // With box_design 0, 0, 1, design 0 gets boxes 1 and 2 and design 1 gets box 3. The numbers
    // come out ascending, which BoxesText relies on.
    for (size_t b = 0; b < result.box_design.size(); ++b)
        if (result.box_design[b] == design) boxes.push_back(static_cast<int>(b) + 1);
    return boxes;
}

Layout DesignLayout(const ExportResult& result, int design) {
    Layout own;
    // All sheets are kept, even those that hold none of this design's parts.
    own.sheets = result.layout.sheets;
    const std::vector<int> boxes = BoxesOfDesign(result, design);
    // A part belongs to a box when its name begins with that box's prefix; rfind from position 0
    // tests only the start of the name.
    for (const PlacedPart& placed : result.layout.parts)
        for (int box : boxes)
            if (placed.part.name.rfind(BoxPartName(box, ""), 0) == 0) own.parts.push_back(placed);
    return own;
}

std::string BoxesText(const std::vector<int>& boxes) {
    if (boxes.size() == 1) return "box " + std::to_string(boxes[0]);
    // For ascending, distinct numbers this holds only without gaps: 2, 3, 4 spans three and has
    // three, while 2, 4, 5 spans four and is listed singly. The list must not be empty.
    const bool run = boxes.back() - boxes.front() + 1 == static_cast<int>(boxes.size());
    if (run && boxes.size() > 2)
        return "boxes " + std::to_string(boxes.front()) + " to " + std::to_string(boxes.back());
    std::string text = "boxes ";
    for (size_t i = 0; i < boxes.size(); ++i)
        text += (i == 0 ? "" : i + 1 == boxes.size() ? " and " : ", ") + std::to_string(boxes[i]);
    return text;
}

void WriteJobReport(FILE* out, const std::vector<ExportOptions>& designs,
                    const ExportResult& result, const char* unit) {
    const std::string u = unit ? std::string(" ") + unit : "";
    for (size_t d = 0; d < designs.size(); ++d) {
        std::string boxes = BoxesText(BoxesOfDesign(result, static_cast<int>(d)));
        boxes[0] = static_cast<char>(toupper(boxes[0]));
        fprintf(out, "%s, design %zu of %zu:\n", boxes.c_str(), d + 1, designs.size());
        const Layout own = DesignLayout(result, static_cast<int>(d));
        const bool jointed = designs[d].joints.joints != kJointsNone;
        // The design's joint results are read only when it is jointed; a plain one is measured
        // with kerf 0.
        const double kerf = jointed ? result.design_joints[d].kerf : 0;
        WriteLayoutReport(out, ComputeLayoutReport(own, kerf), ReportedSizes(designs[d]),
                          jointed ? &result.design_joints[d] : nullptr, unit);
    }
    const LayoutReport& job = result.report;
    fprintf(out, "The job: %zu boxes, %d parts on %zu sheet%s (area bound %d)\n",
            result.box_design.size(), job.part_count, job.sheets.size(),
            job.sheets.size() == 1 ? "" : "s", job.area_bound);
    if (job.protrusions.empty())
        fprintf(out, "  every part lies within its sheet\n");
    else
        fprintf(out, "  %zu parts stick out of their sheet\n", job.protrusions.size());
    if (job.overlaps.empty()) fprintf(out, "  no outlines overlap\n");
    for (const OutlineOverlap& o : job.overlaps)
        fprintf(out, "  %s and %s overlap\n", o.first.c_str(), o.second.c_str());
    fprintf(out, "  total cut length %s\n", (LengthText(job.cut_length) + u).c_str());
    WriteSheetUse(out, job, unit);
}

void WriteSheetFiles(FILE* out, const std::vector<std::string>& files) {
    fprintf(out, "Files (a sheet each, at the origin):\n");
    for (size_t s = 0; s < files.size(); ++s)
        fprintf(out, "  sheet %zu: %s\n", s + 1, files[s].c_str());
}
