// What jointara-export does once its options are read: the design's export
// (ExportDesign), or a job's (ExportJob), then the report it asks for. main
// hands it the options.
#pragma once

#include <vector>

#include "design/design_export.h"

// Returns the exit status, having said on stderr what went wrong. The
// check runs on the placed outlines, so a fault in placing them is caught
// as much as one in the joints.
int RunExport(const ExportOptions& options, const PlaceParts& place);

// The same for a job of several designs, or of copies; they agree in where,
// how and whether to report (the first says it).
int RunJob(const std::vector<ExportOptions>& designs, const PlaceParts& place);
