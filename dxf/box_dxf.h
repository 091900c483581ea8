// The panel's export: the cutting layout of the current box to Boxfile.dxf.
#pragma once

#include "layout/part.h"

constexpr char kBoxDxfFileName[] = "Boxfile.dxf";  // in the current directory

// The rows layout of the latest panel sizes and the material sheet.
Layout CurrentPlainLayout();

// Writes the layout of the latest panel sizes. The file is replaced whole or
// kept as it was; a failure is traced only, with DebugTrace on.
void WriteBoxDxf();
