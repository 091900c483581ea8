// Writing the layout as the options ask: DXF or SVG, to a file (whole or
// not at all) or to standard output.
#pragma once

#include <cstdio>
#include <functional>

#include "cli/export_options.h"
#include "layout/part.h"

// The $INSUNITS of the unit; 0 for none.
int DxfUnitsOf(const LengthUnit* units);

// The document alone, on a stream the caller checks. Plain panels give the
// panel's file; jointed ones the layered file.
void WriteExportDocument(FILE* out, const ExportOptions& options, const Layout& layout);

// Returns 0, or the errno of the step that failed; a file that fails keeps
// its earlier content. ready, when given, is asked before the document can
// show (AtomicWriteOptions::ready): false writes nothing, ECANCELED.
int WriteExport(const ExportOptions& options, const Layout& layout,
                const std::function<bool()>& ready = {});
