// Writing the layout as the options ask: DXF or SVG, to a file (whole or
// not at all) or to standard output.
#pragma once

#include <cstdio>
#include <vector>

#include "design/design_options.h"
#include "fileio/atomic_file.h"
#include "fileio/atomic_file_set.h"
#include "layout/part.h"

// The $INSUNITS of the unit; 0 for none.
int DxfUnitsOf(const LengthUnit* units);

// The document alone, on a stream the caller checks. Plain panels give the
// panel's file; jointed ones the layered file.
void WriteExportDocument(FILE* out, const ExportOptions& options, const Layout& layout);

// The same for a job of several designs or boxes, written as the first
// design says (they agree in where and how): the layered file, with the
// settings of every design.
void WriteJobDocument(FILE* out, const std::vector<ExportOptions>& designs, const Layout& layout);

// Returns 0, or the errno of the step that failed; a file that fails keeps
// its earlier content. A file is written as writing says: whether it may
// wait on a FIFO, and ready, when given, asked before the document can show
// (false writes nothing, ECANCELED). Standard output is written as it is,
// once ready, each write checked.
int WriteExport(const ExportOptions& options, const Layout& layout,
                const AtomicWriteOptions& writing = AtomicWriteOptions());

// WriteExport for a job; with --split-sheets each sheet of the layout
// (whose sheets are at the origin, SheetsAtOrigin) goes to its own file
// (SheetFileName), all of them or none as far as the file system allows,
// and files says what became of each.
int WriteJobExport(const std::vector<ExportOptions>& designs, const Layout& layout,
                   const AtomicWriteOptions& writing, FileSetOutcome* files);
