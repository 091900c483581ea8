// A lift-off lid for the box. With a lid the box is open, its walls one
// thickness short of the outer height, and the lid makes the height up:
// its plate lies on the walls' top edges. A flat lid is the plate of the
// box's footprint with a rim under it that locates it inside the walls; a
// cap is a finger-jointed top with four skirt walls that reach down over
// the box. Its parts stand where the lid sits on the box.
#pragma once

#include <string>
#include <vector>

#include "layout/box_parts.h"
#include "layout/finger_joints.h"
#include "layout/part.h"

enum class LidStyle { kNone, kFlat, kCap };

struct LidDesign {
    LidStyle style;
    double height;     // the rim's height (flat), or the cap's overall (cap)
    double play;       // the lid's total clearance across each direction
    double narrowest;  // the narrowest division its short corner edges may take
};

// The box's outer height with the lid on: its open walls and the plate.
double LidTop(const BoxDesign& box);

// Where the lid's hollow part lies: the rim (open above and below), with
// its outer faces play / 2 inside the walls' inner faces, under the plate;
// or the cap (open below), its inside the box's outside grown by play / 2
// on each side, down from the lid's top to height below it.
struct LidShellPlace {
    double lo[3], hi[3];
};
LidShellPlace LidShellPlacement(const BoxDesign& box, const LidDesign& lid);

constexpr int kLidFits = 0;
constexpr int kLidTooHigh = 1;  // the rim reaches the bottom, or the cap below the box
constexpr int kLidNoRim = 2;    // the play leaves the rim no room inside its strips

// Whether the lid can be made on the box (box: its open shell), with a
// message saying why not. The lid's short edges are refused apart, where
// they are divided.
int LidFits(const BoxDesign& box, const LidDesign& lid, std::string* message);

// The lid's parts, finger-jointed with the clearance, before any kerf, and
// the edges of its corners appended to edges: flat, the plate "lid" and the
// rim's "rim front", "rim back", "rim side 1" and "rim side 2"; a cap, the
// "cap front", "cap back", "cap side 1", "cap side 2" and "cap top". None
// without a lid. False, with a message, when the lid does not fit or an
// edge of it is too short.
bool LidParts(const BoxDesign& box, const LidDesign& lid, double clearance,
              std::vector<Part>* parts, std::vector<BoxEdge>* edges, std::string* message);
