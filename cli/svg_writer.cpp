#include "cli/svg_writer.h"

#include <algorithm>
#include <string>

#include "cli/layout_geometry.h"
#include "layout/length_text.h"

namespace {

// Shares of the layout's larger side: the margin keeps the strokes of the
// outermost outlines inside the view, the stroke stays a hairline.
constexpr double kMarginShare = 0.01;
constexpr double kStrokeShare = 0.002;

void WritePath(FILE* out, const LayoutOutline& outline, const std::string& id) {
    fprintf(out, "      <path");
    if (!id.empty()) fprintf(out, " id=\"%s\"", id.c_str());
    fprintf(out, " d=\"");
    for (int k = 0; k < kOutlineCorners; ++k)
        fprintf(out, "%s%s,%s ", k == 0 ? "M" : "L", LengthText(outline.corner[k].x).c_str(),
                LengthText(outline.corner[k].y).c_str());
    fprintf(out, "Z\"/>\n");
}

// Names become ids: "side 1" is "side-1".
std::string IdOf(const char* name) {
    std::string id = name;
    std::replace(id.begin(), id.end(), ' ', '-');
    return id;
}

}  // namespace

void WriteLayoutSvg(FILE* out, const LayoutOutline outlines[kLayoutOutlines], const char* unit) {
    const Extent b = ExtentOfOutlines(outlines, 0, kLayoutOutlines);
    const double size = std::max(b.x1 - b.x0, b.y1 - b.y0);
    const double margin = kMarginShare * size;
    const std::string width = LengthText(b.x1 - b.x0 + 2 * margin);
    const std::string height = LengthText(b.y1 - b.y0 + 2 * margin);

    fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    fprintf(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"");
    if (unit)
        fprintf(out, " width=\"%s%s\" height=\"%s%s\"", width.c_str(), unit, height.c_str(), unit);
    // The view box is in the flipped coordinates: its top is the layout's -y1.
    fprintf(out, " viewBox=\"%s %s %s %s\">\n", LengthText(b.x0 - margin).c_str(),
            LengthText(-b.y1 - margin).c_str(), width.c_str(), height.c_str());
    fprintf(out, "  <g transform=\"scale(1,-1)\" fill=\"none\" stroke-width=\"%s\">\n",
            LengthText(kStrokeShare * size).c_str());
    fprintf(out, "    <g id=\"sheet\" stroke=\"%s\">\n", kSvgSheetColour);
    WritePath(out, outlines[kSheetOutline], "");
    fprintf(out, "    </g>\n");
    fprintf(out, "    <g id=\"panels\" stroke=\"%s\">\n", kSvgPanelColour);
    for (int i = kFirstPanelOutline; i < kLayoutOutlines; ++i)
        WritePath(out, outlines[i], IdOf(kOutlineNames[i]));
    fprintf(out, "    </g>\n");
    fprintf(out, "  </g>\n");
    fprintf(out, "</svg>\n");
}
