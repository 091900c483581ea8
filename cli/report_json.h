// --report-format json: the report as one JSON document, for pipelines.
// The README lists its fields.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/export_options.h"
#include "design/layout_report.h"
#include "layout/part.h"

// joints, when given, adds the jointed inputs and the assembly check; a
// jointed or packed layout gives each part its placement in the box.
// more: further members, each a name and its value as JSON, at the end.
void WriteJsonReport(FILE* out, const ExportOptions& options, const Layout& layout,
                     const LayoutReport& report, const JointReport* joints,
                     const std::vector<std::pair<std::string, std::string>>& more = {});

// One design of a job as a JSON object: its boxes' numbers (from 1), its
// inputs, and when jointed its assembly check and dividers, as the report
// gives them for a job of one design.
std::string JsonDesign(const std::vector<int>& boxes, const ExportOptions& options,
                       const JointReport* joints);

// A list of file names as JSON.
std::string JsonNames(const std::vector<std::string>& names);
