/*
 * Prepares a layout for one file per sheet: moves sheets to the origin, extracts single ones,
 * names their files and finds higher-numbered files already there.
 */
#include "design/split_sheets.h"

#include <sys/stat.h>

#include <utility>

namespace {

void Move(Outline* outline, Point by) {
    for (Point& p : *outline) p = {p.x + by.x, p.y + by.y};
}

}  // namespace

Layout SheetsAtOrigin(const Layout& layout) {
    Layout moved = layout;
    std::vector<Point> to_origin;
    for (Outline& sheet : moved.sheets) {
        const Extent e = OutlineExtent(sheet);
        // An extent starting at (300, 0) gives the shift (-300, 0), kept by sheet index for the
        // parts below.
        to_origin.push_back({-e.x0, -e.y0});
        Move(&sheet, to_origin.back());
    }
    for (PlacedPart& placed : moved.parts) {
        const Point by = to_origin.at(placed.sheet);
        Part& part = placed.part;
        for (Outline& contour : part.contours) Move(&contour, by);
        for (ArcPath& path : part.relieved) Move(&path.corners, by);
        part.placement = MovedPlacement(part.placement, false, by);
    }
    return moved;
}

Layout SheetLayout(const Layout& layout, int sheet) {
    Layout one;
    one.sheets.push_back(layout.sheets.at(sheet));
    for (const PlacedPart& placed : layout.parts)
        if (placed.sheet == sheet) {
            one.parts.push_back(placed);
            // The sheet is now the list's only one, so the old index could point past it.
            one.parts.back().sheet = 0;
        }
    return one;
}

std::string SheetFileName(const std::string& output, int number) {
    const size_t slash = output.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    // In "out.v2/box" the last dot belongs to the directory, so sheet 1 becomes "out.v2/box-1".
    size_t dot = output.rfind('.');
    // A leading dot names a hidden file, not its extension.
    if (dot == std::string::npos || dot <= name) dot = output.size();
    return output.substr(0, dot) + "-" + std::to_string(number) + output.substr(dot);
}

std::vector<std::string> SheetFilesBeyond(const std::string& output, int sheets) {
    std::vector<std::string> beyond;
    for (int n = sheets + 1;; ++n) {
        std::string path = SheetFileName(output, n);
        struct stat status;
        // lstat counts a dangling symlink as present. With 2 sheets and files 3 and 5, only 3 is
        // returned.
        if (lstat(path.c_str(), &status) != 0) return beyond;
        beyond.push_back(std::move(path));
    }
}
