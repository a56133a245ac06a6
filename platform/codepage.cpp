/*
 * Converts between UTF-8 and code page 1251 through a 256-entry table built once from iconv on
 * first use, plus a reverse map from code point to byte. Cp1251ToUtf8 looks each byte up and
 * encodes it with AppendUtf8; Utf8ToCp1251 decodes with DecodeUtf8 and looks each character up in
 * the reverse map.
 */
#include "platform/codepage.h"

#include <array>
#include <cstdint>
#include <iconv.h>
#include <unordered_map>

namespace {

// Sentinel above every Unicode code point, so it never matches a real character; it is kept out of
// the reverse map, so looking it up there always misses and yields '?'.
constexpr char32_t NoCharacter = 0xFFFFFFFF;

// The code point of each byte of code page 1251, taken from iconv once.
struct Cp1251Table {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, char> fromUnicode;

    Cp1251Table()
    {
        iconv_t cd = iconv_open("UTF-32LE", "CP1251");
        for (unsigned byte = 0; byte < 256; ++byte) {
            // Bytes below 0x80 are shared with ASCII and skip iconv; if two bytes gave one code
            // point, emplace would keep the first.
            toUnicode[byte] = byte < 0x80 ? byte : Convert(cd, static_cast<char>(byte));
            if (toUnicode[byte] != NoCharacter)
                fromUnicode.emplace(toUnicode[byte], static_cast<char>(byte));
        }
        // When iconv_open failed, Convert returned NoCharacter for every byte from 0x80, so only
        // ASCII converts.
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }

    static char32_t Convert(iconv_t cd, char byte)
    {
        if (cd == reinterpret_cast<iconv_t>(-1))
            return NoCharacter;
        // Resets the shift state so that each byte converts on its own.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {byte};
        unsigned char out[4];
        char* inPointer = in;
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1, outLeft = sizeof out;
        // A valid result is exactly one 4-byte UTF-32 unit, which leaves outLeft at 0.
        if (iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1) || outLeft != 0)
            return NoCharacter;
        return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
    }
};

const Cp1251Table& Table()
{
    // A function-local static is built on the first call, and the language makes that
    // initialisation thread-safe.
    static const Cp1251Table table;
    return table;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at s[pos] and advances pos; an invalid byte gives NoCharacter
// and advances by one, so that the next byte starts afresh.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // Lead byte 0xD0 starts a two-byte form with c = 0x10; a continuation byte 0xB0 adds its
        // low six bits, giving 0x430.
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return NoCharacter;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (pos + length > s.size()) {
        ++pos;
        return NoCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return NoCharacter;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values past the Unicode
    // range and UTF-16 surrogates.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return NoCharacter;
    }
    pos += length;
    return c;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    const auto& table = Table();
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (char byte : cp1251) {
        const char32_t c = table.toUnicode[static_cast<unsigned char>(byte)];
        AppendUtf8(out, c == NoCharacter ? U'?' : c);
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8)
{
    const auto& table = Table();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, pos);
        const auto found = table.fromUnicode.find(c);
        out += found == table.fromUnicode.end() ? '?' : found->second;
    }
    return out;
}
