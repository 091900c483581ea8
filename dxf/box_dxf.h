// The panel's export: the cutting layout of the current box to Boxfile.dxf.
#pragma once

#include "app/panel_sizing.h"
#include "layout/part.h"

constexpr char kBoxDxfFileName[] = "Boxfile.dxf";  // in the current directory

// The rows layout of the given panel sizes on the sheet, the parts standing
// in a box of the given thickness.
Layout PlainLayout(const PanelSizeSet& panels, float thickness, const MaterialSheet& sheet);

// The rows layout of the latest panel sizes and the material sheet.
Layout CurrentPlainLayout();

// The rows layout of the box inputs as they are now, whether or not a frame
// has derived their panel sizes yet.
Layout PlainLayoutOfTheInputs();

// Writes the layout of the box inputs as they are now, whether or not a
// frame has derived their panel sizes yet; changes no variable. The file is
// replaced whole or kept as it was; a failure is traced only, with
// DebugTrace on.
void WriteBoxDxf();
