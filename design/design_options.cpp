#include "design/design_options.h"

#include <langinfo.h>
#include <locale.h>

#include <cfloat>
#include <cmath>

#include "design/input_limits.h"
#include "design/option_table.h"
#include "layout/assembly_check.h"
#include "layout/length_text.h"
#include "text/number_text.h"

const LengthUnit kMillimetres = {"mm", 25.4};
const LengthUnit kInches = {"in", 1.0};

double UnitPerInch(const LengthUnit* units) {
    return units ? units->per_inch : 1.0;
}

const LengthUnit* LocaleUnit() {
    // The program keeps the C locale: the measurement category is taken from
    // the environment only for the question, then given back. (newlocale
    // would keep the process's locale alone, but leaks its search path.)
    const std::string was = setlocale(LC_MEASUREMENT, nullptr);
    setlocale(LC_MEASUREMENT, "");  // a locale not installed leaves it as it was
    // 1 is the metric system, 2 the US one.
    const char system = *nl_langinfo(_NL_MEASUREMENT_MEASUREMENT);
    setlocale(LC_MEASUREMENT, was.c_str());
    return system == 2 ? &kInches : &kMillimetres;
}

double FingerWidth(const JointOptions& joints, double thickness) {
    return joints.finger > 0 ? joints.finger : kDefaultFingerThicknesses * thickness;
}

namespace {

// Closer than this, a sum of compartments and the inside they fill are one:
// half a unit of the file's last decimal.
constexpr double kDividerSlack = kWrittenPrecision / 2;

// The number as the user typed it, not the float's binary excess: 1219.2
// mm held as a float is 1219.19995.
double AsTyped(float value) {
    double typed = value;
    ParseDecimalNumber(ShortestNumberText(value).c_str(), kDecimalPoint, &typed);
    return typed;
}

// The inside sizes of the box as typed: across the width, up the height
// (from the bottom's inner face to the top's, or to the walls' top edge
// when open), and across the depth.
struct InsideSizes {
    double width, height, depth;
};

InsideSizes TypedInside(const ExportOptions& options) {
    const double t = AsTyped(options.thickness);
    const bool inside = options.dimension_mode == kInside;
    const double walls = inside ? 0.0 : 2.0 * t;
    // A lid's plate closes the box as a top does.
    const bool open = options.joints.open_top && options.joints.lid == kLidNone;
    const double floors = inside ? 0.0 : (open ? t : 2.0 * t);
    return {AsTyped(options.width) - walls, AsTyped(options.height) - floors,
            AsTyped(options.depth) - walls};
}

// The faces of the dividers across an axis whose inside, from `from` on, is
// `inside` long: the left (or back) face of each, from the compartments
// given or, equal, from the count.
std::vector<double> DividerFaces(int count, const std::vector<double>& compartments, double from,
                                 double inside, double t) {
    std::vector<double> faces;
    if (!compartments.empty()) {
        double sum = 0;
        for (size_t k = 1; k < compartments.size(); ++k) {
            sum += compartments[k - 1];
            faces.push_back(from + sum + (k - 1) * t);
        }
        return faces;
    }
    // Each face by its absolute position, so that none drifts.
    const double c = (inside - count * t) / (count + 1);
    for (int k = 1; k <= count; ++k) faces.push_back(from + k * c + (k - 1) * t);
    return faces;
}

bool DividersFullHeight(const ExportOptions& options) {
    const double h = options.dividers.height;
    return h <= 0 || std::fabs(h - TypedInside(options).height) <= kDividerSlack;
}

}  // namespace

bool HasDividers(const ExportOptions& options) {
    const DividerOptions& d = options.dividers;
    return d.count_x > 0 || d.count_z > 0 || !d.compartments_x.empty() || !d.compartments_z.empty();
}

BoxDesign JointedBoxDesign(const ExportOptions& options) {
    const double t = options.thickness;
    const bool inside = options.dimension_mode == kInside;
    const bool lid = options.joints.lid != kLidNone;
    const bool open = options.joints.open_top || lid;
    // Measured inside, a wall adds one thickness at each side; an open box
    // is measured from the bottom's inner face to the walls' top edge, and
    // a lidded one to the lid's underside, its walls' top edge.
    const double grow = inside ? 2.0 * t : 0.0;
    const double grow_up = inside ? (open ? t : 2.0 * t) : 0.0;
    const double height = lid && !inside ? options.height - t : options.height + grow_up;
    BoxDesign box = {options.width + grow,           height, options.depth + grow, t,
                     FingerWidth(options.joints, t), open};
    const DividerOptions& d = options.dividers;
    box.dividers.x = DividerFaces(d.count_x, d.compartments_x, t, box.width - 2 * t, t);
    box.dividers.z = DividerFaces(d.count_z, d.compartments_z, t, box.depth - 2 * t, t);
    // Up to the top's inner face, or the walls' top edge (under a flat lid,
    // the foot of its rim); lower if asked.
    box.dividers.top = open ? box.height : box.height - t;
    if (options.joints.lid == kLidFlat) box.dividers.top -= LidOfOptions(options).height;
    if (!DividersFullHeight(options)) box.dividers.top = t + d.height;
    return box;
}

bool CheckDividerOptions(const ExportOptions& options, std::string* message) {
    const DividerOptions& d = options.dividers;
    const InsideSizes inside = TypedInside(options);
    const double t = AsTyped(options.thickness);
    const struct {
        const char* axis;
        const std::vector<double>& compartments;
        double inside;
        const char* what;
    } axes[] = {{"x", d.compartments_x, inside.width, "width"},
                {"z", d.compartments_z, inside.depth, "depth"}};
    for (const auto& a : axes) {
        if (a.compartments.empty()) continue;
        double sum = 0;
        for (double c : a.compartments) sum += c;
        const size_t dividers = a.compartments.size() - 1;
        const double filled = sum + dividers * t;
        if (std::fabs(filled - a.inside) <= kDividerSlack) continue;
        *message = std::string("--compartments-") + a.axis + ": the compartments sum to " +
                   LengthText(sum) + ", and with " + std::to_string(dividers) + " divider" +
                   (dividers == 1 ? "" : "s") + " of " + LengthText(t) + " they fill " +
                   LengthText(filled) + ", not the inside " + a.what + " " + LengthText(a.inside) +
                   " (give compartments that sum to " + LengthText(a.inside - dividers * t) + ")";
        return false;
    }
    if (d.height > 0 && !DividersFullHeight(options) && d.height > inside.height) {
        *message = "--divider-height " + LengthText(d.height) +
                   " is higher than the box's inside height " + LengthText(inside.height) +
                   " (give at most that)";
        return false;
    }
    return true;
}

LidDesign LidOfOptions(const ExportOptions& options) {
    const JointOptions& j = options.joints;
    const LidStyle style = j.lid == kLidFlat  ? LidStyle::kFlat
                           : j.lid == kLidCap ? LidStyle::kCap
                                              : LidStyle::kNone;
    const double t = options.thickness;
    return LidDesign{style, j.lid_height > 0 ? j.lid_height : kDefaultLidThicknesses * t,
                     j.lid_play, LengthLimitInUnit(kFingerMin, UnitPerInch(options.units))};
}

bool CheckRoomInside(const ExportOptions& options, std::string* message) {
    if (options.dimension_mode != kOutside) return true;
    const double twice = 2.0 * static_cast<double>(options.thickness);
    const struct {
        const char* name;
        float value;
    } dimensions[] = {
        {"width", options.width}, {"height", options.height}, {"depth", options.depth}};
    for (const auto& d : dimensions) {
        if (static_cast<double>(d.value) > twice) continue;
        *message = std::string("--") + d.name + " " + LengthText(d.value) +
                   " is not larger than twice --thickness " + LengthText(options.thickness) +
                   ": measured from the outside, the box has no room inside (give a larger --" +
                   d.name + ", a smaller --thickness, or --inside)";
        return false;
    }
    return true;
}
