#include "design/design_export.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "design/export_output.h"
#include "design/packed_layout.h"
#include "design/plain_layout.h"
#include "design/side_thread.h"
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

// The layout the options make, not yet checked.
int LayOutExport(const ExportOptions& options, const PlaceParts& place, Layout plain,
                 Layout* layout, JointReport* joints, std::string* message) {
    const bool jointed = options.joints.joints != kJointsNone;
    const double dogbone = jointed ? options.joints.dogbone : 0;
    if (jointed) {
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
            !CheckSlotsAfterKerf(joints->box, joints->divider_edges, joints->kerf,
                                 joints->clearance, message) ||
            !CheckFingersAfterClearance(joints->edges, joints->divider_edges, joints->clearance,
                                        message))
            return 2;
        if (dogbone > 0 && !ReliefsFit(cut, dogbone, message)) {
            *message = "--dogbone " + ShortestNumberText(dogbone) + ": " + *message;
            return 2;
        }
        *layout = place(cut, options);
    } else {
        *layout = std::move(plain);
    }
    if (options.layout == kLayoutPack) {
        Layout packed;
        if (!PackedLayout(options, *layout, &packed, message)) return 2;
        *layout = packed;
    }
    // Reliefs are cut into the contours as laid out: turning and moving a
    // part moves its reliefs with it.
    if (dogbone > 0 && !RelieveLayout(layout, dogbone, message)) {
        *message =
            "the reliefs failed, a fault of this program: " + *message + "; nothing was written";
        return kExitAssemblyFault;
    }
    return 0;
}

// A jointed layout checked as the file will hold it, every coordinate to
// five decimals: the straight contours make the box and its lid (with
// clearance, the volume its play leaves empty goes to joints), and the
// relieved ones are those less the tool's discs.
int CheckExportLayout(const ExportOptions& options, const Layout& layout, JointReport* joints,
                      std::string* message) {
    if (options.joints.joints == kJointsNone) return 0;
    const std::vector<Part> written = AsWritten(LaidOutParts(layout));
    if (CheckJointedParts(written, joints->box, joints->lid, joints->kerf, joints->clearance,
                          joints->edges, message, &joints->empty) &&
        (joints->dogbone <= 0 ||
         CheckRelievedParts(written, joints->dogbone, kWrittenTolerance, message)))
        return 0;
    *message =
        "the assembly check failed, a fault of this program: " + *message + "; nothing was written";
    return kExitAssemblyFault;
}

}  // namespace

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
    ExportResult result;
    result.path = options.output;
    result.jointed = options.joints.joints != kJointsNone;
    // A jointed box is laid out from its design alone.
    result.status = LayOutExport(options, place, result.jointed ? Layout{} : PlainLayoutOf(options),
                                 &result.layout, &result.joints, &result.message);
    if (result.status) return result;
    // A jointed layout is checked while its file is written and flushed, on
    // a thread of its own; the file is named only once the check has passed,
    // so what fails it is never written.
    SideThread check;
    std::string problem;
    const auto checking = [&] {
        return CheckExportLayout(options, result.layout, &result.joints, &problem);
    };
    if (result.jointed)
        StartBeside(&check, checking);
    else
        check.work = checking;
    writing.ready = [&] { return ResultOf(&check) == 0; };
    const int error = WriteExport(options, result.layout, writing);
    if (const int status = ResultOf(&check)) {
        result.status = status;
        result.message = problem;
        return result;
    }
    if (error) {
        result.status = kExitCannotWrite;
        result.error = error;
        const std::string target =
            options.output == kStandardOutput ? "to standard output" : options.output;
        result.message = "cannot write " + target + ": " + strerror(error);
        return result;
    }
    if (options.report)
        result.report = ComputeLayoutReport(result.layout, result.jointed ? result.joints.kerf : 0);
    return result;
}
