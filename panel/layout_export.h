// The panel's exports go through the design's one export, as
// jointara-export's do: the plain file without options, the Cut rollout's
// design with them.
#pragma once

#include "design/design_export.h"
#include "design/design_options.h"

// The options of the start with the box and material inputs as they are
// now, written where and as the start says.
ExportOptions OptionsAtTheClick(const ExportOptions& start);

// The design's export of the options, as jointara-export runs it but never
// waiting on what is there (a FIFO without a reader fails at once).
ExportResult ExportLayout(const ExportOptions& options);
