/*
 * Turns what the rollout edits into a design the exporter can take; EffectiveDesign works on a
 * copy, so switched-off details keep their values in the caller's design.
 */
#include "panel/cut_design.h"

#include "design/option_table.h"
#include "text/number_text.h"

double FineOfField(float value) {
    double decimal = value;
    ParseDecimalNumber(ShortestNumberText(value).c_str(), kDecimalPoint, &decimal);
    return decimal;
}

void ConvertDesignUnits(ExportOptions* design, const LengthUnit* to) {
    // Converts first, while design->units still names the unit the lengths are in.
    ConvertLengths(design, design->units, to);
    design->units = to;
}

ExportOptions EffectiveDesign(const ExportOptions& design) {
    const OptionTable& table = ProgramOptions();
    ExportOptions effective = design;
    ExportOptions defaults = DefaultOptions(design.units);
    // A detail of a detail (the lid's play) goes once its carrier has.
    for (int pass = 0; pass < 2; ++pass) {
        // A row listed before its carrier sees the carrier's old value in the first pass; the
        // second catches it, whatever the table's order.
        for (const OptionRow& row : table) {
            if (!row.carrier) continue;
            const OptionRow& carrier = *table.Find(row.carrier);
            // A carrier counts as off when its whole number equals its default.
            if (*carrier.field.whole(&effective) != *carrier.field.whole(&defaults)) continue;
            if (row.field.real) *row.field.real(&effective) = *row.field.real(&defaults);
            if (row.field.fine) *row.field.fine(&effective) = *row.field.fine(&defaults);
            if (row.field.whole) *row.field.whole(&effective) = *row.field.whole(&defaults);
            if (row.field.flag) *row.field.flag(&effective) = *row.field.flag(&defaults);
            if (row.field.list) *row.field.list(&effective) = *row.field.list(&defaults);
            effective.given &= ~(1ull << table.IndexOf(row));
        }
    }
    return effective;
}
