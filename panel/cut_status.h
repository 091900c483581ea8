// What the "Cut" rollout's status line says, in words a maker reads:
// before an export whether the layout fits its sheets, after one what was
// written and where, or why nothing was. Window-free.
#pragma once

#include <string>

#include "design/design_export.h"
#include "design/design_options.h"
#include "design/layout_report.h"

// "Fits 1 sheet, 46.6 % used" (the parts as cut over the sheets' area), or
// "2 of 6 parts stick out of the sheet".
std::string FitText(const LayoutReport& report);

// "Wrote PATH: 6 parts on 1 sheet", and ", assembly checked" for a jointed
// layout, which the export checked before naming the file.
std::string WroteText(const std::string& path, const ExportResult& result);

// "Not written: " and why.
std::string NotWrittenText(const std::string& why);

// The refusals the panel's design may have come to since the start, its
// box inputs having changed: a box with no room inside its panels (whose
// panels would come out zero or negative), joint options the thickness no
// longer suits, an empty file name. False with why.
bool CheckPanelDesign(const ExportOptions& options, std::string* why);

// Before an export: FitText of the layout the export would make, or, when
// it would refuse, "Cannot export: " and why.
std::string LayoutStatus(const ExportOptions& options);

// The file name as the status line gives it: made absolute against the
// current directory; standard output by that name.
std::string FullPath(const std::string& name);

// The format a file name asks for: SVG for a name ending in .svg, DXF for
// one ending in .dxf (in any case), otherwise the one given.
int FormatOfFileName(const std::string& name, int otherwise);
