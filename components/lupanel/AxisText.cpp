#include "components/lupanel/AxisText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 4;
constexpr int kLowestExponent = -15;
constexpr int kHighestExponent = 15;

// Prefixes from 10^-15 to 10^15 in steps of 1000, in Latin and in Cyrillic letters.
constexpr std::array<std::string_view, 11> kLatinPrefixes = {"f", "p", "n", "µ", "m", "", "k", "M", "G", "T", "P"};
constexpr std::array<std::string_view, 11> kCyrillicPrefixes = {"ф", "п", "н", "мк", "м", "", "к", "М", "Г", "Т", "П"};
// Units a prefix is written onto directly; any other unit gets the prefix as a word before it.
constexpr std::array<std::string_view, 8> kPrefixableUnits = {"s", "sec", "V", "Hz", "с", "сек", "В", "Гц"};

bool Cyrillic(std::string_view text)
{
    // The lead bytes of the Cyrillic block in UTF-8.
    return !text.empty()
        && (static_cast<unsigned char>(text[0]) == 0xD0 || static_cast<unsigned char>(text[0]) == 0xD1);
}

bool Prefixable(std::string_view unit)
{
    return std::find(kPrefixableUnits.begin(), kPrefixableUnits.end(), unit) != kPrefixableUnits.end();
}

struct Unit {
    int exponent = 0;       // of the prefix the unit already carries
    std::string_view base;  // the unit without that prefix
    bool prefixable = false;
    bool cyrillic = false;
};

Unit ReadUnit(std::string_view unit)
{
    const bool cyrillic = Cyrillic(unit);
    if (Prefixable(unit))
        return {0, unit, true, cyrillic};
    for (int i = 0; i < static_cast<int>(kLatinPrefixes.size()); ++i) {
        const int exponent = kLowestExponent + 3 * i;
        for (std::string_view prefix :
             {kLatinPrefixes[i], kCyrillicPrefixes[i], exponent == -6 ? std::string_view("u") : std::string_view()}) {
            if (prefix.empty() || unit.substr(0, prefix.size()) != prefix)
                continue;
            const std::string_view base = unit.substr(prefix.size());
            if (Prefixable(base))
                return {exponent, base, true, cyrillic};
        }
    }
    return {0, unit, false, cyrillic};
}

std::string_view PrefixOf(int exponent, bool cyrillic)
{
    const auto index = static_cast<std::size_t>((exponent - kLowestExponent) / 3);
    return cyrillic ? kCyrillicPrefixes[index] : kLatinPrefixes[index];
}

std::string UnitWithPrefix(const Unit& unit, int exponent)
{
    const int total = exponent + unit.exponent;
    const std::string_view prefix = PrefixOf(total, unit.cyrillic);
    if (unit.prefixable)
        return std::string(prefix) + std::string(unit.base);
    if (prefix.empty())
        return std::string(unit.base);
    return unit.base.empty() ? std::string(prefix) : std::string(prefix) + " " + std::string(unit.base);
}

// value with `decimals` places, trailing zeros dropped, "." as the point whatever the locale.
std::string Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return "?";
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return "?";
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

int EngineeringExponent(double magnitude)
{
    return 3 * static_cast<int>(std::floor(std::floor(std::log10(magnitude)) / 3.0));
}

// Places after the point that give the largest scaled value four significant digits.
int DecimalsFor(double largestScaled)
{
    return std::clamp(kSignificantDigits - 1 - static_cast<int>(std::floor(std::log10(largestScaled))), 0, 30);
}

double Power10(int exponent)
{
    return std::pow(10.0, exponent);
}

}  // namespace

AxisTexts AxisLabelTexts(const std::vector<double>& values, std::string_view unitText)
{
    const Unit unit = ReadUnit(unitText);
    double largest = 0.0;
    for (double value : values)
        if (std::isfinite(value))
            largest = std::max(largest, std::fabs(value));

    int exponent = 0;
    int decimals = 0;
    if (largest > 0.0) {
        // The prefix the unit ends up with must exist: keep the sum within the table.
        const int lowest = kLowestExponent - unit.exponent;
        const int highest = kHighestExponent - unit.exponent;
        exponent = std::clamp(EngineeringExponent(largest), lowest, highest);
        decimals = DecimalsFor(largest / Power10(exponent));
        // 999.96 rounds to 1000.0: that belongs to the next prefix.
        const double rounded = std::round(largest / Power10(exponent) * Power10(decimals)) / Power10(decimals);
        if (rounded >= 1000.0 && exponent + 3 <= highest) {
            exponent += 3;
            decimals = DecimalsFor(largest / Power10(exponent));
        }
    }

    AxisTexts texts;
    texts.ticks.reserve(values.size());
    for (double value : values)
        texts.ticks.push_back(Fixed(value / Power10(exponent), decimals));
    texts.unit = UnitWithPrefix(unit, exponent);
    return texts;
}

std::string ValueWithUnit(double value, std::string_view unit)
{
    const AxisTexts texts = AxisLabelTexts({value}, unit);
    return texts.unit.empty() ? texts.ticks.front() : texts.ticks.front() + " " + texts.unit;
}
