// Reading a number that a person wrote, whole: the exporter's options and
// the panel's number fields take the same texts (the panel also reads a
// comma as the decimal point).
#pragma once

#include <string>

// Which characters may separate the whole part from the fraction.
constexpr int kDecimalPoint = 0;         // "." only: "5,5" is not a number
constexpr int kDecimalPointOrComma = 1;  // "," reads as ".": "1,5" is 1.5

// A decimal number and nothing else: an optional sign, digits with an
// optional fraction (at least one digit in all), an optional exponent. No
// blanks, no hexadecimal, NaN or infinity, no thousands separators. Returns
// false, leaving *value alone, for anything else; a number too large for a
// double comes back infinite, for a range check to refuse or clamp.
bool ParseDecimalNumber(const char* text, int decimal_marks, double* value);

// The shortest text that ParseDecimalNumber reads back, cast to the type,
// as this very value: 0.1f is "0.1" (not "0.100000001"), 304.8f "304.8",
// 1e-320 "1e-320". The box inputs are floats, read as a double and then
// cast; the joint options are doubles.
std::string ShortestNumberText(float value);
std::string ShortestNumberText(double value);
