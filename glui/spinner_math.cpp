/*
 * Converts between spinner text and floats and derives the arrow step from the limits, keeping no
 * state between calls. Parsing does not apply the limits, so a caller passes the parsed value
 * through ClampToLimits itself.
 */
#include "glui/spinner_math.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "text/number_text.h"

float ClampToLimits(float value, const SpinnerLimits& limits) {
    if (!limits.clamp) return value;
    if (value < limits.low) return limits.low;
    if (value > limits.high) return limits.high;
    return value;
}

bool ParseSpinnerText(const char* text, float* value) {
    const char* begin = text;
    while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    const char* end = begin + std::strlen(begin);
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    double parsed;
    if (!ParseDecimalNumber(std::string(begin, end).c_str(), kDecimalPointOrComma, &parsed))
        return false;
    // Beyond what a float holds is beyond every limit too: the largest
    // float stands for it, and the limits then clamp it as any other.
    if (std::fabs(parsed) > FLT_MAX) parsed = std::copysign(static_cast<double>(FLT_MAX), parsed);
    *value = static_cast<float>(parsed);
    return true;
}

void FormatSpinnerValue(float value, char* text, size_t size, bool whole) {
    std::snprintf(text, size, whole ? "%.0f" : "%.3f", static_cast<double>(value));
}

float SpinnerStep(const SpinnerLimits& limits) {
    if (limits.whole) {
        SpinnerLimits fraction = limits;
        fraction.whole = false;
        // Limits 0 to 20 give a step of 0.2, which rounds to 0 and would leave the arrows dead,
        // hence the floor of 1.
        return std::max(1.0f, std::nearbyint(SpinnerStep(fraction)));
    }
    // Equal or reversed limits would hand log10 zero or a negative number; the negated test turns
    // away NaN limits too.
    if (!limits.clamp || !(limits.high > limits.low)) return 0.1f;
    // Limits 0 to 250 give raw 2.5, power 1 and mantissa 2.5, so the step is 2.
    const double raw = (static_cast<double>(limits.high) - limits.low) / 100.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    const double nice = mantissa < 1.5 ? 1.0 : mantissa < 3.5 ? 2.0 : mantissa < 7.5 ? 5.0 : 10.0;
    return static_cast<float>(nice * power);
}
