/*
 * Draws side lengths in tenths, passes a box through the program's global state to get its panels,
 * and measures a panel by its outline.
 */
#include "bench/random_boxes.h"

#include "layout/box_parts.h"
#include "state/state.h"

double RandomSide(std::mt19937& random, double from, double to) {
    // The 1 makes both ends possible: 40 to 200 gives 1601 steps, so remainders 0 to 1600 yield
    // 40.0 to 200.0.
    const int steps = static_cast<int>((to - from) * 10) + 1;
    return from + static_cast<int>(random() % steps) / 10.0;
}

std::vector<Part> BoxPanels(double width, double height, double depth, double thickness,
                            double sheet) {
    BoxWidth = static_cast<float>(width);
    BoxHeight = static_cast<float>(height);
    BoxDepth = static_cast<float>(depth);
    Thickness = static_cast<float>(thickness);
    DimensionMode = kOutside;
    MaterialWidth = MaterialLength = static_cast<float>(sheet);
    // Has to follow the assignments above and precede CurrentPanelSizes.
    ComputePanelSizes();
    return PlainPanelParts(CurrentPanelSizes(), Thickness);
}

PackSize PartSize(const Part& part) {
    const Extent e = OutlineExtent(OuterOutline(part));
    return {e.x1 - e.x0, e.y1 - e.y0};
}
