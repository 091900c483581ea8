// --split-sheets: a file per sheet, each with its sheet at the origin.
#pragma once

#include <string>
#include <vector>

#include "layout/part.h"

// The layout with every sheet moved to the origin and its parts with it,
// their placements too: what the files of the sheets hold, each part still
// on its sheet.
Layout SheetsAtOrigin(const Layout& layout);

// Sheet s of the layout alone, as sheet 0.
Layout SheetLayout(const Layout& layout, int sheet);

// The file of sheet number n (from 1) for -o NAME.EXT: NAME-n.EXT, in the
// same directory; a name without an extension gets -n at its end.
std::string SheetFileName(const std::string& output, int number);

// The files NAME-(n+1).EXT, NAME-(n+2).EXT, ... that exist beside the n of
// this layout, up to the first that does not: an earlier export's sheets
// that this one does not replace.
std::vector<std::string> SheetFilesBeyond(const std::string& output, int sheets);
