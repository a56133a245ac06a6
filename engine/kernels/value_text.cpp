/*
 * Turns doubles into measurement texts, either with a fixed count of decimals or with up to 15
 * significant digits. Values that are not finite give NAN, INF or -INF. Every other result passes
 * through ReplacePoint, which puts the caller's decimal separator in place of the point.
 */
#include "engine/kernels/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Replaces every '.' in the text, and a formatted number holds at most one.
void ReplacePoint(std::string& text, char decimalSeparator)
{
    for (char& c : text) {
        if (c == '.')
            c = decimalSeparator;
    }
}

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value > 0 ? "INF" : "-INF";
}

}  // namespace

std::string FormatFixed(double value, int decimals, char decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    decimals = std::clamp(decimals, 0, 15);
    char buffer[400];
    long double scale = 1.0L;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0L;
    // The product of a double and a small power of ten is exact in long double, so the
    // rounding sees the true binary value, ties included.
    const long double scaled = std::roundl(static_cast<long double>(value) * scale);
    // Below 9e18 the rounded units fit a long long and split into whole part and fraction. For
    // example, 7.0625 with 2 decimals gives 706, which is whole 7 and fraction 6, padded to
    // "7.06". Again, -0.004 rounds to 0, which is not negative, so it shows as "0.00" with no
    // minus.
    if (std::fabs(scaled) < 9.0e18L) {
        const long long units = std::llround(scaled);
        const unsigned long long magnitude = std::llabs(units);
        const unsigned long long divisor = static_cast<unsigned long long>(scale);
        const unsigned long long whole = magnitude / divisor;
        const unsigned long long fraction = magnitude % divisor;
        if (decimals == 0)
            std::snprintf(buffer, sizeof buffer, "%s%llu", units < 0 ? "-" : "", whole);
        else
            std::snprintf(buffer, sizeof buffer, "%s%llu.%0*llu", units < 0 ? "-" : "", whole, decimals, fraction);
    } else {
        // Larger magnitudes use printf's rounding, and 400 bytes hold a double's roughly 309
        // integer digits plus 15 decimals.
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    }
    std::string text = buffer;
    ReplacePoint(text, decimalSeparator);
    return text;
}

std::string FormatGeneral(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    const auto e = text.find('E');
    if (e != std::string::npos) {
        // "1.5E-05" -> "1.5E-5", "2E+20" -> "2E20"
        const char sign = text[e + 1];
        std::size_t digits = e + 2;
        // Skips the exponent's leading zeros but keeps its last digit, so "E-05" becomes "E-5"; a
        // '+' sign is dropped.
        while (digits + 1 < text.size() && text[digits] == '0')
            ++digits;
        text = text.substr(0, e + 1) + (sign == '-' ? "-" : "") + text.substr(digits);
    }
    ReplacePoint(text, decimalSeparator);
    return text;
}
