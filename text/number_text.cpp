#include "text/number_text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

template <typename Number>
bool ReadsBackAs(const std::string& text, Number value) {
    double read;
    return ParseDecimalNumber(text.c_str(), kDecimalPoint, &read) &&
           static_cast<Number>(read) == value;
}

// std::to_chars gives the shortest text that reads back as the value when
// read straight into its type; a float is read through a double, whose
// rounding first might in principle land elsewhere, so each text is tried
// and more digits are given until one reads back. 17 significant digits
// name the double exactly, and so the float it widens.
template <typename Number>
std::string Shortest(Number value) {
    char text[64];
    const std::to_chars_result shortest = std::to_chars(text, text + sizeof text, value);
    std::string result(text, shortest.ptr);
    for (int digits = 1; !ReadsBackAs(result, value) && digits <= 17; ++digits) {
        snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        result = text;
    }
    return result;
}

}  // namespace

bool ParseDecimalNumber(const char* text, int decimal_marks, double* value) {
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    for (; IsDigit(*p); ++p) ++digits;
    const char* mark = nullptr;
    if (*p == '.' || (*p == ',' && decimal_marks == kDecimalPointOrComma)) {
        mark = p;
        for (++p; IsDigit(*p); ++p) ++digits;
    }
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!IsDigit(*p)) return false;
        while (IsDigit(*p)) ++p;
    }
    if (*p != '\0') return false;
    // strtod reads only a point (the program keeps the C locale).
    std::string number = text;
    if (mark) number[mark - text] = '.';
    *value = std::strtod(number.c_str(), nullptr);
    return true;
}

std::string ShortestNumberText(float value) {
    return Shortest(value);
}

std::string ShortestNumberText(double value) {
    return Shortest(value);
}
