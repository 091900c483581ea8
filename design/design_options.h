// The options of a run of either program: the design of the box (its size,
// how it is measured, the material, the unit, the joints and the layout),
// and where and how it is written. One table of options (option_table.h)
// reads, checks, documents and writes them; this is what they are.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "layout/lid_parts.h"

// How the box dimensions are measured.
constexpr int kOutside = 0;  // the outside of the box
constexpr int kInside = 1;   // the inner cavity

constexpr int kFormatDxf = 0;
constexpr int kFormatSvg = 1;

// How the parts are laid out: the panel's two rows, or packed onto as few
// sheets as hold them.
constexpr int kLayoutRows = 0;
constexpr int kLayoutPack = 1;

constexpr int kReportText = 0;
constexpr int kReportJson = 1;  // one JSON document, for pipelines

constexpr int kJointsNone = 0;
constexpr int kJointsFinger = 1;

constexpr int kLidNone = 0;  // an open or closed box of its own
constexpr int kLidFlat = 1;  // a plate on the walls, a rim under it inside them
constexpr int kLidCap = 2;   // a jointed cap over the box

constexpr char kBoxDxfFileName[] = "Boxfile.dxf";  // in the current directory
constexpr char kBoxSvgFileName[] = "Boxfile.svg";  // -o's default for SVG
constexpr char kStandardOutput[] = "-";            // -o - writes to standard output

// The unit --units states. Its ranges and start values are the panel's,
// read as inches, in this unit.
struct LengthUnit {
    const char* name;  // as given to --units, and the SVG's unit of length
    double per_inch;   // how many of it make an inch
};

extern const LengthUnit kMillimetres;
extern const LengthUnit kInches;

// How many of the unit make an inch: 1 when none is stated.
double UnitPerInch(const LengthUnit* units);

// The unit of the locale's measurement system (LC_MEASUREMENT, or LC_ALL
// or LANG over it): mm where it is metric, inches where it is the US one.
// A locale that is not installed counts as the C locale, which is metric.
const LengthUnit* LocaleUnit();

struct JointOptions {
    int joints;     // kJointsNone or kJointsFinger
    double finger;  // nominal finger width; 0 until given: twice the thickness
    double kerf;    // the full width of the cut
    bool open_top;
    double dogbone;    // a router's tool diameter: a relief at each corner it cannot reach; 0: none
    double clearance;  // the play in every mating joint, apart from the kerf
    int lid;           // kLidNone, kLidFlat or kLidCap
    double lid_height;  // 0 until given: three thicknesses
    double lid_play;    // the lid's total clearance across each direction
};

// Inner walls of a jointed box, along each axis either a count with equal
// compartments or the compartments' inside sizes.
struct DividerOptions {
    int count_x, count_z;  // --dividers-x, --dividers-z
    // --compartments-x, --compartments-z: from the left, from the back; empty
    // unless given.
    std::vector<double> compartments_x, compartments_z;
    double height;  // --divider-height above the bottom's inner face; 0 until given: full
};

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
    // --from: the files whose settings come first, in the order given; each
    // further one adds its designs to the job.
    std::vector<std::string> from;
    JointOptions joints;
    DividerOptions dividers;
    int copies;                // the design's parts this many times over, as boxes 1 to N
    bool split_sheets;         // a file per sheet, NAME-1.dxf, NAME-2.dxf, ...
    unsigned long long given;  // the options given, a bit for each row of the table
};

// The finger width to use: as given, or twice the thickness.
double FingerWidth(const JointOptions& joints, double thickness);

// Whether the options put dividers into the box.
bool HasDividers(const ExportOptions& options);

// The jointed box the options describe: its outside (with --inside, the
// inside plus two thicknesses, or one upward when the top is open), the
// finger width, whether it is open, and where its dividers stand. With a
// lid it is open and one thickness lower, the lid making up its height.
BoxDesign JointedBoxDesign(const ExportOptions& options);

// A lid is this many thicknesses high unless a height is given.
constexpr double kDefaultLidThicknesses = 3.0;

// The lid the options ask for: its style, its height (as given, or three
// thicknesses) and play, and the narrowest division its corners may take:
// the narrowest finger --finger takes, in the unit.
LidDesign LidOfOptions(const ExportOptions& options);

// Measured from the outside, each dimension must hold two thicknesses;
// false, with a message naming the dimension, where one does not.
bool CheckRoomInside(const ExportOptions& options, std::string* message);

// The dividers' options against the box: a list of compartments whose sum
// and the dividers' thicknesses do not make the inside size, or dividers
// higher than the inside. False, with a message that names both numbers.
bool CheckDividerOptions(const ExportOptions& options, std::string* message);
