// The panel's export when jointara was started with options of the design
// or of where to write: the layout the exporter would write for them and
// the inputs as they are at the click, to -o's file in --format's format
// (Boxfile.dxf, DXF, unless given). Without such options the panel writes
// the plain file (WriteBoxDxf).
#pragma once

#include "design/design_options.h"

// Whether the options ask for more than the plain file, or for it elsewhere.
bool AsksForLayout(const ExportOptions& start);

// The options of the start with the box and material inputs as they are
// now, written where and as the start says.
ExportOptions OptionsAtTheClick(const ExportOptions& start);

// Writes the layout of the options by the design's export, as
// jointara-export would, but never waiting on what is there (a FIFO without
// a reader fails at once). A box whose edges cannot take their fingers, a
// part too large to pack or a failed assembly check writes nothing and says
// why on the diagnostic stream; a failed write is traced only, with
// DebugTrace on, as the plain file's always was.
void WriteLayoutOfOptions(const ExportOptions& options);
