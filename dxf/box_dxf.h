// The panel's export: the cutting layout of the current box to Boxfile.dxf.
#pragma once

#include <cstdio>
#include <functional>

#include "app/panel_sizing.h"
#include "design/design_options.h"  // kBoxDxfFileName, the file it writes
#include "layout/part.h"

// The rows layout of the given panel sizes on the sheet, the parts standing
// in a box of the given thickness.
Layout PlainLayout(const PanelSizeSet& panels, float thickness, const MaterialSheet& sheet);

// The rows layout of the latest panel sizes and the material sheet.
Layout CurrentPlainLayout();

// The rows layout of the box inputs as they are now, whether or not a frame
// has derived their panel sizes yet.
Layout PlainLayoutOfTheInputs();

// Writes the file (Boxfile.dxf, or the one jointara's -o names) whole or not
// at all, as the panel's exports do: never waiting, since the interface
// would stand still meanwhile, so a FIFO in its place without a reader (or
// without room) fails the export. Returns 0 or the errno of the step that
// failed.
int WritePanelFile(const char* path, const std::function<void(FILE*)>& write);

// Writes the layout of the box inputs as they are now, whether or not a
// frame has derived their panel sizes yet; changes no variable. The file is
// replaced whole or kept as it was; a failure is traced only, with
// DebugTrace on.
void WriteBoxDxf();
