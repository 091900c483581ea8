// Which solids the preview shows for the current inputs: the finger-jointed
// parts, or the plain parts when exploded or in the maker's view. With none
// of these asked for it shows the plain slabs. Window-free.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "preview/part_surfaces.h"

// Set at start-up from the command line; the maker's view is the control
// panel's to turn on.
struct SolidViewOptions {
    bool jointed;   // finger-jointed panels
    float finger;   // nominal finger width; 0: twice the current thickness
    bool open_top;  // no top panel
    float explode;  // panels apart by this many thicknesses; 0: assembled
    // The maker's view: every cut contour drawn as a line and the view
    // fitted to the box. Off, every picture is the one without it.
    bool maker_view = false;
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
    bool cut_lines;
};
bool operator==(const SolidsKey& a, const SolidsKey& b);

// The key of the current inputs and panel sizes (ComputePanelSizes has run).
SolidsKey CurrentSolidsKey();

// The jointed design of the key.
BoxDesign SolidsDesign(const SolidsKey& key);

// The parts of a wanted key and the box they stand in. False, with a
// message, when they cannot be made (an edge too short for its fingers, a
// panel of no size); the preview then shows the plain slabs.
bool SolidParts(const SolidsKey& key, std::vector<Part>* parts, SolidBox* box,
                std::string* message);

// Until the jointed layout gives parts with their placements: each panel as
// a part, stood on its face of the box by the face table, its outer face at
// depth 0 and its depth running into the box.
std::vector<Part> PartsOfPanels(const std::vector<PanelShape>& panels, const double size[3]);

// The scale that makes the box of the key, exploded or not, fill the view
// whichever way it is turned; 1 for a key that wants no solids.
float FittedScale(const SolidsKey& key);
