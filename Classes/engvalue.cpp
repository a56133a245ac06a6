/*
 * Turns frequencies, times and sample counts into text with an SI prefix, and reads typed values
 * with their units back. Output goes through FindDecade to pick a prefix, then through
 * FormatWithPicture, which reads a "0#." picture with ReadPicture and takes already rounded
 * decimal digits from RoundedDigits. Input goes through CopyMapped twice: MapNumberChar filters
 * the leading number, then MapUnitChar upper-cases the unit word after it, both over the UTF-8
 * helpers DecodeUtf8 and EncodeUtf8. FindUnitWord then looks the word up in the unit and prefix
 * tables. All shared data is constant tables, so calls need no order.
 */
#include "Classes/engvalue.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Decimal exponents of the prefixes from nano to giga; index 3 is the unprefixed unit, and the
// same index picks the text in PrefixTexts.
constexpr std::array<int, 7> PrefixExponents = {-9, -6, -3, 0, 3, 6, 9};
// Row 0 is English and row 1 Russian. Each text carries the blank that separates it from the
// number, so the unprefixed entry is a lone blank.
constexpr std::array<std::array<const char*, 7>, 2> PrefixTexts = {{
    {" n", " u", " m", " ", " k", " M", " G"},
    {" н", " мк", " м", " ", " к", " М", " Г"},
}};
// The Russian time unit is the Latin letter c.
constexpr std::array<std::array<const char*, 2>, 2> UnitTexts = {{{"Hz", "s"}, {"Гц", "c"}}};
constexpr char DefaultPicture[] = "###0.0###";

// A word as MapUnitChar leaves it (upper case), the factor that brings a value in it to hertz or
// seconds, and the kind it belongs to.
struct UnitWord {
    std::string_view word;
    double factor;
    int kind;
};

// Tested in this order.
constexpr std::array<UnitWord, 16> UnitWords = {{
    {"KHZ", 1e3, EngFrequency},
    {"КГЦ", 1e3, EngFrequency},
    {"MHZ", 1e6, EngFrequency},
    {"МГЦ", 1e6, EngFrequency},
    {"GHZ", 1e9, EngFrequency},
    {"ГГЦ", 1e9, EngFrequency},
    {"MS", 1e-3, EngTime},
    {"МС", 1e-3, EngTime},
    {"US", 1e-6, EngTime},
    {"МКС", 1e-6, EngTime},
    {"NS", 1e-9, EngTime},
    {"НС", 1e-9, EngTime},
    {"HZ", 1.0, EngFrequency},
    {"ГЦ", 1.0, EngFrequency},
    {"S", 1.0, EngTime},
    {"С", 1.0, EngTime},
}};

// A prefix typed without its unit stands for the wanted kind's unit; "M" is mega for a
// frequency and milli for a time.
constexpr std::array<UnitWord, 6> FrequencyPrefixes = {{
    {"K", 1e3, EngFrequency},
    {"К", 1e3, EngFrequency},
    {"M", 1e6, EngFrequency},
    {"М", 1e6, EngFrequency},
    {"G", 1e9, EngFrequency},
    {"Г", 1e9, EngFrequency},
}};
constexpr std::array<UnitWord, 6> TimePrefixes = {{
    {"M", 1e-3, EngTime},
    {"М", 1e-3, EngTime},
    {"U", 1e-6, EngTime},
    {"МК", 1e-6, EngTime},
    {"N", 1e-9, EngTime},
    {"Н", 1e-9, EngTime},
}};

// Filters return this for a character they refuse; CopyMapped ends there.
constexpr char32_t Stop = U'\0';
constexpr char32_t Replacement = U'\uFFFD';

// Decodes the code point at in[pos]; a malformed byte counts as one replacement character.
char32_t DecodeUtf8(std::string_view in, std::size_t pos, std::size_t* length)
{
    const auto lead = static_cast<unsigned char>(in[pos]);
    *length = 1;
    if (lead < 0x80)
        return lead;
    std::size_t extra = 0;
    char32_t c = 0;
    // Leads 0xC0, 0xC1 and 0xF5 and up never start a sequence and fall to the replacement. Each
    // accepted lead keeps only its payload bits.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return Replacement;
    }
    // A sequence cut off by the end of the text is one replacement. Length stays 1, so the caller
    // resumes at the next byte.
    if (pos + extra >= in.size())
        return Replacement;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(in[pos + k]);
        // A byte that is not of the form 10xxxxxx ends the sequence early, and again only the lead
        // byte is consumed.
        if ((next & 0xC0) != 0x80)
            return Replacement;
        c = (c << 6) | (next & 0x3F);
    }
    *length = extra + 1;
    return c;
}

// Writes c as one to four UTF-8 bytes chosen by its range. The U+0000 that the filters return
// becomes a single zero byte, which ReadEngValue later finds.
std::string EncodeUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The Cyrillic letters of the Windows Cyrillic code page.
bool IsCp1251Cyrillic(char32_t c)
{
    return (c >= 0x0401 && c <= 0x045F && c != 0x040D && c != 0x0450 && c != 0x045D) || c == 0x0490 || c == 0x0491;
}

// а..я move down by 0x20 to А..Я, ѐ..џ by 0x50 to Ѐ..Џ, and ґ to Ґ. Anything else, capitals
// included, is returned as it is.
char32_t UpperCyrillic(char32_t c)
{
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    if (c == 0x0491)
        return 0x0490;
    return c;
}

// A number as the number filter leaves it; "1.5e" reads as 1.5. Out of range reads as 0.
double ReadNumber(std::string_view number)
{
    // from_chars takes no leading plus, so one sign is stripped here. Only the magnitude is used;
    // the caller keeps the sign separately.
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        number.remove_prefix(1);
    // A second sign, as in "+-3", is no number and reads as 0.
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        return 0.0;
    double value = 0.0;
    // from_chars stops at the first character it cannot use, so a trailing "e" or a second point
    // is ignored. An error, from no digits or a value out of range, gives 0.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    return error == std::errc() ? value : 0.0;
}

// A number format read from a picture: the literal text around the placeholders and the digit
// counts they ask for.
struct Picture {
    std::string_view prefix;
    std::string_view suffix;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
};

// Worked for "###0.0###": prefix and suffix are empty. The integer part "###0" gives
// minIntegerDigits 1, the digits from the first 0 on. The fraction "0###" gives maxFractionDigits
// 4 and minFractionDigits 1, up to the last 0. A second "." in the run ends the fraction.
Picture ReadPicture(std::string_view text)
{
    const auto isPlaceholder = [](char c) { return c == '0' || c == '#' || c == '.'; };
    Picture picture;
    std::size_t first = 0;
    while (first < text.size() && !isPlaceholder(text[first]))
        ++first;
    std::size_t last = first;
    while (last < text.size() && isPlaceholder(text[last]))
        ++last;
    picture.prefix = text.substr(0, first);
    picture.suffix = text.substr(last);
    const std::string_view body = text.substr(first, last - first);
    const std::size_t point = body.find('.');
    const std::string_view integer = body.substr(0, point);
    const std::size_t firstZero = integer.find('0');
    if (firstZero != std::string_view::npos)
        picture.minIntegerDigits = static_cast<int>(integer.size() - firstZero);
    if (point != std::string_view::npos) {
        const std::string_view fraction = body.substr(point + 1);
        for (std::size_t k = 0; k < fraction.size(); ++k) {
            if (fraction[k] == '.')
                break;
            ++picture.maxFractionDigits;
            if (fraction[k] == '0')
                picture.minFractionDigits = static_cast<int>(k) + 1;
        }
    }
    return picture;
}

// |value| as decimal digits with the decimal point after *pointPos of them, rounded half away
// from zero to fractionDigits places. Fifteen significant digits are taken first, so that
// binary noise (2.675 held as 2.67499...) does not decide the rounding.
std::string RoundedDigits(double value, int fractionDigits, int* pointPos)
{
    char buffer[40];
    // Scientific form with precision 14 gives one digit before the point and fourteen after, for
    // example "2.67500000000000e+00".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    (void)error;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars reads no plus sign, so it is skipped; a minus exponent is read as it stands.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // The leading "0" takes the carry of a round-up such as 9.99 to 10.0, so the string never has
    // to grow. It is also why the point falls after exponent + 2 digits.
    std::string digits = "0";
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    *pointPos = exponent + 2;
    const long keep = static_cast<long>(*pointPos) + fractionDigits;
    // The rounding place lies before every digit. For 0.0004 with no fraction places, pointPos is
    // -2 and keep is -2, so the result is zero.
    if (keep < 0)
        return "0";
    if (keep < static_cast<long>(digits.size())) {
        // Only the first dropped digit decides, and the sign was removed before, which gives half
        // away from zero. Traced: 2.675 to 2 places gives "0267500…", pointPos 2 and keep 4; the
        // dropped '5' rounds up to "0268", read as 2.68.
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        // The carry turns trailing 9s into 0s until a digit can take it. For 0.006 to 2 places,
        // pointPos is -1 and keep is 1, and "0" becomes "1", read as 0.01.
        for (long k = keep - 1; roundUp && k >= 0; --k) {
            if (digits[static_cast<std::size_t>(k)] == '9') {
                digits[static_cast<std::size_t>(k)] = '0';
            } else {
                ++digits[static_cast<std::size_t>(k)];
                break;
            }
        }
    }
    return digits;
}

// Positions before the first digit or past the last read as 0. They supply the zeros between the
// point and a small value's first digit, and those after a large value's fifteen digits.
char DigitAt(const std::string& digits, long index)
{
    return index >= 0 && index < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
}

}  // namespace

int FindDecade(double* factor, double* inverseFactor, double value)
{
    double x = std::fabs(value);
    // Values within 0.01 % of a power of ten count as that power.
    const double tolerance = x * 0.0001;
    double p = 1.0;
    double q = 1.0;
    int d = 0;
    if (x == 0.0) {
        p = q = 0.0;
    } else if (x > 1.0) {
        // Above 1 the value is first scaled down by ten, so p climbs to the power just below it.
        // For 1500, x becomes 150 and p passes 1, 10 and 100, stopping at 1000 with d 3. For 1000,
        // p stops at 100 with d 2.
        x *= 0.1;
        while (x - p > tolerance) {
            ++d;
            p *= 10.0;
            q *= 0.1;
        }
    } else {
        // Up to 1, p falls until it is no longer above |value|. For 0.02, p goes to 0.1 and then
        // 0.01, giving d -2; 1 itself gives d 0.
        while (p - x > tolerance) {
            --d;
            p *= 0.1;
            q *= 10.0;
        }
    }
    if (factor != nullptr)
        *factor = p;
    if (inverseFactor != nullptr)
        *inverseFactor = q;
    return d;
}

std::string FormatWithPicture(double value, std::string_view pictureText)
{
    const Picture picture = ReadPicture(pictureText);
    std::string out(picture.prefix);
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
        return out.append(picture.suffix);
    }
    int pointPos = 0;
    const std::string digits = RoundedDigits(value, picture.maxFractionDigits, &pointPos);

    std::string integer;
    for (long k = 0; k < pointPos; ++k)
        integer += DigitAt(digits, k);
    const std::size_t significant = integer.find_first_not_of('0');
    // Leading zeros go, the rounding's guard 0 among them. Zeros are then put back up to
    // minIntegerDigits, so "###0" writes 0.4 as "0".
    integer.erase(0, significant == std::string::npos ? integer.size() : significant);
    if (static_cast<int>(integer.size()) < picture.minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(picture.minIntegerDigits) - integer.size(), '0');

    std::string fraction;
    for (int k = 0; k < picture.maxFractionDigits; ++k)
        fraction += DigitAt(digits, static_cast<long>(pointPos) + k);
    // Trailing zeros past the required places go: 1.5 with "###0.0###" first reads "5000" as its
    // fraction and ends as "1.5".
    while (static_cast<int>(fraction.size()) > picture.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    // With no required digits at all, as for 0 with "#.#", a lone 0 is written.
    if (integer.empty() && fraction.empty())
        integer.push_back('0');
    // The sign follows the rounded digits, so -0.0004 with "###0" gives "0" rather than "-0".
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !isZero)
        out += '-';
    out += integer;
    if (!fraction.empty())
        out.append(".").append(fraction);
    return out.append(picture.suffix);
}

void FormatEngValue(int kind, int language, const char* picture, std::string* out, double value)
{
    if (out == nullptr)
        return;
    double inverse = 0.0;
    // m is the value scaled into the first unit of its decade; 1500 (d 3) gives 1.5.
    const int d = FindDecade(nullptr, &inverse, value);
    double m = value * inverse;

    const bool frequency = kind == EngFrequency;
    // Frequency searches indices 3 to 6 (Hz to GHz) and time 0 to 3 (ns to s). The index starts
    // one above the lowest and climbs while that prefix's exponent is not above d. The decrement
    // then leaves the largest prefix that fits, or the lowest when none does.
    int index = frequency ? 4 : 1;
    const int limit = frequency ? 6 : 3;
    // The step moves m from the decade's unit to the chosen prefix's unit: times ten when d lies
    // above the prefix, a tenth when d lies below the lowest prefix (d < 0 for Hz, d < -9 for ns).
    const double step = (frequency ? d < 0 : d < -9) ? 0.1 : 10.0;
    while (index <= limit && PrefixExponents[static_cast<std::size_t>(index)] <= d)
        ++index;
    --index;
    // Traced: 250 Hz has d 2 and m 2.5, no prefix from k up fits, so index 3 (Hz) and two steps of
    // ten give 250. 0.02 s has d -2 and m 2, giving index 2 (ms) and one step to 20 ms. Zero has m
    // 0 and prints as "0.0 Hz" or "0.0 s".
    for (int k = std::abs(PrefixExponents[static_cast<std::size_t>(index)] - d); k > 0; --k)
        m *= step;

    const std::size_t lang = language == EngRussian ? 1 : 0;
    *out = FormatWithPicture(m, picture != nullptr ? picture : DefaultPicture);
    out->append(PrefixTexts[lang][static_cast<std::size_t>(index)]);
    out->append(UnitTexts[lang][frequency ? 0 : 1]);
}

std::string FormatEngCount(int language, double count)
{
    constexpr std::size_t unprefixed = 3;
    std::size_t index = unprefixed;
    double m = count;
    // Divides by 1000 for each prefix step up to giga, the last index. Larger counts therefore
    // show more than three integer digits before " G".
    while (index + 1 < PrefixExponents.size() && std::fabs(m) >= 1000.0) {
        m /= 1000.0;
        ++index;
    }
    // Below 1000 the count is rounded to a whole number with no prefix and no trailing blank.
    if (index == unprefixed)
        return FormatWithPicture(m, "###0");
    const double magnitude = std::fabs(m);
    // The places shrink as the integer part grows, so four significant digits remain: 262144
    // becomes 262.144 and then "262.1 k".
    const char* picture = magnitude >= 100.0 ? "###0.#" : magnitude >= 10.0 ? "###0.##" : "###0.###";
    return FormatWithPicture(m, picture) + PrefixTexts[language == EngRussian ? 1 : 0][index];
}

char32_t MapNumberChar(char32_t c)
{
    // Signs and points pass anywhere, so "1-2" is copied whole; IsWholeNumber rejects it, while
    // ReadNumber reads 1.
    if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.')
        return c;
    if (c == U'e')
        return U'E';
    if (c == U'E')
        return U'e';
    // A decimal comma is read as a point.
    if (c == U',')
        return U'.';
    if (c == U'\u2212')  // minus sign
        return U'-';
    return Stop;
}

char32_t MapUnitChar(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - (U'a' - U'A');
    if (c >= U'A' && c <= U'Z')
        return c;
    // Cyrillic letters outside the Windows Cyrillic code page stop the unit, as other characters
    // do.
    if (IsCp1251Cyrillic(c))
        return UpperCyrillic(c);
    return Stop;
}

std::size_t CopyMapped(std::string* out, std::string_view in, CodePointMap map, char32_t stop)
{
    std::size_t pos = 0;
    // Only ASCII blanks and tabs are skipped, and only before the first character.
    while (pos < in.size() && (in[pos] == ' ' || in[pos] == '\t'))
        ++pos;
    while (pos < in.size()) {
        std::size_t length = 1;
        // A malformed byte decodes to U+FFFD, which both filters map to Stop.
        const char32_t mapped = map(DecodeUtf8(in, pos, &length));
        const std::string encoded = EncodeUtf8(mapped);
        // The limit is checked before appending, so out never exceeds MaxMappedBytes. pos then
        // points at the character left out, and stop itself is left out when it does not fit.
        if (out->size() + encoded.size() > MaxMappedBytes)
            break;
        out->append(encoded);
        // pos is not advanced past the stopping character, so the number pass returns the offset
        // where the unit text begins, blanks included.
        if (mapped == stop)
            break;
        pos += length;
    }
    return pos;
}

namespace {

// Whole unit words are tried before bare prefixes, so "MS" is milliseconds while "M" alone depends
// on wantedKind. The result points into a static table, or is null.
const UnitWord* FindUnitWord(const std::string& unit, int wantedKind)
{
    for (const UnitWord& word : UnitWords)
        if (unit == word.word)
            return &word;
    for (const UnitWord& word : wantedKind == EngFrequency ? FrequencyPrefixes : TimePrefixes)
        if (unit == word.word)
            return &word;
    return nullptr;
}

// A number as the number filter leaves it, read to its end (one sign allowed).
bool IsWholeNumber(std::string_view number)
{
    // Unlike ReadNumber, a range error or unread characters give false: "1.5e" stops before the e
    // and is not whole, and the empty text is no number.
    if (!number.empty() && (number.front() == '+' || number.front() == '-'))
        number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return !number.empty() && error == std::errc() && end == number.data() + number.size();
}

}  // namespace

EngValueReading ReadEngValue(std::string_view text, int wantedKind)
{
    EngValueReading reading;
    std::string mapped;
    // The number pass stops at the first refused character and appends U+0000 there, which the
    // substr below cuts off.
    const std::size_t unitStart = CopyMapped(&mapped, text, MapNumberChar, Stop);
    const std::string number = mapped.substr(0, mapped.find('\0'));
    reading.number = IsWholeNumber(number);
    reading.negative = !number.empty() && number.front() == '-';
    double value = std::fabs(ReadNumber(number));

    std::string unit;
    CopyMapped(&unit, text.substr(unitStart), MapUnitChar, Stop);
    int kind = wantedKind;
    // Traced for EngFrequency: "100k" gives number "100" and unit "K", found among the frequency
    // prefixes, so the value is 1e5 and unit is true. "2 ms" gives 2e-3 of kind EngTime, which the
    // reciprocal below turns into 500.
    if (const UnitWord* word = FindUnitWord(unit, wantedKind)) {
        value *= word->factor;
        kind = word->kind;
        reading.unit = true;
    } else {
        // rest is set only for a nonempty unit that matched nothing; a bare number sets neither
        // flag.
        reading.rest = !unit.empty();
    }
    // Zero stays zero instead of being divided into.
    if (kind != wantedKind && value != 0.0)
        value = 1.0 / value;
    reading.value = value;
    return reading;
}

double ParseEngValue(std::string_view text, int wantedKind, bool* ok)
{
    const EngValueReading reading = ReadEngValue(text, wantedKind);
    if (ok != nullptr)
        *ok = reading.unit;
    return reading.value;
}

void ClearFpuExceptions()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}
