// A finger-jointed box made ready to cut: the panels with their cut
// outlines (the kerf applied), still in their own coordinates, for the
// rows layout or a packer to place; the caller then checks the result with
// CheckAssembly before writing it.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "layout/part.h"

// False, with a message naming the edge, when an edge is too short for
// its fingers.
bool CutJointedPanels(const BoxDesign& box, double kerf, std::vector<PanelShape>* cut,
                      std::vector<BoxEdge>* edges, std::string* message);
