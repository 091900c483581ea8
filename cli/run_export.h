// What jointara-export does once its options are read: lay the box out,
// check a jointed layout, write it, and report. main hands it the options.
#pragma once

#include "design/design_export.h"

// Returns the exit status, having said on stderr what went wrong. The
// check runs on the placed outlines, so a fault in placing them is caught
// as much as one in the joints.
int RunExport(const ExportOptions& options, const PlaceParts& place);
