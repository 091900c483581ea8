// The command line of jointara-export: the box and material inputs, where
// and how to write the layout, and whether to report on it. Parsing also
// validates, so a command that passes here can be written as it stands.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/joint_options.h"
#include "layout/finger_joints.h"

constexpr int kFormatDxf = 0;
constexpr int kFormatSvg = 1;

// The unit --units states; the numbers themselves are never converted, but
// their ranges are the panel's, read as inches, in this unit.
struct LengthUnit {
    const char* name;  // as given to --units, and the SVG's unit of length
    int dxf_code;      // $INSUNITS
    double per_inch;   // how many of it make an inch
};

// How the parts are laid out: the panel's two rows, or packed onto as few
// sheets as hold them.
constexpr int kLayoutRows = 0;
constexpr int kLayoutPack = 1;

constexpr int kReportText = 0;
constexpr int kReportJson = 1;  // one JSON document, for pipelines

// How many of the unit make an inch: 1 when none is stated.
double UnitPerInch(const LengthUnit* units);

constexpr char kStandardOutput[] = "-";            // -o - writes to standard output
constexpr char kBoxSvgFileName[] = "Boxfile.svg";  // -o's default for SVG

struct ExportOptions {
    float width, height, depth, thickness;  // the box inputs
    int dimension_mode;                     // kOutside or kInside
    float sheet_width, sheet_length;        // the material inputs
    std::string output;                     // a file name or kStandardOutput
    int format;                             // kFormatDxf or kFormatSvg
    const LengthUnit* units;                // nullptr: no unit stated
    bool report;
    int report_format;  // kReportText or kReportJson
    int layout;         // kLayoutRows or kLayoutPack
    float gap;          // with kLayoutPack: at least this around every part
    bool rotate;        // with kLayoutPack: parts may be turned a quarter
    float explode;      // jointara's preview: panels apart by this many thicknesses
    std::string from;   // --from: the file whose settings come first; empty: none
    JointOptions joints;
};

constexpr int kParseOk = 0;
constexpr int kParseHelp = 1;     // --help: print the usage, write nothing
constexpr int kParseError = 2;    // the message says what is wrong
constexpr int kParseVersion = 3;  // --version: print the version, write nothing

// The box and material inputs as the program holds them now (its start
// values, in a fresh process), writing the DXF to Boxfile.dxf.
ExportOptions StartExportOptions();

// The options' lengths (box, thickness, sheet, gap, finger, kerf) from one
// unit into another, so that the box stays the same box; no unit counts as
// inches.
void ConvertLengths(ExportOptions* options, const LengthUnit* from, const LengthUnit* to);

// The options of a fresh process in the unit: every length the inch one
// converted, as the ranges are.
ExportOptions DefaultsIn(const LengthUnit* units);

// Reads the command line over the options given. A unit other than theirs
// converts their lengths to it first (see ConvertLengths); the lengths given
// on the command line are taken as given, in the unit given. On kParseError, message
// names the option, the value and what it may be.
int ParseExportOptions(int argc, char** argv, ExportOptions* options, std::string* message);

// The programs that read these options, each its own set of them.
constexpr int kExporterProgram = 0;  // jointara-export: all but the preview's own
constexpr int kPreviewProgram = 1;   // jointara: the layout options, and its own

// As ParseExportOptions, for the given program: an option it does not take
// is refused as unrecognised.
int ParseProgramOptions(int program, int argc, char** argv, ExportOptions* options,
                        std::string* message);

// The options that make the design, not where, how or whether to report it
// is written: those that differ from a fresh start, as the shortest
// arguments that parse back to exactly these values. A written file records
// them and --from reads them back, so an option added to the parser must be
// added here too (numbers come along by themselves).
std::vector<std::string> DesignArguments(const ExportOptions& options);

// The long options the program takes, with their dashes: "--width".
std::vector<std::string> LongOptionNames(int program);

// The jointed box the options describe: its outside (with --inside, the
// inside plus two thicknesses, or one upward when the top is open), the
// finger width and whether it is open.
BoxDesign JointedBoxDesign(const ExportOptions& options);

// Sets the program's box and material inputs to the options.
void ApplyBoxInputs(const ExportOptions& options);

// The usage, with the ranges in the unit (nullptr: the panel's).
void WriteExportUsage(FILE* out, const LengthUnit* units);

// The lines of --help for the program's number options, with their ranges.
void WriteNumberOptionsUsage(int program, FILE* out, const LengthUnit* units = nullptr);
