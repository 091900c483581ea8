// The box as plain values, and the derivation of its six panel sizes: the
// one arithmetic behind the preview's frames and every export. Window-free,
// writes no trace line and touches no variable of the program.
#pragma once

#include "design/design_options.h"
#include "layout/panel_sizes.h"

struct BoxInputs {
    float width, height, depth;  // outside or inside, as dimension_mode says
    float thickness;
    int dimension_mode;  // kOutside or kInside (design/); anything else sizes nothing
};

struct MaterialSheet {
    float width;   // along y of the layout
    float length;  // along x
};

// The sizes of box; for a dimension_mode that is neither, previous as it is.
// The sums are formed in double and each result rounded once to float.
PanelSizeSet DerivePanelSizes(const BoxInputs& box, const PanelSizeSet& previous);

// The box and the sheet of the options as plain values.
BoxInputs BoxInputsOf(const ExportOptions& options);
MaterialSheet SheetOf(const ExportOptions& options);

// The panel sizes of the options' box, as the preview's frames derive them
// from the same inputs.
PanelSizeSet PanelSizesOf(const ExportOptions& options);
