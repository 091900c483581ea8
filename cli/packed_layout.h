// --layout pack: the parts, as they are cut, nested onto as few sheets of
// the given size as hold them.
#pragma once

#include <string>
#include <vector>

#include "cli/export_options.h"
#include "layout/finger_joints.h"
#include "layout/part.h"

// False, with a message that names the part and its size, when a part is
// larger than the sheet in every orientation it may take.
bool PackedLayout(const ExportOptions& options, const std::vector<PanelShape>& parts,
                  Layout* layout, std::string* message);
