// Finger-jointed panels made by a rule of the tests' own, so the preview's
// solids can be tested without the layout code: every edge is cut into the
// same odd number of equal divisions, the higher-ranked face (front and back,
// then the sides, then top and bottom) owns the even ones, and every corner
// cube belongs to the front or the back.
#pragma once

#include <string>
#include <vector>

#include "layout/part.h"

// One panel: the face it is cut for and its outline in the face's own
// coordinates, the face spanning [0, a] x [0, b].
struct HandmadePanel {
    std::string face;  // "front", "back", "side 1", "side 2", "top", "bottom"
    Outline outline;
};

// The six panels, in that order.
std::vector<HandmadePanel> HandmadeFingerPanels(const double size[3], double thickness,
                                                int divisions);
