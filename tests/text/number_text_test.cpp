// One table of the texts a number may be written as, and how the exporter's
// options and the panel's number fields read each: the same numbers, but
// the panel takes a comma for the point and blanks around the number.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "glui/spinner_math.h"

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

struct Reading {
    bool taken;
    double value;  // when taken
};

constexpr Reading kRefused = {false, 0};

Reading Taken(double value) {
    return {true, value};
}

struct NumberCase {
    const char* text;
    Reading option;  // ParseDecimalNumber with kDecimalPoint
    Reading field;   // ParseSpinnerText
};

const NumberCase kNumberCases[] = {
    {"5", Taken(5), Taken(5)},
    {"0", Taken(0), Taken(0)},
    {"+3", Taken(3), Taken(3)},
    {"-2.5", Taken(-2.5), Taken(-2.5)},
    {".5", Taken(0.5), Taken(0.5)},
    {"7.", Taken(7), Taken(7)},
    {"0.050", Taken(0.05), Taken(0.05)},
    {"3e1", Taken(30), Taken(30)},
    {"1E-1", Taken(0.1), Taken(0.1)},
    {"+5e0", Taken(5), Taken(5)},
    {".5e+1", Taken(5), Taken(5)},
    // A comma is the panel's decimal point; there are no thousands.
    {"1,5", kRefused, Taken(1.5)},
    {"2,25", kRefused, Taken(2.25)},
    {",5", kRefused, Taken(0.5)},
    {"5,", kRefused, Taken(5)},
    {"-1,5e1", kRefused, Taken(-15)},
    {"1,000.5", kRefused, kRefused},
    {"1.000,5", kRefused, kRefused},
    {"1,2,3", kRefused, kRefused},
    // Blanks: around the number the panel's field ignores them, within it
    // nobody takes them.
    {" 12 ", kRefused, Taken(12)},
    {"\t5", kRefused, Taken(5)},
    {"1 000", kRefused, kRefused},
    {"2 1/2", kRefused, kRefused},
    {"5 6", kRefused, kRefused},
    // Not numbers at all.
    {"", kRefused, kRefused},
    {" ", kRefused, kRefused},
    {"-", kRefused, kRefused},
    {".", kRefused, kRefused},
    {",", kRefused, kRefused},
    {"e1", kRefused, kRefused},
    {"1e", kRefused, kRefused},
    {"1e+", kRefused, kRefused},
    {"1.2.3", kRefused, kRefused},
    {"1-2", kRefused, kRefused},
    {"--1", kRefused, kRefused},
    {"0x10", kRefused, kRefused},
    {"inf", kRefused, kRefused},
    {"-inf", kRefused, kRefused},
    {"nan", kRefused, kRefused},
    {"abc", kRefused, kRefused},
    {"12a", kRefused, kRefused},
    {"5x", kRefused, kRefused},
    {"0.5mm", kRefused, kRefused},
    // Too large: the option's range check refuses it, and the field (a
    // float) takes its largest float, which its limit then clamps.
    {"1e999", Taken(kInfinite), Taken(FLT_MAX)},
    {"999999999999999999999999999999999999999999", Taken(1e42), Taken(FLT_MAX)},
    {"-1e39", Taken(-1e39), Taken(-FLT_MAX)},
};

TEST(NumberText, OptionsAndFieldsReadTheTableAlike) {
    for (const NumberCase& c : kNumberCases) {
        double option = -99;
        EXPECT_EQ(ParseDecimalNumber(c.text, kDecimalPoint, &option), c.option.taken)
            << '"' << c.text << '"';
        if (c.option.taken) {
            EXPECT_DOUBLE_EQ(option, c.option.value) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(option, -99) << '"' << c.text << "\" changed the value";
        }

        float field = -99;
        EXPECT_EQ(ParseSpinnerText(c.text, &field), c.field.taken) << '"' << c.text << '"';
        if (c.field.taken) {
            EXPECT_FLOAT_EQ(field, static_cast<float>(c.field.value)) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(field, -99) << '"' << c.text << "\" changed the value";
        }
    }
}

// Either mark gives the very same double as the point does.
TEST(NumberText, ACommaReadsExactlyAsThePoint) {
    for (const char* digits : {"0,1", "47,99", "1,0e-3", "3,14159"}) {
        std::string pointed = digits;
        pointed[pointed.find(',')] = '.';
        double with_comma = 0, with_point = 1;
        ASSERT_TRUE(ParseDecimalNumber(digits, kDecimalPointOrComma, &with_comma)) << digits;
        ASSERT_TRUE(ParseDecimalNumber(pointed.c_str(), kDecimalPoint, &with_point)) << digits;
        EXPECT_EQ(with_comma, with_point) << digits;
    }
}

// Numbers written into the settings, the report and the JSON: the shortest
// text, each read back through ParseDecimalNumber and the type's cast.
TEST(NumberText, TheShortestTextOfAFloatOrDouble) {
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {5.0f, "5"},
        {0.1f, "0.1"},
        {304.8f, "304.8"},
        {3.3333333333f, "3.3333333"},
        {0.0f, "0"},
        {-3.75f, "-3.75"},
        {2.54f, "2.54"},
        {1219.2f, "1219.2"},
        {FLT_TRUE_MIN, "1e-45"},
        {FLT_MAX, "3.4028235e+38"},
        {1e-7f, "1e-07"},
    };
    for (const auto& c : floats) EXPECT_EQ(ShortestNumberText(c.value), c.text);
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {1e-320, "1e-320"},
        {0.01, "0.01"},
        {0.33333333333333, "0.33333333333333"},
        {0.0999, "0.0999"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {6.35, "6.35"},
    };
    for (const auto& c : doubles) EXPECT_EQ(ShortestNumberText(c.value), c.text);
}

TEST(NumberText, EveryShortestTextReadsBackAsItsValue) {
    std::mt19937 random(20);
    std::uniform_int_distribution<unsigned> bits;
    for (int i = 0; i < 200000; ++i) {
        const unsigned b = bits(random);
        float f;
        memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string text = ShortestNumberText(f);
        double read = 0;
        ASSERT_TRUE(ParseDecimalNumber(text.c_str(), kDecimalPoint, &read)) << text;
        ASSERT_EQ(static_cast<float>(read), f) << text;
        ASSERT_LE(text.size(), 15u) << text;  // at most 9 digits, a sign, a point, an exponent
    }
    std::uniform_real_distribution<double> lengths(-50, 50);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::ldexp(lengths(random), static_cast<int>(i % 2000) - 1000);
        const std::string text = ShortestNumberText(d);
        double read = 0;
        ASSERT_TRUE(ParseDecimalNumber(text.c_str(), kDecimalPoint, &read)) << text;
        ASSERT_EQ(read, d) << text;
    }
}

}  // namespace
