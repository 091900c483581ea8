// jointara-export's command line: the exporter's side of the one table of
// options (design/), and the program's box and material inputs it starts
// from and sets.
#pragma once

#include <cstdio>
#include <string>

#include "design/design_options.h"
#include "design/design_values.h"
#include "design/option_parser.h"
#include "design/option_table.h"

// The options a fresh process starts from, with the box and material inputs
// as the program holds them now, writing the DXF to Boxfile.dxf.
ExportOptions StartExportOptions();

// ParseProgramOptions as jointara-export, without --from.
int ParseExportOptions(int argc, char** argv, ExportOptions* options, std::string* message);

// The same, where --from FILE puts the file's settings first.
int ParseExportCommand(int argc, char** argv, ExportOptions* options, std::string* message);

// Sets the program's box and material inputs to the options.
void ApplyBoxInputs(const ExportOptions& options);

// The usage, with the ranges and defaults in the unit (nullptr: the panel's).
void WriteExportUsage(FILE* out, const LengthUnit* units);
