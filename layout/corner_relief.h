// Corner reliefs ("dogbones") for a router: a round tool cannot cut the
// square corner where the waste is convex, the floor of a finger gap or a
// corner of a slot, so the fingers would not seat. At each such corner the
// tool is plunged into the disc of its diameter whose centre lies on the
// corner's bisector, inside the waste, half a diameter from the corner:
// its rim passes through the corner, and it takes a small lobe off each of
// the two sides. Reliefs only ever remove material.
#pragma once

#include <string>
#include <vector>

#include "layout/part.h"

// No piece shorter than this is cut: two reliefs that come closer along a
// side meet where their rims cross, and beside a corner with a relief at
// one end of a side at least this much of the side is left. Written with
// five decimals, longer pieces keep a length the checks can tell from 0.
constexpr double kShortestPiece = 1e-4;

// The decimals a file gives a bulge: a ratio, not a length, given enough
// that an arc as wide as the largest tool keeps the coordinates' precision.
constexpr int kWrittenBulgeDecimals = 8;

// Every contour runs with the part's material on its left (outline
// counter-clockwise, holes clockwise), so a corner needs a relief where the
// path turns right.

// True when a tool of the diameter can cut every relief the parts need:
// each opening it must enter (the floor of a gap in an outline, the sides
// of a hole: a side whose corners at both ends need a relief) at least that
// wide, and beside every relieved corner some of each side left. Otherwise
// problem names the narrowest opening (or the side) and the widest tool
// that fits, in words that follow the option naming the tool.
bool ReliefsFit(const std::vector<Part>& parts, double diameter, std::string* problem);

// The contour with the relief of a tool of the diameter at every corner
// that needs one. False when the reliefs do not fit (see ReliefsFit).
bool RelievedContour(const Outline& contour, double diameter, ArcPath* relieved);

// Every placed part's relieved contours, from its contours as laid out.
// False, with problem naming the part, when a relief does not fit.
bool RelieveLayout(Layout* layout, double diameter, std::string* problem);

// True when the part's relieved contours are its contours with exactly the
// reliefs of a tool of the diameter: each a clean path running the same
// way; along each side of a contour the same line, except within the disc
// of a corner that needs a relief; at each such corner an arc of that
// disc's rim through the corner, removing the disc's lobes whole; and at
// no other corner anything. Taking the reliefs back out thus gives the
// contours, which the assembly check proves. Positions closer than
// tolerance count as one. Otherwise problem says where and why.
bool CheckReliefs(const Part& part, double diameter, double tolerance, std::string* problem);

// CheckReliefs of the part as the file holds it (see AsWritten), within the
// file's tolerance: its written copy made and let go again, as a relieved
// box's reliefs take more memory than its contours.
bool CheckWrittenReliefs(const Part& part, double diameter, std::string* problem);

// The length a cutter travels around the part: its relieved contours where
// it has them, else its contours.
double CutLength(const Part& part);

// The material the part keeps, as cut: its outline's area less its holes',
// with the reliefs taken out where it has them.
double CutArea(const Part& part);

// How many corners of the part have a relief.
int ReliefCount(const Part& part);
