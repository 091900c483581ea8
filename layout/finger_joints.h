// Finger joints between the parts of a box's shell: every edge two faces
// share is divided once into an odd number of alternating fingers and gaps,
// and both parts read that one division.
#pragma once

#include <string>
#include <vector>

#include "layout/box_parts.h"
#include "layout/part.h"

// Fingers are this many thicknesses wide unless a width is asked for.
constexpr double kDefaultFingerThicknesses = 2.0;

// One of the 12 edges of the box, where two faces of its shell meet.
// Between the corner cubes, from start to end along axis, it is divided
// into `divisions` pieces of `width`; the even ones (both ends among them)
// are material of `first`, the odd ones of `second`. An edge of a face the
// design leaves open is not divided (divisions 0): the other face holds
// all of it.
struct BoxEdge {
    std::string first, second;  // the faces' names; first ranks higher
    int axis;                   // 0, 1, 2: x, y, z
    double start, end;          // thickness and the box's size less thickness
    int divisions;              // odd, at least 3; 0 for an edge of the open top
    double width;               // end - start over divisions
    double corner[3];           // where the edge's line meets the plane axis = 0
};

constexpr int kBoxEdgeCount = 12;

// The largest odd number of pieces at least finger wide that length holds;
// less than 3 when it holds no three (negative for no length at all).
int OddDivisions(double length, double finger);

// The 12 edges, ordered by their first face, then their second, in the
// shell's order. False, with a message, when an edge is too short for
// three fingers of at least the nominal width.
bool DivideBoxEdges(const BoxDesign& box, std::vector<BoxEdge>* edges, std::string* message);

// Where piece i of an edge begins (i = divisions: where the last ends), by
// absolute position so that both parts get the same numbers.
double DivisionPoint(const BoxEdge& edge, int i);

// The parts with the fingers cut into their outlines: each side of a part
// that lies along an edge takes the edge's division, and each corner cube
// goes to the part of the highest rank among those there (front and back,
// then the sides, then top and bottom). A part that does not lie on the
// box's faces, edge to edge, is left as it is. Each outline is the face
// rectangle [0, a] x [0, b] of its part, which the jointed outline spans.
std::vector<Part> FingerJointParts(const std::vector<Part>& parts,
                                   const std::vector<BoxEdge>& edges, double thickness);

// The box's parts, finger-jointed, before any kerf. False, with a message
// that names the edge, when an edge cannot be divided.
bool FingerJointedParts(const BoxDesign& box, std::vector<Part>* parts, std::string* message);
