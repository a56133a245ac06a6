/*
 * Turns numbers and time stamps into text with std::to_chars, so the result does not depend on the
 * locale. FormatNumber chooses between an integer and a fixed-point form and falls back to the
 * shortest form if the buffer is too small. FormatTime writes a sample number, clock text built by
 * Clock, or the time scaled to a unit through FormatNumber.
 */
#include "components/orvanstor/TextFields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Above 2^53 not every whole number is exact, so the integer form stops there.
constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53

// to_chars always writes '.', so it is replaced afterwards, e.g. "3.25" becomes "3,25".
void UseDecimalSeparator(std::string& text, char separator)
{
    if (separator == '.')
        return;
    for (char& c : text)
        if (c == '.')
            c = separator;
}

// e.g. 3723004005 µs gives 1 h, 2 min, 3 s, 4 ms and 5 µs, which mode 5 writes as
// "01:02:03.004.005". Mode 2 does not wrap minutes, so 75 min 5 s gives "75:05".
std::string Clock(std::int64_t micros, int mode)
{
    const std::int64_t totalSeconds = micros / 1000000;
    const long long hours = totalSeconds / 3600;
    const long long minutes = mode == 2 ? totalSeconds / 60 : (totalSeconds / 60) % 60;
    const long long seconds = totalSeconds % 60;
    const long long millis = (micros / 1000) % 1000;
    const long long restMicros = micros % 1000;
    char text[80];
    switch (mode) {
    case 2: std::snprintf(text, sizeof(text), "%02lld:%02lld", minutes, seconds); break;
    case 3: std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", hours, minutes, seconds); break;
    case 4: std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld.%03lld", hours, minutes, seconds, millis); break;
    default:
        std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld.%03lld.%03lld", hours, minutes, seconds, millis,
                      restMicros);
        break;
    }
    return text;
}

}  // namespace

std::string FormatNumber(double value, int digits, char decimalSeparator, bool wholeAsInteger)
{
    char text[512];
    std::to_chars_result result{};
    // e.g. 5.0 gives "5"; 5.5 with 2 digits gives "5.50", and NaN takes the fixed path.
    if (wholeAsInteger && std::isfinite(value) && std::fabs(value) < kLargestExactWhole && value == std::trunc(value)) {
        result = std::to_chars(text, text + sizeof(text), static_cast<long long>(value));
    } else {
        result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, digits);
    }
    // Only a huge value with many decimals overflows the buffer; the general form always fits.
    if (result.ec != std::errc())
        result = std::to_chars(text, text + sizeof(text), value);
    std::string formatted(text, result.ptr);
    UseDecimalSeparator(formatted, decimalSeparator);
    return formatted;
}

std::string FormatTime(std::int64_t sample, double rate, int mode, int digits, char decimalSeparator)
{
    // Mode 0 also writes the sample number.
    if (mode <= 1)
        return std::to_string(sample);
    const double seconds = static_cast<double>(sample) / rate;
    if (mode <= 5) {
        const double micros = std::round(seconds * 1e6);
        const bool representable = std::isfinite(micros) && micros >= 0 && micros < kLargestExactWhole;
        // Negative, non-finite or too large times are written as zero.
        return Clock(representable ? static_cast<std::int64_t>(micros) : 0, mode);
    }
    static constexpr double kScale[] = {1.0 / 60.0, 1.0, 1e3, 1e6, 1e9};
    // mode - 6 picks the unit: 6 minutes, 7 seconds, 8 ms, 9 µs, 10 ns; e.g. sample 150 at rate
    // 100 in mode 6 gives 0.025.
    return FormatNumber(seconds * kScale[mode - 6], digits, decimalSeparator, false);
}
