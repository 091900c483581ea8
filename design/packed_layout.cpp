#include "design/packed_layout.h"

#include <vector>

#include "layout/length_text.h"
#include "layout/packing.h"

namespace {

std::string Size(double x, double y, const std::string& unit) {
    return LengthText(x) + " x " + LengthText(y) + unit;
}

}  // namespace

bool PackedLayout(const ExportOptions& options, const Layout& laid_out, Layout* packed,
                  std::string* message) {
    const PackRules rules = {
        {options.sheet_length, options.sheet_width}, options.gap, options.rotate};
    // Packing places each part by the box of its outline, so where it lay
    // before does not matter; its placement goes on from there.
    std::vector<Part> parts;
    parts.reserve(laid_out.parts.size());
    for (const PlacedPart& p : laid_out.parts) parts.push_back(p.part);
    PackRefusal refusal;
    if (PackParts(parts, rules, packed, &refusal)) return true;
    const std::string unit = options.units ? std::string(" ") + options.units->name : "";
    *message = "--layout pack: the " + parts[refusal.part].name + ", " +
               Size(refusal.size.x, refusal.size.y, unit) + ", does not fit the " +
               Size(rules.sheet.x, rules.sheet.y, unit) + " sheet with a gap of " +
               LengthText(rules.gap) + unit + " at its edges, " +
               (rules.rotate ? "turned or not" : "unturned (--no-rotate)");
    return false;
}
