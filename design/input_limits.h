// The start values of the box and material inputs, and the ranges they may
// take, in the panel's unit (read as inches where a unit is stated). The
// control panel's spinners clamp to the ranges; the command line refuses
// values outside them.
#pragma once

constexpr float kStartBoxWidth = 5.0f;
constexpr float kStartBoxHeight = 10.0f;
constexpr float kStartBoxDepth = 4.0f;
constexpr float kStartThickness = 0.25f;
constexpr float kStartAlpha = 0.7f;
constexpr float kStartMaterialWidth = 12.0f;
constexpr float kStartMaterialLength = 12.0f;

constexpr float kBoxDimensionMin = 0.25f;  // width, height and depth
constexpr float kBoxDimensionMax = 48.0f;
constexpr float kThicknessMin = 0.05f;
constexpr float kThicknessMax = 2.0f;
constexpr float kAlphaMin = 0.0f;
constexpr float kAlphaMax = 1.0f;
constexpr float kMaterialWidthMin = 0.1f;
constexpr float kMaterialWidthMax = 24.0f;
constexpr float kMaterialLengthMin = 0.1f;
constexpr float kMaterialLengthMax = 48.0f;

// --gap, around packed parts: 0.1 inch at the start, as the rows' own gap.
constexpr float kStartPackGap = 0.1f;
constexpr float kPackGapMin = 0.0f;
constexpr float kPackGapMax = 2.0f;
// jointara --explode, in thicknesses.
constexpr float kExplodeMin = 0.0f;
constexpr float kExplodeMax = 10.0f;
// Jointed boxes, in the same unit as the box.
constexpr float kFingerMin = 0.05f;  // nominal finger width
constexpr float kFingerMax = 12.0f;
constexpr float kKerfMin = 0.0f;  // the full width of the cut
constexpr float kKerfMax = 0.25f;
constexpr float kDogboneMin = 0.0f;  // a router's tool diameter; 0: no reliefs
constexpr float kDogboneMax = 1.0f;
// Dividers: how many along each axis, and in the unit of the box each
// compartment's inside size and their height.
constexpr int kDividersMax = 20;
constexpr float kCompartmentMin = 0.05f;
constexpr float kDividerHeightMin = 0.05f;
constexpr float kClearanceMin = 0.0f;  // the play in each joint, apart from the kerf
constexpr float kClearanceMax = 0.25f;
// A lid's height: the rim's, or the cap's overall; three thicknesses unless given.
constexpr float kLidHeightMin = 0.05f;
constexpr float kLidHeightMax = 48.0f;
// The lid's play across each direction: 0.008 in, and in millimetres a
// round 0.2 of its own rather than the inch one converted (0.2032).
constexpr float kLidPlayMin = 0.0f;
constexpr float kLidPlayMax = 1.0f;
constexpr double kStartLidPlay = 0.008;
constexpr double kStartLidPlayMillimetres = 0.2;

constexpr int kCopiesMax = 100;  // of one design in a job

// A length limit in a unit of which unit_per_inch make an inch: the limit
// above read as inches, as the float the program holds. With a unit, the
// panel's fields clamp to these, and the command line takes the same range.
inline float LengthLimitInUnit(float limit, double unit_per_inch) {
    return static_cast<float>(limit * unit_per_inch);
}
