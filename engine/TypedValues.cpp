#include "engine/TypedValues.h"

#include "Classes/engvalue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// The whole text as a decimal int, or 0.
int WholeNumber(std::string_view text)
{
    text = SkipBlanks(text);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

int Log2Mode(int mode)
{
    return mode == 4 ? 2 : mode == 2 ? 1 : 0;
}

}  // namespace

int LeadingBlockSize(std::string_view text)
{
    text = SkipBlanks(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

float TypedSamplingRate(std::string_view text)
{
    bool unit = false;
    const double rate = ParseEngValue(text, EngFrequency, &unit);
    if (!std::isfinite(rate) || rate <= 0.0 || rate > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(rate);
}

int MultiRecordSize(std::string_view packetSize, std::string_view packetNumber)
{
    const long long size = WholeNumber(packetSize);
    const long long number = WholeNumber(packetNumber);
    if (size <= 0 || number <= 0)
        return 0;
    const long long product = size * number;
    return product > std::numeric_limits<int>::max() ? 0 : static_cast<int>(product);
}

int SizeStepsForModeChange(int previousMode, int mode)
{
    const bool known = (previousMode == 1 || previousMode == 2 || previousMode == 4) &&
                       (mode == 1 || mode == 2 || mode == 4);
    return known ? Log2Mode(previousMode) - Log2Mode(mode) : 0;
}
