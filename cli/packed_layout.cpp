/*
 * Turns the sheet, gap and rotation options into packing rules, lets PackParts fill the layout,
 * and words a refusal for the user.
 */
#include "cli/packed_layout.h"

#include "cli/length_text.h"
#include "layout/packing.h"

namespace {

std::string Size(double x, double y, const std::string& unit) {
    return LengthText(x) + " x " + LengthText(y) + unit;
}

}  // namespace

bool PackedLayout(const ExportOptions& options, const std::vector<PanelShape>& parts,
                  Layout* layout, std::string* message) {
    const PackRules rules = {
        {options.sheet_length, options.sheet_width}, options.gap, options.rotate};
    PackRefusal refusal;
    if (PackParts(parts, rules, layout, &refusal)) return true;
    // Reached only after a refusal, the one case in which refusal is read. Its part number indexes
    // kParts, so parts must be in that table's order for the right name to appear.
    const std::string unit = options.units ? std::string(" ") + options.units->name : "";
    *message = std::string("--layout pack: the ") + kParts[refusal.part].name + ", " +
               Size(refusal.size.x, refusal.size.y, unit) + ", does not fit the " +
               Size(rules.sheet.x, rules.sheet.y, unit) + " sheet with a gap of " +
               LengthText(rules.gap) + unit + " at its edges, " +
               (rules.rotate ? "turned or not" : "unturned (--no-rotate)");
    return false;
}
