/*
 * Reads numbers typed into the window's fields and writes rates back out. Each reader trims or
 * skips blanks, then parses with std::from_chars, which takes no leading "+", so the helpers drop
 * that sign first where one is allowed. Any text that is not the whole expected number gives 0,
 * which callers read as "none". Rates are checked and formatted by the EngFrequency routines of
 * engvalue.h.
 */
#include "engine/TypedValues.h"

#include "Classes/engvalue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace {

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A number typed whole, trimmed, with a leading "+" dropped (from_chars takes only "-").
std::string_view WholeNumberText(std::string_view text)
{
    text = Trimmed(text);
    // A "+" is dropped only before something other than "-", so "+-5" keeps its "+" and from_chars
    // then rejects it, giving 0.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

int Log2Mode(int mode)
{
    // Maps the rate modes 1, 2 and 4 to 0, 1 and 2, their base-2 logarithms; any other mode maps
    // to 0.
    return mode == 4 ? 2 : mode == 2 ? 1 : 0;
}

}  // namespace

int LeadingInteger(std::string_view text)
{
    text = SkipBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    long long value = 0;
    // Digits are gathered in a long long and the loop stops at the first value above INT_MAX, so
    // the sum cannot overflow. For example, "-99999999999" returns INT_MIN.
    for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
        value = value * 10 + (text.front() - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

int TypedWholeNumber(std::string_view text)
{
    text = WholeNumberText(text);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Only a stop at the very end counts, so "12x" and "" both give 0.
    return !text.empty() && error == std::errc() && stop == end ? value : 0;
}

float TypedInputRange(std::string_view text)
{
    std::string number(WholeNumberText(text));
    // A decimal comma becomes a point, so "2,5" reads as 2.5f, while "-1" is rejected by the range
    // <= 0 test.
    std::replace(number.begin(), number.end(), ',', '.');
    float range = 0.0f;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, range);
    if (error != std::errc() || stop != end || !std::isfinite(range) || range <= 0.0f)
        return 0.0f;
    return range;
}

double LeadingDecimal(std::string_view text)
{
    text = SkipBlanks(text);
    // Only a sign, digits and one point: "inf", "nan" and hexadecimal forms are no number here.
    std::string number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            number += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    // Text with a sign or point but no digit, such as "-" or ".", is no number.
    if (!digits)
        return 0.0;
    // An exponent belongs to the number only when digits follow it.
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (text[j] == '-' || text[j] == '+')
            exponent += text[j++];
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                exponent += text[j++];
            number += exponent;
        }
    }
    // The "+" kept in the string is stepped over because from_chars rejects it.
    const char* first = number.data() + (number.front() == '+' ? 1 : 0);
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to 0; too large saturates.
        const bool negative = number.front() == '-';
        // Only a negative exponent can make a result too small, so "1e-400" gives 0 and "1e400"
        // gives HUGE_VAL.
        const bool tiny = number.find("e-") != std::string::npos;
        return tiny ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return error == std::errc() ? value : 0.0;
}

int LeadingBlockSize(std::string_view text)
{
    text = SkipBlanks(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An int overflow or a leading "+" fails from_chars and gives 0.
    return error == std::errc() ? value : 0;
}

float TypedSamplingRate(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    const EngValueReading reading = ReadEngValue(text, EngFrequency);
    const double rate = reading.value;
    // A sign, or any text left after the number and unit, rejects the whole input.
    if (!reading.number || reading.negative || reading.rest)
        return 0.0f;
    // The upper bound keeps the cast to float within range.
    if (!std::isfinite(rate) || rate <= 0.0 || rate > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(rate);
}

int SizeStepsForModeChange(int previousMode, int mode)
{
    const bool known =
        (previousMode == 1 || previousMode == 2 || previousMode == 4) && (mode == 1 || mode == 2 || mode == 4);
    // For a change from mode 1 to mode 4 this gives 0 - 2 = -2, two steps to the left. An unknown
    // mode on either side gives 0.
    return known ? Log2Mode(previousMode) - Log2Mode(mode) : 0;
}

std::string RateString(int language, float rate)
{
    std::string text;
    FormatEngValue(EngFrequency, language, "###0.##", &text, rate);
    return text;
}
