// The parts on the grid hold the solid at most once: no point of the box
// is held by two parts, and none outside the solid by any; points of the
// solid that no part holds are the joints' play. For parts cut with
// clearance, which cannot fill the solid exactly.
#pragma once

#include <string>

#include "layout/assembly_faults.h"

// False, with problem saying where, when two prisms share material or one
// holds material outside the solid. empty gets the volume of the solid
// that no prism holds, in the box's unit cubed.
bool HoldsAtMostOnce(const AssemblyGrid& grid, std::string* problem, double* empty);
