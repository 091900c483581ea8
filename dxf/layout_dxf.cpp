#include "dxf/layout_dxf.h"

#include <cassert>
#include <functional>

namespace {

// A part's holes before its outline, so that a laser that follows the
// file's order cuts the inner contours while the part is still held. Each
// contour as cut: with its reliefs and their bulges where it has them.
void ForEachContourInCuttingOrder(
    const Part& part, const std::function<void(const Outline&, const std::vector<double>*)>& f) {
    const auto contour = [&](size_t i) {
        if (part.relieved.empty()) return f(part.contours[i], nullptr);
        f(part.relieved[i].corners, &part.relieved[i].bulges);
    };
    for (size_t i = 1; i < part.contours.size(); ++i) contour(i);
    if (!part.contours.empty()) contour(0);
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
        ForEachContourInCuttingOrder(
            placed.part, [&](const Outline& contour, const std::vector<double>* bulges) {
                DxfLayerPolyline(out, kCutLayer, contour, kLayeredZ, bulges);
            });
    DxfEndFile(out);
}

// The plain file's vertices lie at z = 1, its polylines at elevation 0.
constexpr double kPlainZ = 1.0;

void WritePlainLayoutDxf(FILE* out, const Layout& layout) {
    const auto polyline = [&](const Outline& outline,
                              [[maybe_unused]] const std::vector<double>* bulges) {
        assert(!bulges && "the plain file holds plain panels, which have no reliefs");
        DxfBeginPolyline(out);
        for (const Point& p : outline) DxfVertex(out, p.x, p.y, kPlainZ);
        DxfEndPolyline(out);
    };
    DxfBeginEntities(out);
    for (const Outline& sheet : layout.sheets) polyline(sheet, nullptr);
    for (const PlacedPart& placed : layout.parts)
        ForEachContourInCuttingOrder(placed.part, polyline);
    DxfEndFile(out);
}
