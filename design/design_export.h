// The one export of a design, which the panel's button and jointara-export
// both run: the box laid out as the options ask, packed when asked, a
// jointed one checked by folding the placed outlines, and the file written
// whole or not at all. What it did comes back to be said by the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "design/design_options.h"
#include "design/layout_report.h"
#include "fileio/atomic_file.h"
#include "fileio/atomic_file_set.h"
#include "layout/finger_joints.h"
#include "layout/part.h"

// How the cut parts of a jointed box go onto the sheets.
using PlaceParts =
    std::function<Layout(const std::vector<Part>& cut, const ExportOptions& options)>;

// The two rows, by the parts' bounding boxes.
Layout PlaceInRows(const std::vector<Part>& cut, const ExportOptions& options);

// Exit statuses beyond 0 written, 1 could not write, 2 refused.
constexpr int kExitCannotWrite = 1;    // the file or the stream failed: an earlier file is kept
constexpr int kExitAssemblyFault = 3;  // the check failed: nothing written

// The layout the options make of the box (plain: the given plain layout),
// packed when asked, and for joints checked by folding the placed outlines.
// Returns 0, or the exit status with message saying what went wrong; the
// layout must then not be written.
int MakeExportLayout(const ExportOptions& options, const PlaceParts& place, const Layout& plain,
                     Layout* layout, JointReport* joints, std::string* message);

// The layout the export would make of options that the parser would pass,
// without its assembly check: for saying beforehand whether it fits. Returns
// 0, or the exit status with message saying why the export would refuse.
int LayOutDesign(const ExportOptions& options, Layout* layout, std::string* message);

// What an export did, for its caller to say.
struct ExportResult {
    int status = 0;            // 0 written, else the exit status of why nothing was
    std::string message;       // with a status: what went wrong, a clause to be said
    int error = 0;             // with kExitCannotWrite: the errno of the step that failed
    std::string path;          // where it was to go: the file, or kStandardOutput
    Layout layout;             // what was written
    bool jointed = false;      // the (first) design is
    JointReport joints = {};   // of a jointed box: the design, the kerf, each edge's fingers
    LayoutReport report = {};  // the layout's numbers, when the options ask for a report
    // A job of several boxes (copies, or several designs): per design, its
    // first box's joint report (joints is the first design's), and per box
    // the design it is, from box 1. One box: none.
    std::vector<JointReport> design_joints;
    std::vector<int> box_design;
    // With --split-sheets: a file per sheet, in order, what became of each
    // (FileSetOutcome), and the files of an earlier export beyond them.
    std::vector<std::string> files;
    FileSetOutcome written;
    std::vector<std::string> stale;
};

// Makes the layout of options that the parser would pass (the panel checks
// its own again first: its thickness may have changed since they were read)
// and writes it (WriteExport, as writing says) while a jointed layout is
// checked on a thread of its own: the file is named only once the check has
// passed (its own ready, in place of writing's). Prints nothing.
ExportResult ExportDesign(const ExportOptions& options,
                          AtomicWriteOptions writing = AtomicWriteOptions(),
                          const PlaceParts& place = PlaceInRows);

// What a set of files that failed leaves, as a clause to be said: the
// file that failed and why, and which were written and which not.
std::string FileSetFailure(const std::vector<std::string>& files, const FileSetOutcome& outcome);

// The name of a part of box number n (from 1) of a job of several boxes.
std::string BoxPartName(int box, const std::string& name);

// The same for a job: every design's parts, copies times over, in one
// layout, each part named by its box (BoxPartName) once there are several,
// boxes numbered in the designs' order; in rows each box's rows above the
// one before, or packed together. Each box is checked on its own; the
// designs agree in how the job is written (the first says it), and the
// file carries the settings of them all.
ExportResult ExportJob(const std::vector<ExportOptions>& designs,
                       AtomicWriteOptions writing = AtomicWriteOptions(),
                       const PlaceParts& place = PlaceInRows);
