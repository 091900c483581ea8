// --report-format json: the report as one JSON document, for pipelines.
// The README lists its fields.
#pragma once

#include <cstdio>

#include "cli/export_options.h"
#include "design/layout_report.h"
#include "layout/part.h"

// joints, when given, adds the jointed inputs and the assembly check; a
// jointed or packed layout gives each part its placement in the box.
void WriteJsonReport(FILE* out, const ExportOptions& options, const Layout& layout,
                     const LayoutReport& report, const JointReport* joints);
