/*
 * Derives the panel sizes from the box's dimensions and the material thickness, with inputs and
 * results all held in globals. ComputePanelSizes has to run again after an input changes, and a
 * mode other than the two it tests leaves the old sizes standing.
 */
#include <cstdio>

#include "app/state.h"

float BoxWidth = 5.0f;
float BoxHeight = 10.0f;
float BoxDepth = 4.0f;
float Thickness = 0.25f;
float Alpha = 0.7f;
int DimensionMode = kOutside;
float MaterialWidth = 12.0f;
float MaterialLength = 12.0f;

float FrontWidth = 0.0f;
float FrontHeight = 0.0f;
float SideWidth = 0.0f;
float SideHeight = 0.0f;
float TopWidth = 0.0f;
float TopDepth = 0.0f;

// Front and back run the full outside width, the sides stand between them,
// and top and bottom cover the whole footprint.
void ComputePanelSizes() {
    const double t2 = 2.0 * Thickness;
    if (DimensionMode == kOutside) {
        if (DebugTrace) fprintf(stderr, "Case 0, dimensioned from outside the box\n");
        FrontWidth = TopWidth = BoxWidth;
        TopDepth = BoxDepth;
        // Top and bottom take one thickness each: 10 - 2 * 0.25 leaves 9.5.
        FrontHeight = SideHeight = static_cast<float>(BoxHeight - t2);
        SideWidth = static_cast<float>(BoxDepth - t2);
    } else if (DimensionMode == kInside) {
        if (DebugTrace) fprintf(stderr, "Case 1: dimensioned from inside the box\n");
        FrontWidth = TopWidth = static_cast<float>(BoxWidth + t2);
        TopDepth = static_cast<float>(BoxDepth + t2);
        FrontHeight = SideHeight = BoxHeight;
        SideWidth = BoxDepth;
    }
}
