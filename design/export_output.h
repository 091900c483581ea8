// Writing the layout as the options ask: DXF or SVG, to a file (whole or
// not at all) or to standard output.
#pragma once

#include <cstdio>

#include "design/design_options.h"
#include "fileio/atomic_file.h"
#include "layout/part.h"

// The $INSUNITS of the unit; 0 for none.
int DxfUnitsOf(const LengthUnit* units);

// The document alone, on a stream the caller checks. Plain panels give the
// panel's file; jointed ones the layered file.
void WriteExportDocument(FILE* out, const ExportOptions& options, const Layout& layout);

// Returns 0, or the errno of the step that failed; a file that fails keeps
// its earlier content. A file is written as writing says: whether it may
// wait on a FIFO, and ready, when given, asked before the document can show
// (false writes nothing, ECANCELED). Standard output is written as it is,
// once ready, each write checked.
int WriteExport(const ExportOptions& options, const Layout& layout,
                const AtomicWriteOptions& writing = AtomicWriteOptions());
