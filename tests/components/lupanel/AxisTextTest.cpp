// Axis and read-out numbers: SI prefixes, at most four significant digits, never an exponent.
#include "components/lupanel/AxisText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The ticks of an axis from first to last in `cells` cells, as the display labels them.
std::vector<double> Ticks(double first, double last, int cells)
{
    std::vector<double> values;
    for (int i = 0; i <= cells; ++i)
        values.push_back(first + (last - first) * i / cells);
    return values;
}

struct AxisCase {
    double first;
    double last;
    int cells;
    const char* unit;
    std::vector<std::string> ticks;
    const char* shownUnit;
};

class AxisLabels : public testing::TestWithParam<AxisCase> { };

TEST_P(AxisLabels, TicksAndUnit)
{
    const AxisCase& c = GetParam();
    const AxisTexts texts = AxisLabelTexts(Ticks(c.first, c.last, c.cells), c.unit);
    EXPECT_EQ(texts.ticks, c.ticks);
    EXPECT_EQ(texts.unit, c.shownUnit);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, AxisLabels,
    testing::Values(
        // 16-bit codes: thousands of LSB.
        AxisCase{-32768, 32768, 4, "LSB", {"-32.77", "-16.38", "0", "16.38", "32.77"}, "k LSB"},
        // 12-bit codes.
        AxisCase{-2048, 2048, 4, "LSB", {"-2.048", "-1.024", "0", "1.024", "2.048"}, "k LSB"},
        // Volts and millivolts.
        AxisCase{-5, 5, 8, "V", {"-5", "-3.75", "-2.5", "-1.25", "0", "1.25", "2.5", "3.75", "5"}, "V"},
        AxisCase{-1, 1, 4, "V", {"-1", "-0.5", "0", "0.5", "1"}, "V"},
        AxisCase{-2500, 2500, 4, "mV", {"-2.5", "-1.25", "0", "1.25", "2.5"}, "V"},
        AxisCase{-0.2, 0.2, 4, "V", {"-200", "-100", "0", "100", "200"}, "mV"},
        AxisCase{-0.0025, 0.0025, 2, "V", {"-2.5", "0", "2.5"}, "mV"},
        // A block of samples: one resolution along the axis.
        AxisCase{0,
                 262144,
                 8,
                 "samples",
                 {"0", "32.8", "65.5", "98.3", "131.1", "163.8", "196.6", "229.4", "262.1"},
                 "k samples"},
        AxisCase{0, 1024, 4, "samples", {"0", "0.256", "0.512", "0.768", "1.024"}, "k samples"},
        AxisCase{0, 512, 4, "samples", {"0", "128", "256", "384", "512"}, "samples"},
        AxisCase{0, 10000, 2, "", {"0", "5", "10"}, "k"},
        // Time already scaled by the program: the prefixes add up.
        AxisCase{0, 10.24, 4, "ms", {"0", "2.56", "5.12", "7.68", "10.24"}, "ms"},
        AxisCase{0, 5000, 2, "ms", {"0", "2.5", "5"}, "s"}, AxisCase{0, 500, 2, "us", {"0", "250", "500"}, "µs"},
        AxisCase{0, 9, 3, "sec", {"0", "3", "6", "9"}, "sec"}, AxisCase{0, 0.5, 2, "kHz", {"0", "250", "500"}, "Hz"},
        AxisCase{0, 5000, 2, "kHz", {"0", "2.5", "5"}, "MHz"},
        // Russian units take Russian prefixes.
        AxisCase{0, 5000, 2, "мс", {"0", "2.5", "5"}, "с"},
        AxisCase{-32768, 32768, 2, "МЗР", {"-32.77", "0", "32.77"}, "к МЗР"},
        // Decibels below the top of the spectrum.
        AxisCase{-120, 0, 6, "dB", {"-120", "-100", "-80", "-60", "-40", "-20", "0"}, "dB"},
        // Rounding up into the next prefix, and nothing to show at all.
        AxisCase{0, 999.96, 1, "V", {"0", "1"}, "kV"}, AxisCase{0, 0, 2, "V", {"0", "0", "0"}, "V"}));

TEST(AxisLabelTexts, NeverAnExponentWhateverTheValue)
{
    for (double value : {1e-30, 3.3e-17, 1.5e-12, 7e18, 1e300, -4.2e22}) {
        const std::string text = ValueWithUnit(value, "V");
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        EXPECT_EQ(text.find('E'), std::string::npos) << text;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const AxisTexts texts = AxisLabelTexts({nan, -inf, 2.0, inf}, "V");
    EXPECT_EQ(texts.ticks, (std::vector<std::string>{"?", "?", "2", "?"}));
    EXPECT_EQ(texts.unit, "V");
}

TEST(ValueWithUnit, ReadOutsCarryTheirOwnPrefix)
{
    EXPECT_EQ(ValueWithUnit(0.00125, "V"), "1.25 mV");
    EXPECT_EQ(ValueWithUnit(262144, ""), "262.1 k");
    EXPECT_EQ(ValueWithUnit(1536, "ms"), "1.536 s");
    EXPECT_EQ(ValueWithUnit(-0.0, "dB"), "0 dB");
    EXPECT_EQ(ValueWithUnit(32767, "LSB"), "32.77 k LSB");
}

}  // namespace
