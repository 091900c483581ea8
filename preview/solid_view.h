// Which solids the preview shows for the current inputs: the finger-jointed
// panels, or the plain panels apart when exploded. With neither asked for it
// shows the plain slabs. Window-free.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "preview/solid_panels.h"

// Set once at start-up from the command line.
struct SolidViewOptions {
    bool jointed;   // finger-jointed panels
    float finger;   // nominal finger width; 0: twice the current thickness
    bool open_top;  // no top panel
    float explode;  // panels apart by this many thicknesses; 0: assembled
};
extern SolidViewOptions SolidView;

// Everything the solids are made from; equal keys make equal solids, so the
// preview rebuilds them only when the key changes.
struct SolidsKey {
    bool wanted;  // false: the plain slabs, and the rest is zero
    bool jointed;
    float size[3];  // outside width, height, depth
    float thickness, finger, explode;
    bool open_top;
};
bool operator==(const SolidsKey& a, const SolidsKey& b);

// The key of the current inputs and panel sizes (ComputePanelSizes has run).
SolidsKey CurrentSolidsKey();

// The jointed design of the key.
BoxDesign SolidsDesign(const SolidsKey& key);

// The panels of a wanted key and where they stand. False, with a message,
// when they cannot be made (an edge too short for its fingers, a panel of
// no size); the preview then shows the plain slabs.
bool SolidShapes(const SolidsKey& key, std::vector<PanelShape>* shapes, SolidBox* box,
                 std::string* message);
