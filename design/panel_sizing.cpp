/*
 * Turns the box's dimensions into panel sizes and picks the box and sheet inputs out of the
 * options. Whichever way the box was measured, the panels it yields follow the same overlap.
 */
#include "design/panel_sizing.h"

// Front and back run the full outside width, the sides stand between them,
// and top and bottom cover the whole footprint.
PanelSizeSet DerivePanelSizes(const BoxInputs& box, const PanelSizeSet& previous) {
    const double t2 = 2.0 * box.thickness;
    // Any other dimension mode returns these sizes unchanged.
    PanelSizeSet sizes = previous;
    if (box.dimension_mode == kOutside) {
        sizes.front_width = sizes.top_width = box.width;
        // For 300 wide, 200 deep, 100 high and 3 thick, the front is 300 x 94 and the sides 194 x
        // 94.
        sizes.top_depth = box.depth;
        sizes.front_height = sizes.side_height = static_cast<float>(box.height - t2);
        sizes.side_width = static_cast<float>(box.depth - t2);
    } else if (box.dimension_mode == kInside) {
        sizes.front_width = sizes.top_width = static_cast<float>(box.width + t2);
        sizes.top_depth = static_cast<float>(box.depth + t2);
        sizes.front_height = sizes.side_height = box.height;
        sizes.side_width = box.depth;
    }
    return sizes;
}

BoxInputs BoxInputsOf(const ExportOptions& options) {
    return {options.width, options.height, options.depth, options.thickness,
            options.dimension_mode};
}

MaterialSheet SheetOf(const ExportOptions& options) {
    // Filled by position, width before length; swapped floats would still compile.
    return {options.sheet_width, options.sheet_length};
}

PanelSizeSet PanelSizesOf(const ExportOptions& options) {
    return DerivePanelSizes(BoxInputsOf(options), PanelSizeSet{});
}
