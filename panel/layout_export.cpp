#include "panel/layout_export.h"

#include <cstdio>
#include <string>

#include "app/state.h"
#include "cli/export_command.h"
#include "cli/export_output.h"
#include "dxf/box_dxf.h"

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
    std::string message;
    // The thickness may have changed since the start: the kerf and the
    // finger must still suit it.
    const bool suits = CheckJointOptions(options, &message);
    // Derived here, without a trace, as the plain export does.
    const Layout plain = PlainLayoutOfTheInputs();
    Layout layout;
    JointReport joints;
    if (!suits || MakeExportLayout(options, PlaceInRows, plain, &layout, &joints, &message)) {
        fprintf(stderr, "jointara: %s; %s was not written\n", message.c_str(),
                options.output.c_str());
        return;
    }
    const auto write = [&](FILE* out) { WriteExportDocument(out, options, layout); };
    const int error = options.output == kStandardOutput
                          ? WriteExport(options, layout)  // -o -: a stream, not replaced whole
                          : WritePanelFile(options.output.c_str(), write);
    if (error && DebugTrace) fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
