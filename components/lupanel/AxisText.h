#pragma once
// Numbers on the axes and in the cursor read-out, in engineering notation: an SI prefix
// and at most four significant digits, never an exponent. No Qt; texts are UTF-8.
#include <string>
#include <string_view>
#include <vector>

// The labels of one axis: every tick in the one prefix that suits the largest of them, so
// the ticks read alike ("-32.77", "-16.38", "0" ...), and the unit with that prefix ("k LSB").
// A unit that already carries a prefix takes the sum of both ("k" and "ms" give "s").
struct AxisTexts {
    std::vector<std::string> ticks;
    std::string unit;
};
AxisTexts AxisLabelTexts(const std::vector<double>& values, std::string_view unit);

// One value with its own prefix, then the unit: "1.25 mV", "262.1 k samples".
std::string ValueWithUnit(double value, std::string_view unit);
