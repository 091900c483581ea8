#include "text/number_text.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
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
