// The dividers of a box: inner walls one thickness thick that stand on the
// bottom between two opposite walls. Each is held by tabs through slots in
// the bottom, in the two walls it meets and in a closed top it reaches, and
// dividers that cross are joined by half-laps: those across the width are
// slotted from their top edge down to half their height, those across the
// depth from their bottom edge up to it.
//
// Each held edge is divided into stretches: the stretches of an edge along
// the bottom or the top run between the walls and the dividers that cross
// it (one compartment each), an end's from the bottom to the dividers' top.
// Each stretch is divided on its own into the largest odd number, at least
// 3, of pieces at least the finger width; the 2nd, 4th, ... are tabs, so no
// tab reaches a crossing or a corner and every slot is a hole.
#pragma once

#include <string>
#include <vector>

#include "layout/box_parts.h"
#include "layout/intended_solid.h"
#include "layout/part.h"

// Where a divider edge lies, in its part's drawing: the bottom edge, the top
// edge, or both ends (at the walls, alike).
enum DividerSide { kDividerBottom, kDividerTop, kDividerEnds };

// "bottom", "top" or "ends", as the reports name it.
const char* DividerSideName(DividerSide side);

// From start to end along the edge, in box coordinates, `divisions` pieces
// of `width`; the odd ones are tabs.
struct DividerStretch {
    double start, end;
    int divisions;
    double width;
};

struct DividerEdge {
    std::string divider;  // the part's name: "divider x 1"
    int normal;           // the axis across the divider: 0 (x) or 2 (z)
    double face;          // where its left or back face stands along that axis
    DividerSide side;
    std::vector<DividerStretch> stretches;
};

// The compartments along axis 0 (x) or 2 (z): from the inner face of the
// wall, or a divider's face, to the next, as [from, to] in box coordinates.
struct CompartmentSpan {
    double from, to;
};
std::vector<CompartmentSpan> Compartments(const BoxDesign& box, int axis);

// Whether the dividers reach a closed top and are keyed into it.
bool DividersReachTop(const BoxDesign& box);

// Every held edge of every divider, divided, in the order of DividerParts.
// False, with a message, when a compartment or a divider's end is too short
// for three divisions of at least the finger width.
bool DivideDividerEdges(const BoxDesign& box, std::vector<DividerEdge>* edges,
                        std::string* message);

// The dividers across the width from the left ("divider x 1", ...), then
// those across the depth from the back ("divider z 1", ...): each its
// nominal outline, with its tabs and its half-lap notches, drawn in the box
// coordinates of its plane (u along z or x, v up), and its placement, w
// across it from its left or back face. With clearance each tab is half of
// it shorter than its division, and each half-lap as much wider than the
// divider it takes.
std::vector<Part> DividerParts(const BoxDesign& box, const std::vector<DividerEdge>& edges,
                               double clearance = 0);

// The blocks of the box that the dividers' tabs take, each through a part
// of the shell; with clearance, their slots: half of it longer than the
// division and the whole of it wider than the divider.
std::vector<Block> DividerTabs(const BoxDesign& box, const std::vector<DividerEdge>& edges,
                               double clearance = 0);

// Cuts a slot, a clockwise hole, into each part wherever a tab passes
// through its material: a tab that fills the part's thickness, within its
// outline's extent.
void CutSlots(const std::vector<Block>& tabs, double thickness, std::vector<Part>* parts);

// The box's finger-jointed shell with its slots, and then its dividers,
// their tabs and slots with the clearance's play. False, with a message, as
// DivideDividerEdges.
bool AddDividers(const BoxDesign& box, std::vector<Part>* parts, std::string* message,
                 double clearance = 0);

// The volume the clearance leaves empty about the dividers: in each slot
// around its tab, and in each half-lap beside the divider it takes.
double DividerPlayVolume(const BoxDesign& box, const std::vector<DividerEdge>& edges,
                         double clearance);
