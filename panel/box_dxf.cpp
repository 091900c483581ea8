#include "panel/box_dxf.h"

#include "panel/layout_export.h"
#include "state/state.h"

void WriteBoxDxf() {
    // Held-back input can reach the button before any frame has derived the
    // sizes of what was typed, so the export derives them from the inputs,
    // without a trace. The start options write the plain file.
    WriteLayoutOfOptions(StartExportOptions());
}
