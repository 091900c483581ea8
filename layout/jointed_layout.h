// A finger-jointed box made ready to cut: its parts with their cut contours
// (the kerf applied), still in their own coordinates, for the rows layout
// or a packer to place; the caller then checks the result with
// CheckPartsFillSolid before writing it.
#pragma once

#include <string>
#include <vector>

#include "layout/finger_joints.h"
#include "layout/lid_parts.h"
#include "layout/part.h"

// The parts of the box and of its lid, finger-jointed with the clearance
// and before any kerf, and the edges of both. False, with a message, when
// an edge is too short for its fingers or the lid does not fit.
bool JointedDesignParts(const BoxDesign& box, const LidDesign& lid, double clearance,
                        std::vector<Part>* parts, std::vector<BoxEdge>* edges,
                        std::string* message);

// The same parts with their cut contours. False, with a message naming the
// edge, when an edge is too short for its fingers.
bool CutJointedParts(const BoxDesign& box, const LidDesign& lid, double kerf, double clearance,
                     std::vector<Part>* cut, std::vector<BoxEdge>* edges, std::string* message);

// The box alone, without play or lid: the shell with its slots and the
// dividers after it. False, with a message naming the edge, when an edge of
// the box is too short for its fingers or a compartment or a divider for
// its divisions.
bool CutJointedParts(const BoxDesign& box, double kerf, std::vector<Part>* cut,
                     std::vector<BoxEdge>* edges, std::string* message);

// The volume the clearance leaves empty in the joints: at each break
// between two pieces of an edge, a gap of half the clearance across the
// edge's square of one thickness.
double JointPlayVolume(const std::vector<BoxEdge>& edges, double thickness, double clearance);

// The self-check of a design's parts as written (laid out, every coordinate
// as the file holds it): without clearance they fill the box's walls and
// its lid exactly once. With clearance they hold them at most once, with
// nothing outside, and leave empty the joints' play (JointPlayVolume and
// DividerPlayVolume, to within what the file's rounding may move), which
// empty gets; and the
// same design cut without clearance fills them exactly once. Otherwise
// problem says where and how they fail.
bool CheckJointedParts(const std::vector<Part>& written, const BoxDesign& box, const LidDesign& lid,
                       double kerf, double clearance, const std::vector<BoxEdge>& edges,
                       std::string* problem, double* empty);

constexpr int kJointedOk = 0;
constexpr int kJointedRefused = 1;  // an edge too short for its fingers or divisions
constexpr int kJointedFault = 2;    // the assembly check failed: a fault of ours

// The cut parts in the two rows, checked. On kJointedRefused or
// kJointedFault, message says why, and the layout must not be written.
int LayOutJointedBox(const BoxDesign& box, double kerf, double sheet_length, double sheet_width,
                     Layout* layout, std::vector<BoxEdge>* edges, std::string* message);
