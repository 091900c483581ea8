#include "panel/layout_export.h"

#include <cstdio>
#include <string>

#include "design/design_export.h"
#include "design/option_parser.h"
#include "state/state.h"

bool AsksForLayout(const ExportOptions& start) {
    return start.joints.joints != kJointsNone || start.units != nullptr ||
           start.layout != kLayoutRows || start.output != kBoxDxfFileName ||
           start.format != kFormatDxf;
}

ExportOptions OptionsAtTheClick(const ExportOptions& start) {
    const ExportOptions now = StartExportOptions();  // reads the current inputs
    ExportOptions options = start;
    options.width = now.width;
    options.height = now.height;
    options.depth = now.depth;
    options.thickness = now.thickness;
    options.dimension_mode = now.dimension_mode;
    options.sheet_width = now.sheet_width;
    options.sheet_length = now.sheet_length;
    return options;  // written where and as the start said
}

void WriteLayoutOfOptions(const ExportOptions& options) {
    AtomicWriteOptions writing;
    writing.may_wait = false;  // the interface would stand still meanwhile
    ExportResult result;
    // The thickness may have changed since the start: the kerf and the
    // finger must still suit it.
    if (!CheckJointOptions(options, &result.message))
        result.status = 2;
    else
        result = ExportDesign(options, writing);
    if (result.status == kExitCannotWrite) {
        if (DebugTrace) fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
    } else if (result.status) {
        fprintf(stderr, "jointara: %s; %s was not written\n", result.message.c_str(),
                options.output.c_str());
    }
}
