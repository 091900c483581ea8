#include "glui/spinner_math.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

float ClampToLimits(float value, const SpinnerLimits& limits) {
    if (!limits.clamp) return value;
    if (value < limits.low) return limits.low;
    if (value > limits.high) return limits.high;
    return value;
}

bool ParseSpinnerText(const char* text, float* value) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // strtod would also take hexadecimal, "inf" and "nan"; a person types
    // only digits, sign and point into a spinner.
    for (const char* q = p; *q && !std::isspace(static_cast<unsigned char>(*q)); ++q) {
        if (!IsSpinnerChar(static_cast<unsigned char>(*q))) return false;
    }
    char* end = nullptr;
    const double parsed = std::strtod(p, &end);
    if (end == p) return false;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (*end != '\0' || !std::isfinite(static_cast<float>(parsed))) return false;
    *value = static_cast<float>(parsed);
    return true;
}

bool IsSpinnerChar(unsigned int c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

void FormatSpinnerValue(float value, char* text, size_t size) {
    std::snprintf(text, size, "%.3f", static_cast<double>(value));
}

float SpinnerStep(const SpinnerLimits& limits) {
    if (!limits.clamp || !(limits.high > limits.low)) return 0.1f;
    const double raw = (static_cast<double>(limits.high) - limits.low) / 100.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    const double nice = mantissa < 1.5 ? 1.0 : mantissa < 3.5 ? 2.0 : mantissa < 7.5 ? 5.0 : 10.0;
    return static_cast<float>(nice * power);
}
