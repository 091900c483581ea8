// A finger-jointed box made ready to cut: the panels, their cut outlines
// with the kerf, laid out in rows on the sheet, and the assembly check of
// what will be written.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "layout/part.h"

constexpr int kJointedOk = 0;
constexpr int kJointedRefused = 1;  // an edge too short for its fingers
constexpr int kJointedFault = 2;    // the assembly check failed: a fault of ours

// Fills layout and the edges' division. On kJointedRefused or kJointedFault,
// message says why, and the layout must not be written.
int LayOutJointedBox(const BoxDesign& box, double kerf, double sheet_length, double sheet_width,
                     Layout* layout, std::vector<BoxEdge>* edges, std::string* message);
