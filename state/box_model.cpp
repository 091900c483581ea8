#include <cstdio>

#include "design/input_limits.h"
#include "design/panel_sizing.h"
#include "state/state.h"

float BoxWidth = kStartBoxWidth;
float BoxHeight = kStartBoxHeight;
float BoxDepth = kStartBoxDepth;
float Thickness = kStartThickness;
float Alpha = kStartAlpha;
int DimensionMode = kOutside;
float MaterialWidth = kStartMaterialWidth;
float MaterialLength = kStartMaterialLength;

float FrontWidth = 0.0f;
float FrontHeight = 0.0f;
float SideWidth = 0.0f;
float SideHeight = 0.0f;
float TopWidth = 0.0f;
float TopDepth = 0.0f;

BoxInputs CurrentBoxInputs() {
    return {BoxWidth, BoxHeight, BoxDepth, Thickness, DimensionMode};
}

PanelSizeSet CurrentPanelSizes() {
    return {FrontWidth, FrontHeight, SideWidth, SideHeight, TopWidth, TopDepth};
}

MaterialSheet CurrentMaterialSheet() {
    return {MaterialWidth, MaterialLength};
}

void ComputePanelSizes() {
    if (DebugTrace && DimensionMode == kOutside)
        fprintf(stderr, "Case 0, dimensioned from outside the box\n");
    if (DebugTrace && DimensionMode == kInside)
        fprintf(stderr, "Case 1: dimensioned from inside the box\n");
    const PanelSizeSet sizes = DerivePanelSizes(CurrentBoxInputs(), CurrentPanelSizes());
    FrontWidth = sizes.front_width;
    FrontHeight = sizes.front_height;
    SideWidth = sizes.side_width;
    SideHeight = sizes.side_height;
    TopWidth = sizes.top_width;
    TopDepth = sizes.top_depth;
}
