// --layout pack: the parts, as they are cut, nested onto as few sheets of
// the given size as hold them.
#pragma once

#include <string>

#include "design/design_options.h"
#include "layout/part.h"

// The parts of laid_out (unturned), wherever they lie in it, placed anew on
// sheets of the options' size. False, with a message that names the part and its
// size, when a part is larger than the sheet in every orientation it may
// take.
bool PackedLayout(const ExportOptions& options, const Layout& laid_out, Layout* packed,
                  std::string* message);
