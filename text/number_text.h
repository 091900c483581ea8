// Reading a number that a person wrote, whole: the exporter's options and
// the panel's number fields take the same texts (the panel also reads a
// comma as the decimal point).
#pragma once

// Which characters may separate the whole part from the fraction.
constexpr int kDecimalPoint = 0;         // "." only: "5,5" is not a number
constexpr int kDecimalPointOrComma = 1;  // "," reads as ".": "1,5" is 1.5

// A decimal number and nothing else: an optional sign, digits with an
// optional fraction (at least one digit in all), an optional exponent. No
// blanks, no hexadecimal, NaN or infinity, no thousands separators. Returns
// false, leaving *value alone, for anything else; a number too large for a
// double comes back infinite, for a range check to refuse or clamp.
bool ParseDecimalNumber(const char* text, int decimal_marks, double* value);
