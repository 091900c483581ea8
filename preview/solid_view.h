// Which solids the preview shows for the current inputs: the finger-jointed
// parts, or the plain parts when exploded or in the maker's view. With none
// of these asked for it shows the plain slabs. Window-free.
#pragma once

#include <string>
#include <vector>

#include "design/design_options.h"
#include "layout/finger_joints.h"
#include "preview/part_surfaces.h"

// Everything the solids are made from: every value of the design that the
// preview shows (every option of the table not marked unseen), so that an
// option added to the table reaches it, and whether the lines are drawn.
// Equal keys make equal solids, so the preview rebuilds them only when the
// key changes.
struct SolidsKey {
    bool wanted;                // false: the plain slabs, and the rest is empty
    bool cut_lines;             // the maker's view
    std::vector<double> shown;  // ShownValues of the design
    ExportOptions design;       // what they were read from
};
bool operator==(const SolidsKey& a, const SolidsKey& b);

// The key of the current inputs: SolidView with the panel's box inputs.
SolidsKey CurrentSolidsKey();

// The jointed design of the key.
BoxDesign SolidsDesign(const SolidsKey& key);

// The parts of a wanted key, dividers too, and the box they stand in.
// False, with a message, when they cannot be made (an edge too short for
// its fingers, a compartment for its divisions, a panel of no size); the
// preview then shows the plain slabs.
bool SolidParts(const SolidsKey& key, std::vector<Part>* parts, SolidBox* box,
                std::string* message);

// The scale that makes the box of the key, exploded or not, fill the view
// whichever way it is turned; 1 for a key that wants no solids.
float FittedScale(const SolidsKey& key);
