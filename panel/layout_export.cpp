#include "panel/layout_export.h"

#include "state/state.h"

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

ExportResult ExportLayout(const ExportOptions& options) {
    AtomicWriteOptions writing;
    writing.may_wait = false;  // the interface would stand still meanwhile
    return ExportDesign(options, writing);
}
