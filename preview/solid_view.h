// Which solids the preview shows for the current inputs: the finger-jointed
// panels, or the plain panels apart when exploded. With neither asked for it
// shows the plain slabs. Window-free.
#pragma once

#include <string>
#include <vector>

#include "design/design_options.h"
#include "layout/finger_joints.h"
#include "preview/solid_panels.h"

// The design the preview shows, set once at start-up from the command line;
// its box inputs give way to the panel's, which the user changes.
extern ExportOptions SolidView;

// Everything the solids are made from: every value of the design that the
// preview shows (every option of the table not marked unseen), so that an
// option added to the table reaches it. Equal keys make equal solids, so the
// preview rebuilds them only when the key changes.
struct SolidsKey {
    bool wanted;                // false: the plain slabs, and the rest is empty
    std::vector<double> shown;  // ShownValues of the design
    ExportOptions design;       // what they were read from
};
bool operator==(const SolidsKey& a, const SolidsKey& b);

// The key of the current inputs: SolidView with the panel's box inputs.
SolidsKey CurrentSolidsKey();

// The jointed design of the key.
BoxDesign SolidsDesign(const SolidsKey& key);

// The panels of a wanted key and where they stand. False, with a message,
// when they cannot be made (an edge too short for its fingers, a panel of
// no size); the preview then shows the plain slabs.
bool SolidShapes(const SolidsKey& key, std::vector<PanelShape>* shapes, SolidBox* box,
                 std::string* message);
