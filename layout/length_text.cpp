/*
 * Prints with five decimals, then strips trailing zeros, a bare point and a minus before zero.
 */
#include "layout/length_text.h"

#include <cstdio>

std::string LengthText(double value) {
    char text[64];
    snprintf(text, sizeof text, "%.5f", value);
    std::string result = text;
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') result.pop_back();
    if (result == "-0") result = "0";
    return result;
}
