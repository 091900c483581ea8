#include "preview/solid_view.h"

#include "app/state.h"

SolidViewOptions SolidView = {false, 0.0f, false, 0.0f};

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
    return a.wanted == b.wanted && a.jointed == b.jointed && a.size[0] == b.size[0] &&
           a.size[1] == b.size[1] && a.size[2] == b.size[2] && a.thickness == b.thickness &&
           a.finger == b.finger && a.explode == b.explode && a.open_top == b.open_top;
}

SolidsKey CurrentSolidsKey() {
    SolidsKey key = {};
    if (!SolidView.jointed && SolidView.explode == 0.0f) return key;
    key.wanted = true;
    key.jointed = SolidView.jointed;
    const float t = Thickness;
    const double walls = DimensionMode == kInside ? 2.0 * t : 0.0;  // to the outside
    key.size[0] = static_cast<float>(BoxWidth + walls);
    key.size[1] = static_cast<float>(BoxHeight + walls);
    key.size[2] = static_cast<float>(BoxDepth + walls);
    key.thickness = t;
    if (key.jointed) {
        key.finger = SolidView.finger > 0 ? SolidView.finger
                                          : static_cast<float>(kDefaultFingerThicknesses * t);
        key.open_top = SolidView.open_top;
    }
    key.explode = SolidView.explode;
    return key;
}

BoxDesign SolidsDesign(const SolidsKey& key) {
    return BoxDesign{key.size[0],   key.size[1], key.size[2],
                     key.thickness, key.finger,  key.open_top};
}

bool SolidShapes(const SolidsKey& key, std::vector<PanelShape>* shapes, SolidBox* box,
                 std::string* message) {
    *box = SolidBox{{key.size[0], key.size[1], key.size[2]}, key.thickness, key.explode};
    const double t = key.thickness;
    for (double s : box->size) {
        if (!(s > 2 * t)) {
            *message = "the box has no room inside its panels";
            return false;
        }
    }
    if (!key.jointed) {
        *shapes = PlainShapes(box->size, t);
        return true;
    }
    std::vector<Part> parts;
    if (!FingerJointedParts(SolidsDesign(key), &parts, message)) return false;
    *shapes = PanelShapesOf(parts);
    return true;
}
