#include "design/design_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "design/export_output.h"
#include "design/packed_layout.h"
#include "design/plain_layout.h"
#include "design/side_thread.h"
#include "design/split_sheets.h"
#include "layout/assembly_check.h"
#include "layout/corner_relief.h"
#include "layout/intended_solid.h"
#include "layout/jointed_layout.h"
#include "layout/length_text.h"
#include "layout/rows_layout.h"
#include "text/number_text.h"

Layout PlaceInRows(const std::vector<Part>& cut, const ExportOptions& options) {
    return RowsOfParts(cut, options.sheet_length, options.sheet_width);
}

namespace {

// A gap between fingers is its division less the kerf, and with
// clearance half of that more: the narrowest lies on the edge of the
// narrowest division. Measured as the file gives it, it must be at least
// kNarrowestWritten: written to five decimals, each side of a gap lies up
// to half a unit off, so its width is off by up to one; a check of the
// written file then takes positions within its tolerance of each other as
// one, at either side of the gap (kWrittenTolerance, five units). A gap of
// a hundred units is held to within 1 % and stays far wider than any such
// check blurs together; a narrower one is refused, rather than written or
// left to fail the check, which is there for faults of ours.
const BoxEdge* NarrowestDivision(const std::vector<BoxEdge>& edges) {
    const BoxEdge* narrowest = nullptr;
    for (const BoxEdge& e : edges)
        if (e.divisions > 0 && (!narrowest || e.width < narrowest->width)) narrowest = &e;
    return narrowest;
}

bool CheckGapsAfterKerf(const std::vector<BoxEdge>& edges, double kerf, double clearance,
                        std::string* message) {
    const BoxEdge* narrowest = NarrowestDivision(edges);
    if (!narrowest) return true;
    const double gap = narrowest->width + clearance / 2 - kerf;
    if (std::nearbyint(gap / kWrittenPrecision) >= kNarrowestWrittenUnits) return true;
    *message = "--kerf " + ShortestNumberText(kerf) + " leaves gaps of " + LengthText(gap) +
               " between the fingers on the edge of " + narrowest->first + " and " +
               narrowest->second + ", narrower than the file's five decimals hold (" +
               LengthText(kNarrowestWritten) +
               " at least; give a smaller --kerf or a wider --finger)";
    return false;
}

bool NarrowerThanWritten(double opening) {
    return std::nearbyint(opening / kWrittenPrecision) < kNarrowestWrittenUnits;
}

// The same for the dividers: a slot, and a gap between tabs, is its
// division less the kerf and with clearance half of that more; across the
// material a slot and a half-lap are the thickness less it and with
// clearance all of that more.
bool CheckSlotsAfterKerf(const BoxDesign& box, const std::vector<DividerEdge>& edges, double kerf,
                         double clearance, std::string* message) {
    if (edges.empty()) return true;
    const DividerEdge* narrowest = nullptr;
    const DividerStretch* stretch = nullptr;
    for (const DividerEdge& e : edges)
        for (const DividerStretch& s : e.stretches)
            if (!stretch || s.width < stretch->width) {
                narrowest = &e;
                stretch = &s;
            }
    const std::string advice = " narrower than the file's five decimals hold (" +
                               LengthText(kNarrowestWritten) + " at least; give a smaller --kerf)";
    const double across = box.thickness + clearance - kerf;
    if (NarrowerThanWritten(across)) {
        *message = "--kerf " + ShortestNumberText(kerf) + " leaves the dividers' slots " +
                   LengthText(across) + " across the material," + advice;
        return false;
    }
    const double slot = stretch->width + clearance / 2 - kerf;
    if (!NarrowerThanWritten(slot)) return true;
    *message = "--kerf " + ShortestNumberText(kerf) + " leaves slots of " + LengthText(slot) +
               " for the tabs of " + narrowest->divider + " at its " +
               DividerSideName(narrowest->side) + "," + advice;
    return false;
}

// Each finger and tab gives up half the clearance: no less than a quarter
// of its division may stay.
bool CheckFingersAfterClearance(const std::vector<BoxEdge>& edges,
                                const std::vector<DividerEdge>& divider_edges, double clearance,
                                std::string* message) {
    const auto left = [&](double division) { return division - clearance / 2; };
    const BoxEdge* narrowest = NarrowestDivision(edges);
    if (narrowest && left(narrowest->width) < narrowest->width / 4) {
        *message = "--clearance " + ShortestNumberText(clearance) + " leaves fingers of " +
                   LengthText(left(narrowest->width)) + " on the edge of " + narrowest->first +
                   " and " + narrowest->second + ", narrower than a quarter of their division of " +
                   LengthText(narrowest->width) +
                   " (give a smaller --clearance or a wider --finger)";
        return false;
    }
    for (const DividerEdge& e : divider_edges)
        for (const DividerStretch& s : e.stretches) {
            if (left(s.width) >= s.width / 4) continue;
            *message = "--clearance " + ShortestNumberText(clearance) + " leaves tabs of " +
                       LengthText(left(s.width)) + " on " + e.divider + " at its " +
                       DividerSideName(e.side) + ", narrower than a quarter of their division of " +
                       LengthText(s.width) + " (give a smaller --clearance or a wider --finger)";
            return false;
        }
    return true;
}

// The box's parts as the options make them, laid out in rows (plain: the
// given plain layout), not yet packed or checked.
int LayOutBox(const ExportOptions& options, const PlaceParts& place, Layout plain, Layout* layout,
              JointReport* joints, std::string* message) {
    const bool jointed = options.joints.joints != kJointsNone;
    const double dogbone = jointed ? options.joints.dogbone : 0;
    if (!jointed) {
        *layout = std::move(plain);
        return 0;
    }
    joints->box = JointedBoxDesign(options);
    joints->lid = LidOfOptions(options);
    joints->kerf = options.joints.kerf;
    joints->clearance = options.joints.clearance;
    joints->dogbone = dogbone;
    std::vector<Part> cut;
    if (!CutJointedParts(joints->box, joints->lid, joints->kerf, joints->clearance, &cut,
                         &joints->edges, message))
        return 2;
    DivideDividerEdges(joints->box, &joints->divider_edges, message);  // as cut: they divide
    if (!CheckGapsAfterKerf(joints->edges, joints->kerf, joints->clearance, message) ||
        !CheckSlotsAfterKerf(joints->box, joints->divider_edges, joints->kerf, joints->clearance,
                             message) ||
        !CheckFingersAfterClearance(joints->edges, joints->divider_edges, joints->clearance,
                                    message))
        return 2;
    if (dogbone > 0 && !ReliefsFit(cut, dogbone, message)) {
        *message = "--dogbone " + ShortestNumberText(dogbone) + ": " + *message;
        return 2;
    }
    *layout = place(cut, options);
    return 0;
}

// Reliefs are cut into the contours as laid out: turning and moving a part
// moves its reliefs with it.
int Relieve(Layout* layout, double dogbone, std::string* message) {
    if (dogbone <= 0 || RelieveLayout(layout, dogbone, message)) return 0;
    *message = "the reliefs failed, a fault of this program: " + *message + "; nothing was written";
    return kExitAssemblyFault;
}

// The layout the options make, not yet checked.
int LayOutExport(const ExportOptions& options, const PlaceParts& place, Layout plain,
                 Layout* layout, JointReport* joints, std::string* message) {
    if (const int status = LayOutBox(options, place, std::move(plain), layout, joints, message))
        return status;
    if (options.layout == kLayoutPack) {
        Layout packed;
        if (!PackedLayout(options, *layout, &packed, message)) return 2;
        *layout = packed;
    }
    return Relieve(layout, options.joints.joints != kJointsNone ? options.joints.dogbone : 0,
                   message);
}

// A jointed box's parts, as laid out, checked as the file will hold them,
// every coordinate to five decimals: the straight contours make the box and
// its lid (with clearance, the volume its play leaves empty goes to joints),
// and the relieved ones are those less the tool's discs.
int CheckBoxParts(const ExportOptions& options, const std::vector<const Part*>& parts,
                  JointReport* joints, std::string* message) {
    if (options.joints.joints == kJointsNone) return 0;
    // The reliefs' check on a thread of its own beside the assembly's: the
    // two share nothing but the parts, which both only read, and with
    // thousands of reliefs each takes milliseconds. The assembly's is of a
    // written copy of the contours alone, the reliefs' of each part's in
    // its turn: a relieved box's reliefs take more memory than its contours.
    const double dogbone = joints->dogbone;
    SideThread reliefs;
    std::string relief_problem;
    const auto check_reliefs = [&parts, dogbone, &relief_problem] {
        for (const Part* part : parts)
            if (!CheckWrittenReliefs(*part, dogbone, &relief_problem)) return false;
        return true;
    };
    if (dogbone > 0)
        StartBeside(&reliefs, check_reliefs);
    else
        reliefs.work = [] { return 1; };  // no reliefs to check
    std::vector<Part> contours;
    contours.reserve(parts.size());
    for (const Part* part : parts) contours.push_back(ContoursOf(*part));
    const bool assembles =
        CheckJointedParts(AsWritten(std::move(contours)), joints->box, joints->lid, joints->kerf,
                          joints->clearance, joints->edges, message, &joints->empty);
    const bool relieved = ResultOf(&reliefs) != 0;
    if (assembles && relieved) return 0;
    if (assembles) *message = relief_problem;
    *message =
        "the assembly check failed, a fault of this program: " + *message + "; nothing was written";
    return kExitAssemblyFault;
}

int CheckExportLayout(const ExportOptions& options, const Layout& layout, JointReport* joints,
                      std::string* message) {
    if (options.joints.joints == kJointsNone) return 0;
    std::vector<const Part*> parts;
    for (const PlacedPart& placed : layout.parts) parts.push_back(&placed.part);
    return CheckBoxParts(options, parts, joints, message);
}

// A job: its designs, the box each part belongs to (from 0), and the
// design of each box.
struct JobLayout {
    Layout layout;
    std::vector<int> part_box;
    std::vector<int> box_design;
};

// Every box's parts in one layout: in rows, each box's rows kLayoutGap
// above the box before; packed, all of them together. The sheets are the
// first design's, which all share.
int LayOutJob(const std::vector<ExportOptions>& designs, const PlaceParts& place, JobLayout* job,
              std::vector<JointReport>* joints, std::string* message) {
    Layout& all = job->layout;
    joints->assign(designs.size(), JointReport{});
    double above = 0;  // the top of the boxes' rows so far
    for (size_t d = 0; d < designs.size(); ++d) {
        const ExportOptions& design = designs[d];
        const bool jointed = design.joints.joints != kJointsNone;
        Layout box;
        if (const int status = LayOutBox(design, place, jointed ? Layout{} : PlainLayoutOf(design),
                                         &box, &(*joints)[d], message)) {
            if (designs.size() > 1)
                *message = "design " + std::to_string(d + 1) + " of " +
                           std::to_string(designs.size()) + ": " + *message;
            return status;
        }
        if (all.sheets.empty()) all.sheets = box.sheets;
        Extent rows = OutlineExtent(OuterOutline(box.parts.at(0).part));
        for (const PlacedPart& p : box.parts) {
            const Extent e = OutlineExtent(OuterOutline(p.part));
            rows = {std::min(rows.x0, e.x0), std::min(rows.y0, e.y0), std::max(rows.x1, e.x1),
                    std::max(rows.y1, e.y1)};
        }
        for (int copy = 0; copy < std::max(1, design.copies); ++copy) {
            const int number = static_cast<int>(job->box_design.size());
            const Point by = {0, number == 0 ? 0 : above + kLayoutGap - rows.y0};
            for (PlacedPart placed : box.parts) {
                placed.part.name = BoxPartName(number + 1, placed.part.name);
                for (Outline& contour : placed.part.contours)
                    for (Point& q : contour) q = {q.x + by.x, q.y + by.y};
                placed.part.placement = MovedPlacement(placed.part.placement, false, by);
                all.parts.push_back(std::move(placed));
                job->part_box.push_back(number);
            }
            above = rows.y1 + by.y;
            job->box_design.push_back(static_cast<int>(d));
        }
    }
    const ExportOptions& first = designs.front();
    if (first.layout == kLayoutPack) {
        Layout packed;
        if (!PackedLayout(first, all, &packed, message)) return 2;
        all = std::move(packed);
    }
    // Each design's tool, on its own parts.
    for (size_t d = 0; d < designs.size(); ++d) {
        const double dogbone =
            designs[d].joints.joints != kJointsNone ? designs[d].joints.dogbone : 0;
        if (dogbone <= 0) continue;
        Layout own;
        std::vector<size_t> at;
        for (size_t i = 0; i < all.parts.size(); ++i)
            if (job->box_design[job->part_box[i]] == static_cast<int>(d)) {
                own.parts.push_back(std::move(all.parts[i]));
                at.push_back(i);
            }
        const int status = Relieve(&own, dogbone, message);
        for (size_t k = 0; k < at.size(); ++k) all.parts[at[k]] = std::move(own.parts[k]);
        if (status) return status;
    }
    return 0;
}

// Every box of the job checked on its own, with its design's numbers; the
// first box of each design gives the design's report its play.
int CheckJob(const std::vector<ExportOptions>& designs, const JobLayout& job,
             std::vector<JointReport>* joints, std::string* message) {
    std::vector<bool> reported(designs.size(), false);
    for (size_t b = 0; b < job.box_design.size(); ++b) {
        const int d = job.box_design[b];
        std::vector<const Part*> parts;
        for (size_t i = 0; i < job.layout.parts.size(); ++i)
            if (job.part_box[i] == static_cast<int>(b)) parts.push_back(&job.layout.parts[i].part);
        JointReport box = (*joints)[d];
        if (const int status = CheckBoxParts(designs[d], parts, &box, message)) return status;
        if (!reported[d]) (*joints)[d] = box;
        reported[d] = true;
    }
    return 0;
}

// The files whose outcome is wanted, "a, b and c", with the verb for them.
std::string FileList(const std::vector<std::string>& files, const std::vector<bool>& which,
                     bool wanted) {
    std::string text;
    size_t last = 0, count = 0;
    for (size_t i = 0; i < files.size(); ++i)
        if (which[i] == wanted) {
            last = i;
            ++count;
        }
    for (size_t i = 0; i < files.size(); ++i) {
        if (which[i] != wanted) continue;
        text += (text.empty() ? "" : i == last ? " and " : ", ") + files[i];
    }
    return text + (count == 1 ? " was" : " were");
}

}  // namespace

std::string FileSetFailure(const std::vector<std::string>& files, const FileSetOutcome& outcome) {
    const std::string failed = outcome.failed >= 0 ? files.at(outcome.failed) : "the files";
    std::string text = "cannot write " + failed + ": " + strerror(outcome.error);
    bool any = false;
    for (bool w : outcome.written) any = any || w;
    if (!any)
        return text + "; none of the " + std::to_string(files.size()) +
               " files was written, and any earlier ones are as they were";
    return text + "; " + FileList(files, outcome.written, true) + " written, " +
           FileList(files, outcome.written, false) +
           " not, and any earlier ones of those are as they were";
}

std::string BoxPartName(int box, const std::string& name) {
    return "box " + std::to_string(box) + ": " + name;
}

int MakeExportLayout(const ExportOptions& options, const PlaceParts& place, const Layout& plain,
                     Layout* layout, JointReport* joints, std::string* message) {
    if (const int status = LayOutExport(options, place, plain, layout, joints, message))
        return status;
    return CheckExportLayout(options, *layout, joints, message);
}

int LayOutDesign(const ExportOptions& options, Layout* layout, std::string* message) {
    const bool jointed = options.joints.joints != kJointsNone;
    JointReport joints;
    return LayOutExport(options, PlaceInRows, jointed ? Layout{} : PlainLayoutOf(options), layout,
                        &joints, message);
}

ExportResult ExportDesign(const ExportOptions& options, AtomicWriteOptions writing,
                          const PlaceParts& place) {
    return ExportJob({options}, std::move(writing), place);
}

ExportResult ExportJob(const std::vector<ExportOptions>& designs, AtomicWriteOptions writing,
                       const PlaceParts& place) {
    const ExportOptions& options = designs.front();
    ExportResult result;
    result.path = options.output;
    bool jointed = false;
    for (const ExportOptions& design : designs)
        jointed = jointed || design.joints.joints != kJointsNone;
    result.jointed = options.joints.joints != kJointsNone;
    // Options made by hand may leave copies 0: one box, as ever.
    const bool one_box = designs.size() == 1 && options.copies <= 1;
    JobLayout job;
    if (one_box) {
        // A jointed box is laid out from its design alone.
        result.status =
            LayOutExport(options, place, result.jointed ? Layout{} : PlainLayoutOf(options),
                         &job.layout, &result.joints, &result.message);
    } else {
        result.status = LayOutJob(designs, place, &job, &result.design_joints, &result.message);
    }
    if (result.status) return result;
    // Each file holds its sheet at the origin, and the check and the report
    // read what the files hold.
    if (options.split_sheets) job.layout = SheetsAtOrigin(job.layout);
    // A jointed layout is checked while its file is written and flushed, on
    // a thread of its own; the file is named only once the check has passed,
    // so what fails it is never written.
    SideThread check;
    std::string problem;
    const auto checking = [&] {
        return one_box ? CheckExportLayout(options, job.layout, &result.joints, &problem)
                       : CheckJob(designs, job, &result.design_joints, &problem);
    };
    if (jointed)
        StartBeside(&check, checking);
    else
        check.work = checking;
    writing.ready = [&] { return ResultOf(&check) == 0; };
    if (options.split_sheets)
        for (size_t s = 0; s < job.layout.sheets.size(); ++s)
            result.files.push_back(SheetFileName(options.output, static_cast<int>(s) + 1));
    const int error = WriteJobExport(designs, job.layout, writing, &result.written);
    const int checked = ResultOf(&check);
    result.layout = std::move(job.layout);
    if (!one_box) {
        result.box_design = job.box_design;
        result.joints = result.design_joints.front();
    }
    if (checked) {
        result.status = checked;
        result.message = problem;
        return result;
    }
    if (error) {
        result.status = kExitCannotWrite;
        result.error = error;
        if (options.split_sheets) {
            result.message = FileSetFailure(result.files, result.written);
            return result;
        }
        const std::string target =
            options.output == kStandardOutput ? "to standard output" : options.output;
        result.message = "cannot write " + target + ": " + strerror(error);
        return result;
    }
    if (options.split_sheets)
        result.stale = SheetFilesBeyond(options.output, static_cast<int>(result.files.size()));
    if (options.report) {
        // Each part's kerf is its design's; a plain design's parts have none.
        std::vector<double> kerfs;
        for (size_t i = 0; i < result.layout.parts.size(); ++i) {
            const size_t d = one_box ? 0 : static_cast<size_t>(job.box_design[job.part_box[i]]);
            const bool cut = designs[d].joints.joints != kJointsNone;
            kerfs.push_back(!cut ? 0 : one_box ? result.joints.kerf : result.design_joints[d].kerf);
        }
        result.report = ComputeLayoutReport(result.layout, kerfs);
    }
    return result;
}
