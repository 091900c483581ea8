// Finger-jointed panels made by a rule of the tests' own, so the preview's
// solids can be tested without the layout code: every edge is cut into the
// same odd number of equal divisions, the higher-ranked face (front and back,
// then the sides, then top and bottom) owns the even ones, and every corner
// cube belongs to the front or the back.
#pragma once

#include <vector>

#include "preview/panel_faces.h"

std::vector<PanelShape> HandmadeFingerPanels(const double size[3], double thickness, int divisions);
