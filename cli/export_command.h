// What jointara-export does once its options are read: lay the box out,
// check a jointed layout, write it, and report. main hands it the options.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/export_options.h"
#include "cli/layout_report.h"
#include "layout/finger_joints.h"
#include "layout/part.h"

// How the cut parts of a jointed box go onto the sheets.
using PlaceParts =
    std::function<Layout(const std::vector<Part>& cut, const ExportOptions& options)>;

// The two rows, by the parts' bounding boxes.
Layout PlaceInRows(const std::vector<Part>& cut, const ExportOptions& options);

// Exit statuses beyond 0 written, 1 could not write, 2 refused.
constexpr int kExitAssemblyFault = 3;  // the check failed: nothing written

// The layout the options make of the box (plain: the given plain layout),
// packed when asked, and for joints checked by folding the placed outlines.
// Returns 0, or the exit status with message saying what went wrong; the
// layout must then not be written.
int MakeExportLayout(const ExportOptions& options, const PlaceParts& place, const Layout& plain,
                     Layout* layout, JointReport* joints, std::string* message);

// Returns the exit status, having said on stderr what went wrong. The
// check runs on the placed outlines, so a fault in placing them is caught
// as much as one in the joints.
int RunExport(const ExportOptions& options, const PlaceParts& place);
