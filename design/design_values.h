// The design's values as the table writes them: the arguments a file's
// settings carry, the JSON report's inputs, and the values the preview's
// solids are made of.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "design/option_table.h"

// The options that make the design, not where, how or whether to report it
// is written: those that differ from the start of the design's unit (or
// were given, where their row says so), as the shortest arguments that
// parse back to exactly these values. Details go with the option they
// detail, and only while it is on.
std::vector<std::string> DesignArguments(const ExportOptions& options,
                                         const OptionTable& table = ProgramOptions());

// A row's value as the settings would write it ("on" or "off" for a flag),
// or "" while the row is off: its carrier at its default, or what it
// applies to not there. Two designs alike in a row give the same text.
std::string ValueWhereOn(const OptionRow& row, const ExportOptions& options,
                         const OptionTable& table = ProgramOptions());

// The JSON report's inputs, in their order: each name with its value as
// JSON. Numbers read as given; a fine length not given, as derived, has
// the file's five decimals.
std::vector<std::pair<std::string, std::string>> JsonInputs(
    const ExportOptions& options, const OptionTable& table = ProgramOptions());

// The value of every option the preview shows, in table order: equal lists
// make equal solids.
std::vector<double> ShownValues(const ExportOptions& options,
                                const OptionTable& table = ProgramOptions());
