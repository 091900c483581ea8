// jointara-export's command line: the exporter's side of the one table of
// options (design/).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "design/design_options.h"
#include "design/design_values.h"
#include "design/option_parser.h"
#include "design/option_table.h"

// ParseProgramOptions as jointara-export, without --from.
int ParseExportOptions(int argc, char** argv, ExportOptions* options, std::string* message);

// The same, where --from FILE puts the file's settings first.
int ParseExportCommand(int argc, char** argv, ExportOptions* options, std::string* message);

// ParseJobCommand as jointara-export: the designs of every --from file, or
// the command line's one.
int ParseExportJob(int argc, char** argv, std::vector<ExportOptions>* designs,
                   std::string* message);

// The usage, with the ranges and defaults in the unit (nullptr: the panel's).
void WriteExportUsage(FILE* out, const LengthUnit* units);
