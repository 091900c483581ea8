// Window-free arithmetic of the spinners: their limits, the text a person
// types into them, and the step of their arrows.
#pragma once

#include <cstddef>

constexpr int kSpinnerTextSize = 32;  // bytes of a spinner's text field

struct SpinnerLimits {
    bool clamp = false;  // without limits any value passes
    float low = 0;
    float high = 0;
    bool whole = false;  // an int spinner's: whole numbers only
};

// The value as the limits let it through: beyond a limit, that limit.
float ClampToLimits(float value, const SpinnerLimits& limits);

// Reads the whole of text as one number, as the exporter reads its options
// but with a comma taken for the decimal point and blanks around it
// allowed. A number beyond what a float holds comes back as the largest
// float of its sign, for the limits to clamp. Returns false, leaving *value
// alone, for anything else (the field then shows its value again),
// "inf" and "nan" among it.
bool ParseSpinnerText(const char* text, float* value);

// The text a spinner shows for a value: three decimals, none when whole.
void FormatSpinnerValue(float value, char* text, size_t size, bool whole = false);

// What one click on an arrow adds: about a hundredth of the range between
// the limits, rounded to 1, 2 or 5 times a power of ten; 0.1 without limits.
// Whole numbers step by a whole one at least.
float SpinnerStep(const SpinnerLimits& limits);
