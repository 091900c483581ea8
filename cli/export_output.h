// Writing the layout as the options ask: DXF or SVG, to a file (whole or
// not at all) or to standard output.
#pragma once

#include <cstdio>

#include "cli/export_options.h"
#include "dxf/cutting_layout.h"

// The document alone, on a stream the caller checks.
void WriteExportDocument(FILE* out, const ExportOptions& options,
                         const LayoutOutline outlines[kLayoutOutlines]);

// Returns 0, or the errno of the step that failed; a file that fails keeps
// its earlier content.
int WriteExport(const ExportOptions& options, const LayoutOutline outlines[kLayoutOutlines]);
