#include "svg/layout_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "layout/length_text.h"

namespace {

// Shares of the layout's larger side: the margin keeps the strokes of the
// outermost outlines inside the view, the stroke stays a hairline.
constexpr double kMarginShare = 0.01;
constexpr double kStrokeShare = 0.002;

// A contour of a path's data: its corners, and the bulge of the piece
// from each to the next (none: all straight).
struct Subpath {
    const Outline* corners;
    const std::vector<double>* bulges;
};

// Bulges this close to a half turn's are drawn as half circles.
constexpr double kHalfTurnBulge = 1e-6;

// The arc command to b of the piece from a that bends by bulge. Renderers
// work the centre out of the radius, and for an arc of nearly a half turn
// a hair too large a radius moves it far; so the radius is worked out from
// the ends as written, with ten decimals, and a half circle's is cut
// rather than rounded up, which renderers take as the half circle.
std::string ArcCommand(Point a, Point b, double bulge) {
    const auto written = [](double v) { return std::strtod(LengthText(v).c_str(), nullptr); };
    const double chord = std::hypot(written(b.x) - written(a.x), written(b.y) - written(a.y));
    const bool half = std::fabs(std::fabs(bulge) - 1) < kHalfTurnBulge;
    const double radius = half ? std::floor(chord / 2 * 1e10) / 1e10
                               : chord * (1 + bulge * bulge) / (4 * std::fabs(bulge));
    char number[64];
    snprintf(number, sizeof number, "%.10f", radius);
    std::string r = number;
    r.erase(r.find_last_not_of('0') + 1);
    if (r.back() == '.') r.pop_back();
    // The sweep flag's positive angles run from x towards y: counter-clockwise here.
    return "A" + r + "," + r + " 0 " + (std::fabs(bulge) > 1 && !half ? "1" : "0") + "," +
           (bulge > 0 ? "1" : "0") + " " + LengthText(b.x) + "," + LengthText(b.y) + " ";
}

// One closed subpath of a path's data.
void WriteSubpath(FILE* out, const Subpath& contour, bool first) {
    if (!first) fprintf(out, " ");
    const Outline& c = *contour.corners;
    const size_t n = c.size();
    const auto bulge = [&](size_t k) { return contour.bulges ? (*contour.bulges)[k] : 0.0; };
    fprintf(out, "M%s,%s ", LengthText(c[0].x).c_str(), LengthText(c[0].y).c_str());
    for (size_t k = 1; k < n; ++k)
        if (bulge(k - 1) != 0)
            fprintf(out, "%s", ArcCommand(c[k - 1], c[k], bulge(k - 1)).c_str());
        else
            fprintf(out, "L%s,%s ", LengthText(c[k].x).c_str(), LengthText(c[k].y).c_str());
    // Z closes a straight last piece; an arc back to the start is drawn first.
    if (bulge(n - 1) != 0) fprintf(out, "%s", ArcCommand(c[n - 1], c[0], bulge(n - 1)).c_str());
    fprintf(out, "Z");
}

// One path of the contours, each a closed subpath.
void WritePath(FILE* out, const std::vector<Subpath>& contours, const std::string& id) {
    fprintf(out, "      <path");
    if (!id.empty()) fprintf(out, " id=\"%s\"", id.c_str());
    fprintf(out, " d=\"");
    for (size_t i = 0; i < contours.size(); ++i) WriteSubpath(out, contours[i], i == 0);
    fprintf(out, "\"/>\n");
}

// A part as one path: its holes first, as the DXF has them, then its
// outline; each as cut, with its reliefs where it has them.
void WritePartPath(FILE* out, const Part& part, const std::string& id) {
    const auto contour = [&](size_t i) {
        return part.relieved.empty() ? Subpath{&part.contours[i], nullptr}
                                     : Subpath{&part.relieved[i].corners, &part.relieved[i].bulges};
    };
    std::vector<Subpath> contours;
    for (size_t i = 1; i < part.contours.size(); ++i) contours.push_back(contour(i));
    if (!part.contours.empty()) contours.push_back(contour(0));
    WritePath(out, contours, id);
}

// Names become ids, XML names without a colon: "side 1" is "side-1", and
// "box 2: side 1" "box-2-side-1".
std::string IdOf(const std::string& name) {
    std::string id;
    for (const char c : name)
        if (c != ':') id += c == ' ' ? '-' : c;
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
    for (const Outline& sheet : layout.sheets) WritePath(out, {{&sheet, nullptr}}, "");
    fprintf(out, "    </g>\n");
    fprintf(out, "    <g id=\"panels\" stroke=\"%s\">\n", kSvgPanelColour);
    for (const PlacedPart& placed : layout.parts)
        WritePartPath(out, placed.part, IdOf(placed.part.name));
    fprintf(out, "    </g>\n");
    fprintf(out, "  </g>\n");
    fprintf(out, "</svg>\n");
}
