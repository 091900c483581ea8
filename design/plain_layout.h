// The plain box's cutting layout: its six panels in the panel's two rows,
// as the plain file has always drawn them.
#pragma once

#include "design/design_options.h"
#include "design/panel_sizing.h"
#include "layout/part.h"

// The rows layout of the given panel sizes on the sheet, the parts standing
// in a box of the given thickness.
Layout PlainLayout(const PanelSizeSet& panels, float thickness, const MaterialSheet& sheet);

// The rows layout of the options' box (PanelSizesOf) on their sheet.
Layout PlainLayoutOf(const ExportOptions& options);
