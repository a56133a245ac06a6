#pragma once
// Numbers as file text, always with "." and never touched by the user's locale.
#include <cstdint>
#include <string>
#include <string_view>

std::string DecimalText(std::int64_t value);
// Upper-case hexadecimal digits without prefix; minDigits pads with zeros.
std::string HexText(std::uint32_t value, int minDigits = 0);
// Fixed notation with the given number of decimals, rounded as printf's "%.Nf".
std::string FixedText(double value, int decimals);
// The shortest fixed notation that reads back as the same float ("1000000000", "2.048").
std::string FixedFloatDigits(float value);
// Blanks after (left-aligned) or before (right-aligned) the text up to width characters.
std::string PadRight(std::string text, std::size_t width);
std::string PadLeft(std::string text, std::size_t width);

// Parsers in the manner of the C library's formatted input ("%d", "%X", "%u", "%lf"):
// leading white space is skipped, the longest valid prefix is read, the rest ignored.
// False when no digits were found.
bool ScanDecimal(std::string_view text, std::int32_t* out);
bool ScanUnsigned(std::string_view text, std::int32_t* out);
bool ScanHex(std::string_view text, std::int32_t* out);
bool ScanDouble(std::string_view text, double* out);

// A double narrowed to float; values beyond the float range become infinities.
float NarrowToFloat(double value);
