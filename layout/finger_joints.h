// Finger-jointed panels of a box: every edge two panels share is divided
// once into an odd number of alternating fingers and gaps, and both panels
// read that one division.
#pragma once

#include <string>
#include <vector>

#include "layout/part.h"

struct BoxDesign {
    double width, height, depth;  // outside dimensions
    double thickness;             // the fingers' depth
    double finger;                // nominal finger width
    bool open_top;                // no top panel
};

// One panel in its own coordinates (see kParts): the face [0, a] x [0, b]
// and the nominal outline within it, before any kerf.
struct PanelShape {
    int part;
    double a, b;
    Outline outline;
};

// The panels in part order (no top when open_top). False, with a message
// that names the edge, when an edge cannot be divided.
bool FingerJointedPanels(const BoxDesign& box, std::vector<PanelShape>* panels,
                         std::string* message);
