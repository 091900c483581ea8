/*
 * Holds the box inputs and the panel sizes derived from them, and passes both on as plain structs.
 * Changing an input does not update the sizes: ComputePanelSizes must run before the sizes or the
 * plain layout are read again. StartExportOptions and ApplyBoxInputs carry the inputs out to an
 * options struct and back.
 */
#include <cstdio>

#include "design/input_limits.h"
#include "design/option_table.h"
#include "design/panel_sizing.h"
#include "design/plain_layout.h"
#include "state/state.h"

// These start from constants because StartOptions reads them while another source file is being
// initialised, and the order between source files is not fixed.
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

Layout CurrentPlainLayout() {
    // Takes the stored sizes but the live thickness and sheet, so the sizes must already match the
    // thickness.
    return PlainLayout(CurrentPanelSizes(), Thickness, CurrentMaterialSheet());
}

void ComputePanelSizes() {
    if (DebugTrace && DimensionMode == kOutside)
        fprintf(stderr, "Case 0, dimensioned from outside the box\n");
    if (DebugTrace && DimensionMode == kInside)
        fprintf(stderr, "Case 1: dimensioned from inside the box\n");
    // The present sizes go in too, so that an unknown DimensionMode can hand them back unchanged.
    const PanelSizeSet sizes = DerivePanelSizes(CurrentBoxInputs(), CurrentPanelSizes());
    FrontWidth = sizes.front_width;
    FrontHeight = sizes.front_height;
    SideWidth = sizes.side_width;
    SideHeight = sizes.side_height;
    TopWidth = sizes.top_width;
    TopDepth = sizes.top_depth;
}

ExportOptions StartExportOptions() {
    ExportOptions options = DefaultOptions(nullptr);
    options.width = BoxWidth;
    options.height = BoxHeight;
    options.depth = BoxDepth;
    options.thickness = Thickness;
    options.dimension_mode = DimensionMode;
    options.sheet_width = MaterialWidth;
    options.sheet_length = MaterialLength;
    return options;
}

// Leaves the panel sizes as they were; ComputePanelSizes has to follow.
void ApplyBoxInputs(const ExportOptions& options) {
    BoxWidth = options.width;
    BoxHeight = options.height;
    BoxDepth = options.depth;
    Thickness = options.thickness;
    DimensionMode = options.dimension_mode;
    MaterialWidth = options.sheet_width;
    MaterialLength = options.sheet_length;
}
