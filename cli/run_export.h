// What jointara-export does once its options are read: the design's export
// (ExportDesign), then the report it asks for. main hands it the options.
#pragma once

#include "design/design_export.h"

// Returns the exit status, having said on stderr what went wrong. The
// check runs on the placed outlines, so a fault in placing them is caught
// as much as one in the joints.
int RunExport(const ExportOptions& options, const PlaceParts& place);
