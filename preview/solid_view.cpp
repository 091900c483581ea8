#include "preview/solid_view.h"

#include <cmath>

#include "design/design_values.h"
#include "design/option_table.h"
#include "layout/dividers.h"
#include "layout/jointed_layout.h"
#include "state/state.h"

namespace {

// The orthographic view spans -12 to 12 across the window; a fitted box
// turns within a sphere of this radius.
constexpr double kFittedRadius = 11.0;

// The plain panels where the plain cutting layout has them, each on its
// face of the box's shell: top and bottom cover the footprint, front and
// back stand between them, the sides between front and back.
std::vector<Part> PlainParts(const BoxDesign& design, double t) {
    const double w = design.width, h = design.height, d = design.depth;
    std::vector<Part> parts = ShellFaces(design);
    for (Part& part : parts) {
        const int facing = AxisOf(part.placement.z);
        if (facing == 2) part.contours = {RectangleOutline(0, t, w, h - t)};
        if (facing == 0) part.contours = {RectangleOutline(t, t, d - t, h - t)};
    }
    return parts;
}

}  // namespace

bool operator==(const SolidsKey& a, const SolidsKey& b) {
    return a.wanted == b.wanted && a.cut_lines == b.cut_lines && a.shown == b.shown;
}

SolidsKey CurrentSolidsKey() {
    SolidsKey key = {};
    key.wanted = SolidView.joints.joints != kJointsNone || SolidView.explode != 0.0f || MakerView;
    if (!key.wanted) return key;
    key.design = SolidView;
    key.design.width = BoxWidth;
    key.design.height = BoxHeight;
    key.design.depth = BoxDepth;
    key.design.thickness = Thickness;
    key.design.dimension_mode = DimensionMode;
    key.shown = ShownValues(key.design);
    key.cut_lines = MakerView;
    return key;
}

BoxDesign SolidsDesign(const SolidsKey& key) {
    return JointedBoxDesign(key.design);
}

bool SolidParts(const SolidsKey& key, std::vector<Part>* parts, SolidBox* box,
                std::string* message) {
    // The outside as the exporter's jointed design has it, so the preview's
    // fingers are the file's.
    const BoxDesign design = SolidsDesign(key);
    const LidDesign lid = LidOfOptions(key.design);
    const double height = lid.style == LidStyle::kNone ? design.height : LidTop(design);
    *box = SolidBox{{design.width, height, design.depth}, design.thickness, key.design.explode};
    const double t = key.design.thickness;
    for (double s : box->size) {
        if (!(s > 2 * t)) {
            *message = "the box has no room inside its panels";
            return false;
        }
    }
    if (key.design.joints.joints == kJointsNone) {
        *parts = PlainParts(design, t);
        return true;
    }
    // The panel's inputs may no longer suit a list of compartments.
    std::vector<BoxEdge> edges;
    if (!CheckDividerOptions(key.design, message) ||
        !JointedDesignParts(design, lid, 0, parts, &edges, message))
        return false;
    // Exploded, the lid also comes up off the box, by its height for each
    // thickness the parts move apart.
    for (Part& part : *parts)
        if (part.role == PartRole::kLid || part.role == PartRole::kRim)
            part.placement.origin[1] += key.design.explode * lid.height;
    return true;
}

float FittedScale(const SolidsKey& key) {
    if (!key.wanted) return 1.0f;
    const BoxDesign design = SolidsDesign(key);
    const LidDesign lid = LidOfOptions(key.design);
    const double e = key.design.explode, t = design.thickness;
    // A lid adds its plate's thickness on top, a cap its walls and play
    // around the box, and exploded it comes up by its height.
    const bool lidded = lid.style != LidStyle::kNone;
    const double around = lid.style == LidStyle::kCap ? 2 * t + lid.play : 0;
    const double size[3] = {design.width + around,
                            lidded ? LidTop(design) + 2 * e * lid.height : design.height,
                            design.depth + around};
    double squares = 0;
    for (double s : size) {
        const double extent = s + 2.0 * e * t;
        squares += extent * extent;
    }
    const double radius = std::sqrt(squares) / 2;
    return radius > 0 ? static_cast<float>(kFittedRadius / radius) : 1.0f;
}
