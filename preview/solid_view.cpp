#include "preview/solid_view.h"

#include "app/state.h"
#include "design/design_values.h"
#include "design/option_table.h"

ExportOptions SolidView = DefaultOptions(nullptr);

namespace {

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
    return a.wanted == b.wanted && a.shown == b.shown;
}

SolidsKey CurrentSolidsKey() {
    SolidsKey key = {};
    key.wanted = SolidView.joints.joints != kJointsNone || SolidView.explode != 0.0f;
    if (!key.wanted) return key;
    key.design = SolidView;
    key.design.width = BoxWidth;
    key.design.height = BoxHeight;
    key.design.depth = BoxDepth;
    key.design.thickness = Thickness;
    key.design.dimension_mode = DimensionMode;
    key.shown = ShownValues(key.design);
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
