// --report as text: the numbers of the layout report (design/layout_report.h)
// written for people, a line or a few for each.
#pragma once

#include <cstdio>

#include "design/layout_report.h"
#include "layout/part.h"

// unit, when given ("mm", "in"), follows each length. joints, when given,
// adds the edges and the check, and the dividers with their compartments.
void WriteLayoutReport(FILE* out, const LayoutReport& report, const ReportedPanelSizes& sizes,
                       const JointReport* joints, const char* unit);

// For each sheet that holds parts: how many, their use of it and their cut
// length.
void WriteSheetUse(FILE* out, const LayoutReport& report, const char* unit);

// For each part: its sheet (from 1), the lower-left corner of its box on
// that sheet, and whether it is turned. unit, when given, follows each length.
void WritePartPlacements(FILE* out, const Layout& layout, const char* unit);
