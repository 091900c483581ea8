#include "panel/layout_export.h"

#include <cstdio>
#include <string>

#include "app/state.h"
#include "cli/export_command.h"
#include "cli/export_output.h"
#include "dxf/box_dxf.h"

bool AsksForLayout(const ExportOptions& start) {
    return start.joints.joints != kJointsNone || start.units != nullptr ||
           start.layout != kLayoutRows;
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
    options.output = kBoxDxfFileName;
    options.format = kFormatDxf;
    return options;
}

void WriteLayoutOfOptions(const ExportOptions& options) {
    std::string message;
    // The thickness may have changed since the start: the kerf and the
    // finger must still suit it.
    const bool suits =
        options.joints.joints == kJointsNone ||
        CheckJointOptions(options.joints, options.thickness, UnitPerInch(options.units), &message);
    // Derived here, without a trace, as the plain export does.
    const Layout plain = PlainLayoutOfTheInputs();
    Layout layout;
    JointReport joints;
    if (!suits || MakeExportLayout(options, PlaceInRows, plain, &layout, &joints, &message)) {
        fprintf(stderr, "jointara: %s; %s was not written\n", message.c_str(), kBoxDxfFileName);
        return;
    }
    if (WriteExport(options, layout) && DebugTrace)
        fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
