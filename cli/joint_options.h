// The exporter's options for jointed boxes: --joints, --finger, --kerf and
// --open-top, parsed beside the others and checked once the unit is known.
#pragma once

#include <getopt.h>

#include <string>
#include <vector>

constexpr int kJointsNone = 0;
constexpr int kJointsFinger = 1;

struct JointOptions {
    int joints;     // kJointsNone or kJointsFinger
    double finger;  // nominal finger width; 0 until given: twice the thickness
    double kerf;    // the full width of the cut
    bool open_top;
    bool finger_given, kerf_given;  // for the checks
};

JointOptions StartJointOptions();

// getopt_long's entries of these options, added to options.
void AddJointLongOptions(std::vector<option>* options);

// Whether value (getopt_long's) is one of these options; when it is,
// *parsed says whether its text was good, and message says why not.
bool ParseJointOption(int value, const char* text, JointOptions* joints, bool* parsed,
                      std::string* message);

// The checks that need the whole command: the ranges in the unit given
// (scale: how many of it make an inch), kerf below the finger width and
// the thickness, and the joint options only with --joints finger.
bool CheckJointOptions(const JointOptions& joints, double thickness, double unit_per_inch,
                       std::string* message);

// The finger width to use: as given, or twice the thickness.
double FingerWidth(const JointOptions& joints, double thickness);

// Lines of --help, with the ranges in the unit.
void WriteJointOptionsUsage(FILE* out, double unit_per_inch, const char* unit);
