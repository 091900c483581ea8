/*
 * Builds the fields' ranges from the design's input limits, passing both ends of each length range
 * through LengthLimitInUnit with one factor for the unit.
 */
#include "panel/field_ranges.h"

#include "design/input_limits.h"

FieldRanges PanelFieldRanges(const LengthUnit* units) {
    const double per_inch = UnitPerInch(units);
    const auto length = [per_inch](float low, float high) {
        return FieldRange{LengthLimitInUnit(low, per_inch), LengthLimitInUnit(high, per_inch)};
    };
    FieldRanges ranges;
    // Alpha is no length, so its limits are taken as they stand.
    ranges.alpha = {kAlphaMin, kAlphaMax};
    ranges.box_dimension = length(kBoxDimensionMin, kBoxDimensionMax);
    ranges.thickness = length(kThicknessMin, kThicknessMax);
    ranges.material_width = length(kMaterialWidthMin, kMaterialWidthMax);
    ranges.material_length = length(kMaterialLengthMin, kMaterialLengthMax);
    return ranges;
}
