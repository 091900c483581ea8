#include "dxf/layout_dxf.h"

// A layered drawing lies in the plane z = 0.
constexpr double kLayeredZ = 0.0;

void WriteLayeredLayoutDxf(FILE* out, const Layout& layout, int insunits) {
    if (insunits) DxfHeaderUnits(out, insunits);
    const DxfLayer layers[] = {kSheetLayer, kCutLayer};
    DxfLayerTables(out, layers, 2);
    DxfBeginEntities(out);
    for (const Outline& sheet : layout.sheets) DxfLayerPolyline(out, kSheetLayer, sheet, kLayeredZ);
    for (const PlacedPart& part : layout.parts)
        DxfLayerPolyline(out, kCutLayer, part.outline, kLayeredZ);
    DxfEndFile(out);
}

// The plain file's vertices lie at z = 1, its polylines at elevation 0.
constexpr double kPlainZ = 1.0;

void WritePlainLayoutDxf(FILE* out, const Layout& layout) {
    const auto polyline = [&](const Outline& outline) {
        DxfBeginPolyline(out);
        for (const Point& p : outline) DxfVertex(out, p.x, p.y, kPlainZ);
        DxfEndPolyline(out);
    };
    DxfBeginEntities(out);
    for (const Outline& sheet : layout.sheets) polyline(sheet);
    for (const PlacedPart& part : layout.parts) polyline(part.outline);
    DxfEndFile(out);
}
