// The panel's export: the cutting layout of the current box to Boxfile.dxf.
#pragma once

#include "app/panel_sizing.h"
#include "design/design_options.h"  // kBoxDxfFileName, the file it writes
#include "layout/part.h"

// The rows layout of the given panel sizes on the sheet.
Layout PlainLayout(const PanelSizeSet& panels, const MaterialSheet& sheet);

// The rows layout of the latest panel sizes and the material sheet.
Layout CurrentPlainLayout();

// Writes the layout of the box inputs as they are now, whether or not a
// frame has derived their panel sizes yet; changes no variable. The file is
// replaced whole or kept as it was; a failure is traced only, with
// DebugTrace on.
void WriteBoxDxf();
