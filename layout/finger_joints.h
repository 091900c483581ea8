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

// An edge of a shell (one of the box's 12, or of a lid), where two of its
// faces meet. Between its corner cubes (or an open end, on a lid), from
// start to end along axis, in the shell's own coordinates, it is divided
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

// How the edges of a shell end at a face it leaves open, and how few
// divisions a short one may take.
enum class EdgeRule {
    // The box's: an edge ends at a corner cube there too, which a wall
    // owns, and one too short for three divisions of the finger width is
    // refused.
    kBoxEdges,
    // A lid's, whose edges are short: an edge runs on to an open face, and
    // one too short for three divisions of the finger width takes three
    // narrower ones, each at least `narrowest`.
    kShortEdges,
};

// A hollow box of parts, as the box's shell is one and a lid's cap or rim.
struct Shell {
    std::vector<Part> faces;  // the six of HollowBoxFaces, those left open among them
    std::vector<bool> open;   // by face: left out of the parts
    double size[3];           // from the origin, along x, y and z
    double thickness, finger;
    EdgeRule rule;
    double narrowest;  // kShortEdges: the narrowest division an edge may take
};

// The shell of the box's design.
Shell BoxShell(const BoxDesign& box);

// The faces of the shell that are not left open, in its order.
std::vector<Part> ShellParts(const Shell& shell);

// Every edge of two faces of the shell (with kShortEdges, of two faces it
// keeps), ordered by their first face, then their second. False, with a
// message that names the edge, when one cannot be divided.
bool DivideShellEdges(const Shell& shell, std::vector<BoxEdge>* edges, std::string* message);

// Where piece i of an edge begins (i = divisions: where the last ends), by
// absolute position so that both parts get the same numbers.
double DivisionPoint(const BoxEdge& edge, int i);

// The parts with the fingers cut into their outlines: each side of a part
// that lies along an edge takes the edge's division, and each corner cube
// goes to the part of the highest rank among those there (front and back,
// then the sides, then top and bottom). A side along no edge, of a part
// with others that are, is straight: the face is open there. A part with
// no side along an edge is left as it is. Each outline is the face
// rectangle [0, a] x [0, b] of its part, which the jointed outline spans.
//
// clearance is the play in each joint: at every break between two pieces
// of an edge, the finger on either side gives up a quarter of it, so each
// finger comes out half of it narrower than its division and each gap half
// of it wider. The ends of an edge and the fingers' depth stay.
std::vector<Part> FingerJointParts(const std::vector<Part>& parts,
                                   const std::vector<BoxEdge>& edges, double thickness,
                                   double clearance = 0);

// The box's parts, finger-jointed, before any kerf. False, with a message
// that names the edge, when an edge cannot be divided.
bool FingerJointedParts(const BoxDesign& box, std::vector<Part>* parts, std::string* message);
