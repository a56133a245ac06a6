/*
 * Converts numbers to and from text with the charconv routines, which ignore the locale. The
 * writers produce decimal, upper-case hex, fixed-point and shortest-float text, plus blank
 * padding. The three integer Scan functions share ScanInteger for the sign, an optional 0x prefix
 * and saturating digits, and each narrows the result to 32 bits in its own way. ScanDouble
 * supplies the infinity or zero that from_chars does not give on overflow.
 */
#include "Classes/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

std::string DecimalText(std::int64_t value)
{
    // 32 bytes holds any int64 in decimal (at most 20 characters with the sign), so to_chars
    // cannot fail here.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string HexText(std::uint32_t value, int minDigits)
{
    char buffer[16];
    // With base 16, to_chars writes lower-case digits, hence the upper-casing loop below.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    std::string digits(buffer, result.ptr);
    for (char& c : digits)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return digits;
}

std::string FixedText(double value, int decimals)
{
    // A finite double has at most 309 integer digits in fixed notation. When the digits plus the
    // requested decimals do not fit in 400 bytes, to_chars reports an error and "0" is returned.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

std::string FixedFloatDigits(float value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

std::string PadRight(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::string PadLeft(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

namespace {
bool IsCSpace(char c)
{
    // These are the characters std::isspace accepts in the C locale, tested by hand so the user's
    // locale cannot add others.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    return text.substr(i);
}

// Sign and digits in the given base; the magnitude saturates instead of overflowing.
bool ScanInteger(std::string_view text, int base, bool allowHexPrefix, bool* negative, std::uint64_t* magnitude)
{
    text = SkipSpace(text);
    *negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        *negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The prefix is skipped only when a hex digit follows, so "0x" or "0xg" reads as the single
    // digit 0.
    if (allowHexPrefix && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')
        && std::isxdigit(static_cast<unsigned char>(text[2])))
        text.remove_prefix(2);
    std::uint64_t value = 0;
    // from_chars accepts no sign and no prefix, which is why both are taken off above. A second
    // sign, as in "--5", finds no digits and gives false.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (result.ec == std::errc::invalid_argument)
        return false;
    // On overflow the magnitude is kept at its largest, so the callers saturate or wrap from it.
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<std::uint64_t>::max();
    *magnitude = value;
    return true;
}

std::int32_t Wrap32(bool negative, std::uint64_t magnitude)
{
    // This keeps the low 32 bits and negates in unsigned arithmetic. "-1" gives 0xFFFFFFFF, read
    // as -1; "4294967295" and any saturated magnitude also give -1.
    std::uint32_t low = static_cast<std::uint32_t>(magnitude);
    if (negative)
        low = 0u - low;
    return static_cast<std::int32_t>(low);
}
}  // namespace

bool ScanDecimal(std::string_view text, std::int32_t* out)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ScanInteger(text, 10, false, &negative, &magnitude))
        return false;
    // 2^31 is the magnitude of INT32_MIN. "-2147483648" gives INT32_MIN, and "2147483648" or more
    // clamps to INT32_MAX.
    constexpr std::uint64_t limit = 2147483648ull;
    if (negative)
        *out = magnitude >= limit ? std::numeric_limits<std::int32_t>::min() : -static_cast<std::int32_t>(magnitude);
    else
        *out = magnitude >= limit ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(magnitude);
    return true;
}

bool ScanUnsigned(std::string_view text, std::int32_t* out)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ScanInteger(text, 10, false, &negative, &magnitude))
        return false;
    *out = Wrap32(negative, magnitude);
    return true;
}

bool ScanHex(std::string_view text, std::int32_t* out)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ScanInteger(text, 16, true, &negative, &magnitude))
        return false;
    *out = Wrap32(negative, magnitude);
    return true;
}

bool ScanDouble(std::string_view text, double* out)
{
    text = SkipSpace(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts '-' but not '+'. The value is
    // negated at the end.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double value = 0.0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the C library gives an infinity or zero.
        std::string_view digits(text.data(), static_cast<std::size_t>(result.ptr - text.data()));
        // A '-' after the exponent mark means underflow ("1e-400" gives 0); otherwise the value
        // overflowed ("1e400" gives infinity).
        bool tiny = digits.find_first_of("eE") != std::string_view::npos
            && digits.find('-', digits.find_first_of("eE")) != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    *out = negative ? -value : value;
    return true;
}

float NarrowToFloat(double value)
{
    // Only finite values beyond ±FLT_MAX are mapped by hand, since casting such a double to float
    // is undefined. Infinities and NaN convert directly.
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isfinite(value) && (value > largest || value < -largest))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
