#pragma once
// Frequencies and times as text with an SI prefix (1.5 kHz, 20 ms) in English or Russian,
// and typed values with a unit read back. Texts are UTF-8; numbers always use "." when
// written, whatever the user's locale.
#include <cstddef>
#include <string>
#include <string_view>

enum EngValueKind : int {
    EngFrequency = 1,  // Hz
    EngTime = 2,       // s; formatting treats every kind other than EngFrequency as time
};

enum EngValueLanguage : int {
    EngEnglish = 0,
    EngRussian = 1,  // any other value is English
};

// The decimal exponent d of value: 10^d < |value| <= 10^(d+1) above 1 (so 1000 gives 2),
// 10^d <= |value| < 10^(d+1) up to 1, within a relative tolerance of 0.0001.
// factor := 10^d and inverseFactor := 10^-d (both 0 for the value 0); either may be null.
int FindDecade(double* factor, double* inverseFactor, double value);

// out := value in the unit of its decade (Hz to GHz, ns to s), formatted with picture
// (null: "###0.0###"), then the prefix and the unit in the language, e.g. "1.5 kHz".
void FormatEngValue(int kind, int language, const char* picture, std::string* out, double value);

// A count (of samples) in engineering notation: four significant digits and an SI prefix in the
// language ("262.1 k", "134.2 M"); below 1000 the whole number.
std::string FormatEngCount(int language, double count);

// A number (leading blanks skipped, "," read as ".", sign dropped) followed by an optional
// unit word with SI prefix, English or Russian ("kHz", "кГц", "ms", "мкс"...), or a prefix
// alone, which stands for the wanted kind's unit ("100k" Hz, "5m" s). ok := whether a unit
// word matched. A unit of the other kind than wantedKind turns the value into its
// reciprocal (a period given where a frequency is wanted, or the reverse).
double ParseEngValue(std::string_view text, int wantedKind, bool* ok);

// What ParseEngValue made of a text, for callers that must tell a value from a text that
// only begins like one.
struct EngValueReading {
    double value = 0.0;     // what ParseEngValue returns
    bool number = false;    // a number stands first and was read whole ("1.5e" is not whole)
    bool negative = false;  // it carried a minus sign (which the value has dropped)
    bool unit = false;      // a unit word followed it
    bool rest = false;      // something that is no unit word followed it
};
EngValueReading ReadEngValue(std::string_view text, int wantedKind);

// A picture of "0" (required digit) and "#" (optional digit) placeholders around one ".",
// rounded half away from zero to the picture's last place; the decimal point is always ".".
// Characters before the first and after the last placeholder are copied as they stand.
std::string FormatWithPicture(double value, std::string_view picture);

// Maps one code point for CopyMapped.
using CodePointMap = char32_t (*)(char32_t);
// The filters of ParseEngValue: digits, signs, "." and the exponent letter for numbers;
// Latin and Cyrillic letters in upper case for units. Every other character maps to U+0000.
char32_t MapNumberChar(char32_t c);
char32_t MapUnitChar(char32_t c);

inline constexpr std::size_t MaxMappedBytes = 127;

// Skips blanks and tabs, then appends map(c) to out for each code point c of in, in UTF-8,
// until map(c) equals stop (stop is appended, copying ends at c) or out would exceed
// MaxMappedBytes. Returns the offset in `in` where copying stopped.
std::size_t CopyMapped(std::string* out, std::string_view in, CodePointMap map, char32_t stop);

// Clears the pending floating-point exception flags.
void ClearFpuExceptions();
