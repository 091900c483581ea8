// The design as the "Cut" rollout edits it, window-free: its float fields
// as the design's doubles, the unit switched with every length, and the
// options the export takes of it.
#pragma once

#include "design/design_options.h"

// A field's float as the design's double: the decimal it shows (0.01f is
// 0.01, not 0.0099999998), as the exporter reads the same number typed.
double FineOfField(float value);

// Every length of the design (the box, the sheet, the gap and every joint
// option) into the unit, so the box stays the same box; the design then
// states the unit.
void ConvertDesignUnits(ExportOptions* design, const LengthUnit* to);

// The design as the exporter takes it: each option that details another
// which is off (the kerf without joints, the lid's play without a lid, the
// gap without packing) back at its default and not given, so that the
// preview shows and the export writes the box those options make.
ExportOptions EffectiveDesign(const ExportOptions& design);
