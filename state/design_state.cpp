#include "design/option_table.h"
#include "state/state.h"

// The box inputs hold their start values before any code runs, so the
// start options read them as they start.
ExportOptions StartOptions = StartExportOptions();
ExportOptions SolidView = DefaultOptions(nullptr);
bool MakerView = false;
