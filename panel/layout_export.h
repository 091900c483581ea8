// The panel's export when jointara was started with layout options: the
// layout the exporter would write for them and the inputs as they are at
// the click, to Boxfile.dxf. Without such options the panel writes the
// plain file (WriteBoxDxf).
#pragma once

#include "cli/export_options.h"

// Whether the options ask for more than the plain file.
bool AsksForLayout(const ExportOptions& start);

// The options of the start with the box and material inputs as they are
// now, writing DXF to Boxfile.dxf.
ExportOptions OptionsAtTheClick(const ExportOptions& start);

// Writes the layout of the options atomically, as jointara-export would.
// A box whose edges cannot take their fingers, a part too large to pack or
// a failed assembly check writes nothing and says why on the diagnostic
// stream; a failed write is traced as the plain one.
void WriteLayoutOfOptions(const ExportOptions& options);
