// A finger-jointed box made ready to cut: its parts with their cut contours
// (the kerf applied), still in their own coordinates, for the rows layout
// or a packer to place; the caller then checks the result with
// CheckPartsFillSolid before writing it.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "layout/part.h"

// The shell with its slots and the dividers after it. False, with a message
// naming the edge, when an edge of the box is too short for its fingers or
// a compartment or a divider for its divisions.
bool CutJointedParts(const BoxDesign& box, double kerf, std::vector<Part>* cut,
                     std::vector<BoxEdge>* edges, std::string* message);

constexpr int kJointedOk = 0;
constexpr int kJointedRefused = 1;  // an edge too short for its fingers or divisions
constexpr int kJointedFault = 2;    // the assembly check failed: a fault of ours

// The cut parts in the two rows, checked. On kJointedRefused or
// kJointedFault, message says why, and the layout must not be written.
int LayOutJointedBox(const BoxDesign& box, double kerf, double sheet_length, double sheet_width,
                     Layout* layout, std::vector<BoxEdge>* edges, std::string* message);
