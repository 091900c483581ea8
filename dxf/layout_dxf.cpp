#include "dxf/layout_dxf.h"

#include <functional>

namespace {

// A part's holes before its outline, so that a laser that follows the
// file's order cuts the inner contours while the part is still held.
void ForEachContourInCuttingOrder(const Part& part, const std::function<void(const Outline&)>& f) {
    for (size_t i = 1; i < part.contours.size(); ++i) f(part.contours[i]);
    if (!part.contours.empty()) f(part.contours.front());
}

}  // namespace

// A layered drawing lies in the plane z = 0.
constexpr double kLayeredZ = 0.0;

void WriteLayeredLayoutDxf(FILE* out, const Layout& layout, int insunits) {
    if (insunits) DxfHeaderUnits(out, insunits);
    const DxfLayer layers[] = {kSheetLayer, kCutLayer};
    DxfLayerTables(out, layers, 2);
    DxfBeginEntities(out);
    for (const Outline& sheet : layout.sheets) DxfLayerPolyline(out, kSheetLayer, sheet, kLayeredZ);
    for (const PlacedPart& placed : layout.parts)
        ForEachContourInCuttingOrder(placed.part, [&](const Outline& contour) {
            DxfLayerPolyline(out, kCutLayer, contour, kLayeredZ);
        });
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
    for (const PlacedPart& placed : layout.parts)
        ForEachContourInCuttingOrder(placed.part, polyline);
    DxfEndFile(out);
}
