// The ranges of the panel's number fields: the panel's own without a unit,
// and in a unit exactly those the exporter takes.
#include "panel/field_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/cli/parse_command.h"
#include "text/number_text.h"

namespace {

const LengthUnit* UnitNamed(const char* name) {
    ExportOptions options;
    std::string message;
    EXPECT_EQ(ParseCommand({"--units", name}, &options, &message), kParseOk) << message;
    return options.units;
}

TEST(PanelFieldRanges, WithoutAUnitOrInInchesAreThePanelsOwn) {
    for (const LengthUnit* units : {static_cast<const LengthUnit*>(nullptr), UnitNamed("in")}) {
        const FieldRanges r = PanelFieldRanges(units);
        const std::vector<std::pair<FieldRange, FieldRange>> cases = {
            {r.alpha, {0.0f, 1.0f}},
            {r.box_dimension, {0.25f, 48.0f}},
            {r.thickness, {0.05f, 2.0f}},
            {r.material_width, {0.1f, 24.0f}},
            {r.material_length, {0.1f, 48.0f}},
        };
        for (const auto& [got, want] : cases) {
            EXPECT_EQ(got.low, want.low) << (units ? units->name : "no unit");
            EXPECT_EQ(got.high, want.high) << (units ? units->name : "no unit");
        }
    }
}

// Each end is a value the exporter takes for its option in mm, and the
// next float beyond it one the exporter refuses.
TEST(PanelFieldRanges, InMillimetresAreTheRangesTheExporterTakes) {
    const FieldRanges r = PanelFieldRanges(UnitNamed("mm"));
    EXPECT_FLOAT_EQ(r.box_dimension.high, 1219.2f);
    EXPECT_FLOAT_EQ(r.thickness.low, 1.27f);
    EXPECT_FLOAT_EQ(r.material_width.high, 609.6f);
    EXPECT_EQ(r.alpha.high, 1.0f) << "alpha is no length";
    const std::vector<std::pair<const char*, FieldRange>> options = {
        {"--width", r.box_dimension},        {"--height", r.box_dimension},
        {"--depth", r.box_dimension},        {"--thickness", r.thickness},
        {"--sheet-width", r.material_width}, {"--sheet-length", r.material_length},
    };
    for (const auto& [option, range] : options) {
        for (const bool high : {false, true}) {
            const float end = high ? range.high : range.low;
            const float beyond = std::nextafter(end, high ? INFINITY : -INFINITY);
            ExportOptions parsed;
            std::string message;
            // Measured inside, so that no box is too thin for its material.
            EXPECT_EQ(ParseCommand({"--units", "mm", "--inside", option, ShortestNumberText(end)},
                                   &parsed, &message),
                      kParseOk)
                << option << " " << ShortestNumberText(end) << ": " << message;
            EXPECT_EQ(
                ParseCommand({"--units", "mm", "--inside", option, ShortestNumberText(beyond)},
                             &parsed, &message),
                kParseError)
                << option << " " << ShortestNumberText(beyond);
        }
    }
}

}  // namespace
