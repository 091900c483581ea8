/*
 * Lays out a plain box through PlainRowsLayout, passing the sheet's length, along x, before its
 * width.
 */
#include "design/plain_layout.h"

#include "layout/rows_layout.h"

Layout PlainLayout(const PanelSizeSet& panels, float thickness, const MaterialSheet& sheet) {
    return PlainRowsLayout(panels, thickness, sheet.length, sheet.width);
}

Layout PlainLayoutOf(const ExportOptions& options) {
    return PlainLayout(PanelSizesOf(options), options.thickness, SheetOf(options));
}
