#include "svg/layout_svg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "layout/length_text.h"

namespace {

// Shares of the layout's larger side: the margin keeps the strokes of the
// outermost outlines inside the view, the stroke stays a hairline.
constexpr double kMarginShare = 0.01;
constexpr double kStrokeShare = 0.002;

// One closed subpath of a path's data.
void WriteSubpath(FILE* out, const Outline& contour, bool first) {
    if (!first) fprintf(out, " ");
    for (size_t k = 0; k < contour.size(); ++k)
        fprintf(out, "%s%s,%s ", k == 0 ? "M" : "L", LengthText(contour[k].x).c_str(),
                LengthText(contour[k].y).c_str());
    fprintf(out, "Z");
}

// One path of the contours, each a closed subpath.
void WritePath(FILE* out, const std::vector<const Outline*>& contours, const std::string& id) {
    fprintf(out, "      <path");
    if (!id.empty()) fprintf(out, " id=\"%s\"", id.c_str());
    fprintf(out, " d=\"");
    for (size_t i = 0; i < contours.size(); ++i) WriteSubpath(out, *contours[i], i == 0);
    fprintf(out, "\"/>\n");
}

// A part as one path: its holes first, as the DXF has them, then its outline.
void WritePartPath(FILE* out, const Part& part, const std::string& id) {
    std::vector<const Outline*> contours;
    for (size_t i = 1; i < part.contours.size(); ++i) contours.push_back(&part.contours[i]);
    if (!part.contours.empty()) contours.push_back(&part.contours.front());
    WritePath(out, contours, id);
}

// Names become ids: "side 1" is "side-1".
std::string IdOf(const std::string& name) {
    std::string id = name;
    std::replace(id.begin(), id.end(), ' ', '-');
    return id;
}

void Include(Extent* all, const Outline& outline) {
    const Extent e = OutlineExtent(outline);
    *all = {std::min(all->x0, e.x0), std::min(all->y0, e.y0), std::max(all->x1, e.x1),
            std::max(all->y1, e.y1)};
}

// Text as XML character data.
std::string Escaped(const char* text) {
    std::string escaped;
    for (const char* c = text; *c; ++c) switch (*c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += *c;
        }
    return escaped;
}

}  // namespace

void WriteLayoutSvg(FILE* out, const Layout& layout, const char* unit, const char* metadata) {
    Extent b = OutlineExtent(layout.sheets.empty() ? OuterOutline(layout.parts.at(0).part)
                                                   : layout.sheets[0]);
    for (const Outline& sheet : layout.sheets) Include(&b, sheet);
    for (const PlacedPart& placed : layout.parts) Include(&b, OuterOutline(placed.part));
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
    if (metadata) fprintf(out, "  <metadata>%s</metadata>\n", Escaped(metadata).c_str());
    fprintf(out, "  <g transform=\"scale(1,-1)\" fill=\"none\" stroke-width=\"%s\">\n",
            LengthText(kStrokeShare * size).c_str());
    fprintf(out, "    <g id=\"sheet\" stroke=\"%s\">\n", kSvgSheetColour);
    for (const Outline& sheet : layout.sheets) WritePath(out, {&sheet}, "");
    fprintf(out, "    </g>\n");
    fprintf(out, "    <g id=\"panels\" stroke=\"%s\">\n", kSvgPanelColour);
    for (const PlacedPart& placed : layout.parts)
        WritePartPath(out, placed.part, IdOf(placed.part.name));
    fprintf(out, "    </g>\n");
    fprintf(out, "  </g>\n");
    fprintf(out, "</svg>\n");
}
