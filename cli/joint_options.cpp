/*
 * Handles the joint options in two stages. While the command line is read, ParseJointOption stores
 * each value in a JointOptions begun by StartJointOptions and notes which were given.
 * CheckJointOptions runs after the last option, since the unit and thickness it needs may be typed
 * after the joint options. Both stages stop at the first fault and leave one message.
 */
#include "cli/joint_options.h"

#include <cfloat>
#include <cmath>

#include "app/input_limits.h"
#include "cli/export_options.h"
#include "layout/length_text.h"
#include "text/number_text.h"

namespace {

// getopt_long's values of these options, clear of the others'.
constexpr int kOptionJoints = 400;
constexpr int kOptionFinger = 401;
constexpr int kOptionKerf = 402;
constexpr int kOptionOpenTop = 403;

std::string Quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

// Compared as floats, as the box inputs are: "0.05" is within 0.05f.
bool Within(double value, float low, float high, double unit_per_inch) {
    // The double 0.05 is slightly less than 0.05f, so a comparison in double would refuse a typed
    // limit; narrowing both sides makes them equal.
    const float v = static_cast<float>(value);
    return v >= static_cast<float>(low * unit_per_inch) &&
           v <= static_cast<float>(high * unit_per_inch);
}

// The limits are in inches: with 25.4 units per inch, a limit of 2 becomes 50.8 before it is
// formatted.
std::string Range(double low, double high, double unit_per_inch) {
    return LengthText(low * unit_per_inch) + " to " + LengthText(high * unit_per_inch);
}

}  // namespace

JointOptions StartJointOptions() {
    // The values follow the field order of JointOptions, so a field added in the middle shifts
    // them. The finger's 0 is not used as a width while finger_given is false.
    return JointOptions{kJointsNone, 0.0, 0.0, false, false, false};
}

void AddJointLongOptions(std::vector<option>* options) {
    // With a null flag, getopt_long returns the last field, which ParseJointOption switches on.
    // The all-zero entry that ends the table is not added here, so the caller appends it after
    // these.
    options->push_back({"joints", required_argument, nullptr, kOptionJoints});
    options->push_back({"finger", required_argument, nullptr, kOptionFinger});
    options->push_back({"kerf", required_argument, nullptr, kOptionKerf});
    options->push_back({"open-top", no_argument, nullptr, kOptionOpenTop});
}

bool ParseJointOption(int value, const char* text, JointOptions* joints, bool* parsed,
                      std::string* message) {
    *parsed = true;
    // The return value says only that the option belongs here; bad text still returns true, with
    // *parsed false. For a foreign option *parsed stays true, so it means something only after a
    // true return.
    switch (value) {
        case kOptionJoints:
            if (std::string(text) == "none") {
                joints->joints = kJointsNone;
            } else if (std::string(text) == "finger") {
                joints->joints = kJointsFinger;
            } else {
                *message =
                    "--joints: " + Quoted(text) + " is not a kind of joint; give none or finger";
                *parsed = false;
            }
            return true;
        case kOptionFinger:
        case kOptionKerf: {
            const char* name = value == kOptionFinger ? "--finger" : "--kerf";
            double number;
            // The negated comparison refuses NaN as well as infinity, since NaN fails every
            // ordered comparison. Refused text leaves the stored value and its flag as they were.
            if (!ParseDecimalNumber(text, kDecimalPoint, &number) ||
                !(std::fabs(number) <= DBL_MAX)) {
                *message = std::string(name) + ": " + Quoted(text) + " is not a number";
                *parsed = false;
            } else if (value == kOptionFinger) {
                joints->finger = number;
                // The flag, not the value, marks the option as given, so a typed 0 is checked as a
                // width instead of turning into the default.
                joints->finger_given = true;
            } else {
                joints->kerf = number;
                joints->kerf_given = true;
            }
            return true;
        }
        case kOptionOpenTop:
            joints->open_top = true;
            return true;
        default:
            return false;
    }
}

double FingerWidth(const JointOptions& joints, double thickness) {
    // With no width given, a thickness of 0.25 yields 0.5.
    return joints.finger_given ? joints.finger : kDefaultFingerThicknesses * thickness;
}

bool CheckJointOptions(const JointOptions& joints, double thickness, double unit_per_inch,
                       std::string* message) {
    // Without finger joints the values themselves are not checked; giving one is already the
    // error. If several were given, the message names the first in the order finger, kerf,
    // open-top.
    if (joints.joints != kJointsFinger) {
        const char* given = joints.finger_given ? "--finger"
                            : joints.kerf_given ? "--kerf"
                            : joints.open_top   ? "--open-top"
                                                : nullptr;
        if (!given) return true;
        *message = std::string(given) + " shapes finger joints; give --joints finger with it";
        return false;
    }
    const double finger = FingerWidth(joints, thickness);
    // Only a typed width is held to the range. The default follows the thickness, yet still meets
    // the kerf check below.
    if (joints.finger_given && !Within(finger, kFingerMin, kFingerMax, unit_per_inch)) {
        *message = "--finger " + LengthText(finger) + " is out of range; give a number from " +
                   Range(kFingerMin, kFingerMax, unit_per_inch);
        return false;
    }
    if (!Within(joints.kerf, kKerfMin, kKerfMax, unit_per_inch)) {
        *message = "--kerf " + LengthText(joints.kerf) +
                   (joints.kerf < 0 ? " is negative" : " is out of range") +
                   "; give the full width of the cut, from " +
                   Range(kKerfMin, kKerfMax, unit_per_inch);
        return false;
    }
    // Equality is refused too: at thickness 3 with the default finger of 6, a kerf of 3 passes the
    // finger test but fails on thickness. If both fail, the finger is named.
    if (joints.kerf > 0 && (joints.kerf >= finger || joints.kerf >= thickness)) {
        *message = "--kerf " + LengthText(joints.kerf) + " is not smaller than " +
                   (joints.kerf >= finger ? "the finger width " + LengthText(finger)
                                          : "--thickness " + LengthText(thickness)) +
                   ": the cut would take the whole finger or its depth";
        return false;
    }
    return true;
}

void WriteJointOptionsUsage(FILE* out, double unit_per_inch, const char* unit) {
    const std::string u = unit ? std::string(" ") + unit : "";
    // The temporary strings behind c_str() live until this call returns.
    fprintf(out,
            "  --joints none|finger\n"
            "                      plain panels (default), or finger joints on all 12 edges\n"
            "  --finger N          nominal finger width, %s%s (default twice the\n"
            "                      thickness); each edge takes the odd number that fits\n"
            "  --kerf K            the full width of the cut (not half of it), %s%s\n"
            "                      (default 0); each cut path runs K/2 outside the part\n"
            "  --open-top          no top panel; the walls' top edges are straight\n",
            Range(kFingerMin, kFingerMax, unit_per_inch).c_str(), u.c_str(),
            Range(kKerfMin, kKerfMax, unit_per_inch).c_str(), u.c_str());
}
