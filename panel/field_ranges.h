// The ranges the control panel's number fields clamp to.
#pragma once

#include "design/design_options.h"

struct FieldRange {
    float low, high;
};

struct FieldRanges {
    FieldRange alpha;
    FieldRange box_dimension;  // "Width:", "Height:" and "Depth:" of the box
    FieldRange thickness;
    FieldRange material_width;
    FieldRange material_length;
};

// The lengths' ranges in the unit the program started with (--units, or
// that of the design --from read), the ranges the exporter takes in that
// unit; without a unit, the panel's own.
FieldRanges PanelFieldRanges(const LengthUnit* units);
