#include "preview/solid_view.h"

#include <cmath>

#include "app/state.h"
#include "design/design_values.h"
#include "design/option_table.h"

ExportOptions SolidView = DefaultOptions(nullptr);
bool MakerView = false;

namespace {

// The orthographic view spans -12 to 12 across the window; a fitted box
// turns within a sphere of this radius.
constexpr double kFittedRadius = 11.0;

Outline Rectangle(double u0, double v0, double u1, double v1) {
    return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

// The plain panels where the plain cutting layout has them: top and bottom
// cover the footprint, front and back stand between them, the sides
// between front and back.
std::vector<PanelShape> PlainShapes(const double size[3], double t) {
    const double w = size[0], h = size[1], d = size[2];
    std::vector<PanelShape> shapes;
    for (int part = 0; part < kPartCount; ++part) {
        const PartInfo& info = kParts[part];
        const double a = size[info.u_axis], b = size[info.v_axis];
        Outline o;
        if (info.normal_axis == 2) o = Rectangle(0, t, w, h - t);
        if (info.normal_axis == 0) o = Rectangle(t, t, d - t, h - t);
        if (info.normal_axis == 1) o = Rectangle(0, 0, w, d);
        shapes.push_back(PanelShape{part, a, b, o});
    }
    return shapes;
}

}  // namespace

bool operator==(const SolidsKey& a, const SolidsKey& b) {
    return a.wanted == b.wanted && a.cut_lines == b.cut_lines && a.shown == b.shown;
}

SolidsKey CurrentSolidsKey() {
    SolidsKey key = {};
    key.wanted =
        SolidView.joints.joints != kJointsNone || SolidView.explode != 0.0f || MakerView;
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

bool SolidShapes(const SolidsKey& key, std::vector<PanelShape>* shapes, SolidBox* box,
                 std::string* message) {
    // The outside as the exporter's jointed design has it, so the preview's
    // fingers are the file's.
    const BoxDesign design = SolidsDesign(key);
    *box =
        SolidBox{{design.width, design.height, design.depth}, design.thickness, key.design.explode};
    const double t = key.design.thickness;
    for (double s : box->size) {
        if (!(s > 2 * t)) {
            *message = "the box has no room inside its panels";
            return false;
        }
    }
    if (key.design.joints.joints == kJointsNone) {
        *shapes = PlainShapes(box->size, t);
        return true;
    }
    return FingerJointedPanels(design, shapes, message);
}

bool SolidParts(const SolidsKey& key, std::vector<Part>* parts, SolidBox* box,
                std::string* message) {
    std::vector<PanelShape> shapes;
    if (!SolidShapes(key, &shapes, box, message)) return false;
    *parts = PartsOfPanels(shapes, box->size);
    return true;
}

std::vector<Part> PartsOfPanels(const std::vector<PanelShape>& panels, const double size[3]) {
    std::vector<Part> parts;
    for (const PanelShape& panel : panels) {
        const PartInfo& face = kParts[panel.part];
        Placement at = {};
        at.origin[face.normal_axis] = face.on_far_side ? size[face.normal_axis] : 0;
        at.x[face.u_axis] = 1;
        at.y[face.v_axis] = 1;
        at.z[face.normal_axis] = face.on_far_side ? -1 : 1;
        const PartRole role = face.normal_axis != 1 ? PartRole::kWall
                              : face.on_far_side    ? PartRole::kTop
                                                    : PartRole::kBottom;
        parts.push_back(Part{face.name, role, {panel.outline}, at});
    }
    return parts;
}

float FittedScale(const SolidsKey& key) {
    if (!key.wanted) return 1.0f;
    const BoxDesign design = SolidsDesign(key);
    const double size[3] = {design.width, design.height, design.depth};
    double squares = 0;
    for (double s : size) {
        const double extent = s + 2.0 * key.design.explode * design.thickness;
        squares += extent * extent;
    }
    const double radius = std::sqrt(squares) / 2;
    return radius > 0 ? static_cast<float>(kFittedRadius / radius) : 1.0f;
}
