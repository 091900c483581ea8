#include "panel/layout_export.h"

#include <cstdio>
#include <string>

#include "app/panel_sizing.h"
#include "app/state.h"
#include "cli/export_output.h"
#include "cli/packed_layout.h"
#include "dxf/box_dxf.h"
#include "layout/assembly_check.h"
#include "layout/jointed_layout.h"

bool AsksForLayout(const ExportOptions& start) {
    return start.joints.joints != kJointsNone || start.units != nullptr ||
           start.layout == kLayoutPack;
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
    Layout layout;
    if (options.joints.joints != kJointsNone) {
        std::vector<BoxEdge> edges;
        std::string message;
        // The thickness may have changed since the start: the kerf and the
        // finger must still suit it.
        if (!CheckJointOptions(options.joints, options.thickness, UnitPerInch(options.units),
                               &message)) {
            fprintf(stderr, "jointara: %s; %s was not written\n", message.c_str(), kBoxDxfFileName);
            return;
        }
        const int made =
            LayOutJointedBox(JointedBoxDesign(options), options.joints.kerf, options.sheet_length,
                             options.sheet_width, &layout, &edges, &message);
        if (made != kJointedOk) {
            fprintf(stderr, "jointara: %s; %s was not written\n", message.c_str(), kBoxDxfFileName);
            return;
        }
    } else {
        // Derived here, without a trace, as the plain export does.
        layout = PlainLayout(DerivePanelSizes(CurrentBoxInputs(), CurrentPanelSizes()),
                             CurrentMaterialSheet());
    }
    if (options.layout == kLayoutPack) {
        Layout packed;
        std::string message;
        // A jointed box is checked again as it will be written.
        if (!PackedLayout(options, layout, &packed, &message) ||
            (options.joints.joints != kJointsNone &&
             !CheckAssembly(JointedBoxDesign(options), options.joints.kerf, packed,
                            kAssemblyTolerance, &message))) {
            fprintf(stderr, "jointara: %s; %s was not written\n", message.c_str(), kBoxDxfFileName);
            return;
        }
        layout = packed;
    }
    if (WriteExport(options, layout) && DebugTrace)
        fprintf(stderr, "Problem with DXF output file boxfile.dxf\n");
}
