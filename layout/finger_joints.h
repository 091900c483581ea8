// Finger-jointed panels of a box: every edge two panels share is divided
// once into an odd number of alternating fingers and gaps, and both panels
// read that one division.
#pragma once

#include <string>
#include <vector>

#include "layout/part.h"

// Fingers are this many thicknesses wide unless a width is asked for.
constexpr double kDefaultFingerThicknesses = 2.0;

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

// One of the 12 edges of the box, where two faces meet. Between the corner
// cubes, from start to end along axis, it is divided into `divisions`
// pieces of `width`; the even ones (both ends among them) are material of
// `first`, the odd ones of `second`. An edge of the missing top is not
// divided (divisions 0): the wall holds all of it.
struct BoxEdge {
    int first, second;  // parts; first ranks higher
    int axis;           // 0, 1, 2: x, y, z
    double start, end;  // thickness and the box's size less thickness
    int divisions;      // odd, at least 3; 0 for an edge of the open top
    double width;       // end - start over divisions
};

constexpr int kBoxEdgeCount = 12;

// The 12 edges, ordered by their first part, then their second. False,
// with a message, when an edge is too short for three fingers of at least
// the nominal width.
bool DivideBoxEdges(const BoxDesign& box, std::vector<BoxEdge>* edges, std::string* message);

// Where piece i of an edge begins (i = divisions: where the last ends), by
// absolute position so that both panels get the same numbers.
double DivisionPoint(const BoxEdge& edge, int i);

// The box's size along axis 0, 1 or 2.
double BoxSize(const BoxDesign& box, int axis);
