// The "Cut" rollout at the foot of the control panel, present when jointara
// was started with any option of its own: the unit, the joints and their
// kerf, clearance and dogbones, the dividers and the lid, the layout, the
// preview's explosion and the file, and a status line that says what the
// export would do and what it did. Its controls edit the design the preview
// shows (SolidView); the preview follows each at once, and the panel's
// export writes what jointara-export writes for the same values.
#pragma once

#include <string>

#include "design/design_options.h"

class GLUI;
class GLUI_Spinner;

// The length fields above the rollout, whose limits follow its unit.
struct BoxSpinners {
    GLUI_Spinner *width, *height, *depth, *thickness, *material_width, *material_length;
};

// Whether the start asks for the rollout: any option of ours was given.
bool WantsCutRollout(const ExportOptions& start);

// Adds the rollout to the foot of panel, its controls showing SolidView,
// and turns the maker's view on.
void AddCutRollout(GLUI* panel, const BoxSpinners& box);

// Whether AddCutRollout has run.
bool CutRolloutShown();

// The design as the rollout and the box fields hold it now, to be written
// to the "File:" field's file in the format its name asks for.
ExportOptions CutOptionsNow();

// "Create a DXF output file" with the rollout: writes CutOptionsNow, or
// nothing, and says which in the status line (and why not on standard
// error too).
void ExportTheCut();

// On every idle pass: when the box or material inputs have changed since
// the status line last looked, it says again whether the layout fits, and
// a finger width not given follows the thickness. (The rollout's own
// controls have it look again at once.)
void FollowTheCut();

// What the status line shows.
const std::string& CutStatus();
