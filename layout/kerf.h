// Kerf compensation: the laser burns away a strip of the kerf's width
// centred on the path, so each cut path runs half a kerf outside the part.
#pragma once

#include <vector>

#include "layout/finger_joints.h"
#include "layout/part.h"

// The outline moved outward by distance (inward when negative), each
// corner mitred: the offset edges are extended until they meet, so square
// corners stay square. The outline is counter-clockwise and has no
// consecutive collinear or doubled-back edges.
Outline OffsetOutline(const Outline& outline, double distance);

// The path that cuts a part of the nominal outline with a cut kerf wide:
// fingers come out a kerf wider, gaps a kerf narrower.
Outline KerfCutOutline(const Outline& nominal, double kerf);

// The panels with their outlines as cut, still in their own coordinates.
std::vector<PanelShape> KerfCutPanels(const std::vector<PanelShape>& panels, double kerf);
