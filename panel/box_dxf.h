// The panel's export: the cutting layout of the current box to Boxfile.dxf.
#pragma once

// Writes the layout of the box inputs as they are now, whether or not a
// frame has derived their panel sizes yet; changes no variable. The file is
// replaced whole or kept as it was; a failure is traced only, with
// DebugTrace on.
void WriteBoxDxf();
