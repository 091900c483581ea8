// Reading a command line by the table of options, for either program.
// Parsing also checks, so options that pass here make a design that can be
// written as it stands.
#pragma once

#include <string>
#include <vector>

#include "design/option_table.h"

constexpr int kParseOk = 0;
constexpr int kParseHelp = 1;     // --help: print the usage, write nothing
constexpr int kParseError = 2;    // the message says what is wrong
constexpr int kParseVersion = 3;  // --version: print the version, write nothing

// Reads the command line over the options given, taking only the program's
// rows: an option it does not take is refused as unrecognised. On
// kParseError, message names the option, the value and what it may be. A
// unit other than the options' converts their lengths to it first; the
// lengths on the command line are taken as given, in the unit given.
int ParseProgramOptions(int program, int argc, char** argv, ExportOptions* options,
                        std::string* message, const OptionTable& table = ProgramOptions());

// The joint options the thickness may have made wrong since they were
// read: each given within its range in the unit, the kerf below the finger
// width and the thickness, and the dividers' compartments and height within
// the box. True when not jointed.
bool CheckJointOptions(const ExportOptions& options, std::string* message,
                       const OptionTable& table = ProgramOptions());

// The long options the program takes, with their dashes: "--width".
std::vector<std::string> LongOptionNames(int program, const OptionTable& table = ProgramOptions());
