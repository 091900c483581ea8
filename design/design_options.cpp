#include "design/design_options.h"

#include <langinfo.h>
#include <locale.h>

#include <cfloat>
#include <cmath>

#include "design/input_limits.h"
#include "design/option_table.h"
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
    return BoxDesign{options.width + grow,           height, options.depth + grow, t,
                     FingerWidth(options.joints, t), open};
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
