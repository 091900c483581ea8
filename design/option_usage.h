// The lines of --help for the options a program takes, from the table:
// each with its range and default in the unit (nullptr: the panel's).
#pragma once

#include <cstdio>

#include "design/option_table.h"

void WriteOptionsUsage(int program, FILE* out, const LengthUnit* units,
                       const OptionTable& table = ProgramOptions());
