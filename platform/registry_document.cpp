/*
 * Turns registry text in the .reg export format into a RegistryDocument and writes one back.
 * ParseRegistry skips a UTF-8 byte order mark and hands the text to ReadRegistryLines. That
 * function trims each line, tracks whether a valid section is open, joins a hex value's
 * continuation lines, and passes every section and value to callbacks. DocumentBuilder then merges
 * repeated sections and values by their folded names. SerializeRegistry writes the header, then
 * each section with its values in stored order, giving each value a form that reads back to the
 * same type and data. The key path helpers here are shared with the lazy tree reader, so both
 * readers split and compare names alike.
 */
#include "platform/registry_document.h"

#include "platform/registry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace {

// Written as the first line of every serialized text; the parser skips it like any other line that
// starts with neither '[', '"' nor '@'.
constexpr std::string_view FileHeader = "Windows Registry Editor Version 5.00";
// SectionLinePath and CanonicalHiveName accept only these two names as the first component of a
// path.
constexpr std::string_view Hives[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};
// Same number as REG_BINARY in registry.h; "hex:" with no type in parentheses reads as this type.
constexpr DWORD RegBinary = 3;

// Only ASCII capitals are folded, so bytes of any other encoding compare exactly as written.
char FoldRegistryChar(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view s)
{
    // CR counts as a blank, so a file with CRLF line ends reads like one with LF line ends.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && SameRegistryName(s.substr(0, prefix.size()), prefix);
}

// Reads a quoted string with \\ and \" escapes starting at s[pos] == '"'; pos ends after the
// closing quote. An unknown escape keeps both characters.
std::optional<std::string> ReadQuoted(std::string_view s, std::size_t& pos)
{
    if (pos >= s.size() || s[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < s.size()) {
            const char next = s[++pos];
            if (next != '\\' && next != '"')
                out += '\\';
            out += next;
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

// Plain hex digits with no prefix or sign, between one and maxDigits of them; any character left
// over fails. With at most eight digits the value fits in 32 bits.
std::optional<unsigned> ParseHex(std::string_view digits, std::size_t maxDigits)
{
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Comma-separated bytes of one or two hex digits, with blanks allowed around each. Example: "41,
// 0a,ff" gives 0x41, 0x0A, 0xFF. An empty list gives no bytes, while a trailing comma or an empty
// item fails the whole list.
std::optional<std::string> ParseHexBytes(std::string_view list)
{
    std::string bytes;
    list = Trim(list);
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const auto byte = ParseHex(Trim(list.substr(0, comma)), 2);
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos)
            break;
        list = Trim(list.substr(comma + 1));
        if (list.empty())
            return std::nullopt;
    }
    return bytes;
}

bool IsHexData(std::string_view data)
{
    return StartsWithNoCase(data, "hex:") || StartsWithNoCase(data, "hex(");
}

// The data part of a value line: a quoted string, dword:xxxxxxxx, hex:..., hex(n):...,
// or anything else kept verbatim. Nothing when the data is malformed.
std::optional<RegistryValue> ParseData(std::string_view data)
{
    RegistryValue value;
    if (!data.empty() && data.front() == '"') {
        std::size_t pos = 0;
        auto text = ReadQuoted(data, pos);
        // Anything other than blanks after the closing quote makes the line malformed; the extra
        // text is not silently dropped.
        if (!text || !Trim(data.substr(pos)).empty())
            return std::nullopt;
        value.type = REG_SZ;
        value.data = std::move(*text);
        return value;
    }
    if (StartsWithNoCase(data, "dword:")) {
        const auto number = ParseHex(Trim(data.substr(6)), 8);
        if (!number)
            return std::nullopt;
        value.type = REG_DWORD;
        // The number is stored little-endian: dword:00000102 gives the bytes 02 01 00 00.
        for (int i = 0; i < 4; ++i)
            value.data += static_cast<char>((*number >> (8 * i)) & 0xFF);
        return value;
    }
    if (IsHexData(data)) {
        const std::size_t colon = data.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        // A colon at 3 means the data starts with exactly "hex:". Otherwise it is hex(n):, and n
        // lies between the '(' at 3 and the ')' just before the colon. Example: "hex(7):41,00" has
        // its colon at 6, so substr(4, 1) reads "7" and the type is 7. An empty "hex():" fails in
        // ParseHex.
        if (colon == 3) {
            value.type = RegBinary;
        } else {
            if (data[colon - 1] != ')')
                return std::nullopt;
            const auto type = ParseHex(data.substr(4, colon - 5), 8);
            if (!type)
                return std::nullopt;
            value.type = *type;
        }
        auto bytes = ParseHexBytes(data.substr(colon + 1));
        if (!bytes)
            return std::nullopt;
        value.data = std::move(*bytes);
        return value;
    }
    // An empty right-hand side or a lone '-' gives no value, so such a line is skipped rather than
    // kept verbatim.
    if (data.empty() || data == "-")
        return std::nullopt;
    value.type = REG_NONE;
    value.verbatim = std::string(data);
    return value;
}

// The value's name and where its data starts (after the '='); nothing when the line is no value.
std::optional<std::pair<std::string, std::size_t>> ParseValueName(std::string_view line)
{
    std::string name;
    std::size_t pos = 0;
    // Callers pass a trimmed, non-empty line that starts with '"' or '@'; '@' names the default
    // value and leaves the name empty.
    if (line.front() == '@') {
        pos = 1;
    } else {
        auto quoted = ReadQuoted(line, pos);
        if (!quoted)
            return std::nullopt;
        name = std::move(*quoted);
    }
    // Blanks are allowed before '=', so "a" = "b" reads like "a"="b"; the blanks after it are
    // trimmed by the caller.
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return std::nullopt;
    return std::make_pair(std::move(name), pos + 1);
}

std::optional<RegistryValue> ParseValueLine(std::string_view line)
{
    auto name = ParseValueName(line);
    if (!name)
        return std::nullopt;
    auto value = ParseData(Trim(line.substr(name->second)));
    if (value)
        value->name = std::move(name->first);
    return value;
}

// The document being parsed, with its sections and their values found by folded name, so
// that merging a repeated section or value costs the same however large the file is.
class DocumentBuilder {
public:
    // The section of that path, made at the end when the path is new.
    std::size_t Section(const std::string& path)
    {
        // Callers pass a canonical path, so sections that differ only in letter case share one
        // entry, and the path first seen is the one kept.
        const auto [entry, added] = sectionIndex_.try_emplace(FoldRegistryName(path), document_.sections.size());
        if (added) {
            document_.sections.push_back(RegistrySection{path, {}});
            // valueIndex_ grows together with the sections, so a section's index is also the index
            // of its value map.
            valueIndex_.emplace_back();
        }
        return entry->second;
    }

    // A value named before in the section is replaced where it stands.
    void AddValue(std::size_t section, RegistryValue value)
    {
        auto& values = document_.sections[section].values;
        const auto [entry, added] = valueIndex_[section].try_emplace(FoldRegistryName(value.name), values.size());
        if (added)
            values.push_back(std::move(value));
        else
            values[entry->second] = std::move(value);
    }

    // Moves the document out, so this is called once, after every line has been read.
    RegistryDocument Take() { return std::move(document_); }

private:
    RegistryDocument document_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;
    std::vector<std::unordered_map<std::string, std::size_t>> valueIndex_;
};

// Splits on '\n' only: a trailing newline adds no empty last line, and a CR left at a line's end
// is removed later by Trim.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Escapes only backslash and quote, the two escapes ReadQuoted undoes, so any text without a line
// end reads back exactly as written.
std::string EscapeQuoted(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Writes lowercase two-digit bytes joined by commas with no continuation lines, so even a long
// value stays on one line.
std::string HexList(std::string_view bytes)
{
    std::string out;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Four bytes hold the two digits and the terminating zero.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i)
            out += ',';
        out += digits;
    }
    return out;
}

// The checks run in this order: verbatim text, quoted text, dword, plain hex, then typed hex.
// Typed hex catches every other type and any REG_DWORD whose data is not 4 bytes. Example: type 7
// with bytes 41 00 gives hex(7):41,00, which ParseData reads back as type 7 with the same bytes.
std::string SerializeData(const RegistryValue& value)
{
    if (!value.verbatim.empty())
        return value.verbatim;
    char buffer[32];
    // A text with a line end (possible in hex form) stays in hex form: quoted, it would spill
    // onto the next lines and be read back as other keys and values.
    if (value.type == REG_SZ && value.data.find_first_of("\r\n") == std::string::npos)
        return EscapeQuoted(value.data);
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        for (int i = 0; i < 4; ++i)
            number |= DWORD(static_cast<unsigned char>(value.data[i])) << (8 * i);
        // %08x always writes eight digits, the most ParseHex accepts after "dword:".
        std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
        return buffer;
    }
    if (value.type == RegBinary)
        return "hex:" + HexList(value.data);
    // 32 bytes hold the longest possible prefix, hex(ffffffff):.
    std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
    return buffer + HexList(value.data);
}

}  // namespace

bool SameRegistryName(std::string_view a, std::string_view b)
{
    // Names are most often spelled alike: the plain comparison first.
    return a == b || std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
               return FoldRegistryChar(x) == FoldRegistryChar(y);
           });
}

std::string FoldRegistryName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldRegistryChar(c);
    return folded;
}

std::vector<std::string> SplitKeyPath(std::string_view path)
{
    std::vector<std::string> components;
    std::string_view component;
    while (TakeKeyComponent(path, component))
        components.emplace_back(component);
    return components;
}

std::string JoinKeyPath(const std::vector<std::string>& components)
{
    std::string path;
    for (const auto& component : components) {
        if (!path.empty())
            path += '\\';
        path += component;
    }
    return path;
}

// Example: "hkey_current_user\\Software\" becomes "HKEY_CURRENT_USER\Software". A first component
// that is not a hive is kept as written.
std::string CanonicalKeyPath(std::string_view path)
{
    std::vector<std::string> components = SplitKeyPath(path);
    if (!components.empty()) {
        std::string hive = CanonicalHiveName(components.front());
        if (!hive.empty())
            components.front() = std::move(hive);
    }
    return JoinKeyPath(components);
}

std::string CanonicalHiveName(std::string_view name)
{
    for (std::string_view hive : Hives)
        if (SameRegistryName(hive, name))
            return std::string(hive);
    return {};
}

std::string_view TrimRegistryLine(std::string_view line)
{
    return Trim(line);
}

bool StartsSection(std::string_view trimmedLine)
{
    return !trimmedLine.empty() && trimmedLine.front() == '[';
}

bool MayContinue(std::string_view trimmedLine)
{
    return !trimmedLine.empty() && trimmedLine.back() == '\\';
}

// The returned view points into trimmedLine, so it lives only as long as that text does.
std::optional<std::string_view> SectionLinePath(std::string_view trimmedLine)
{
    if (!StartsSection(trimmedLine) || trimmedLine.size() < 2 || trimmedLine.back() != ']')
        return std::nullopt;
    const std::string_view inner = trimmedLine.substr(1, trimmedLine.size() - 2);
    std::string_view rest = inner;
    std::string_view hive;
    // Only the first component must be a hive. The rest is not checked, so "[HKEY_CURRENT_USER]"
    // on its own names the hive itself.
    if (!TakeKeyComponent(rest, hive) || std::none_of(std::begin(Hives), std::end(Hives), [&](std::string_view name) {
            return SameRegistryName(hive, name);
        }))
        return std::nullopt;
    return inner;
}

void ReadRegistryLines(std::string_view text, bool withinSection,
                       const std::function<void(std::optional<std::string_view> path)>& section,
                       const std::function<void(RegistryValue value)>& value)
{
    const auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = Trim(lines[i]);
        // Lines that start with ';' are comments.
        if (line.empty() || line.front() == ';')
            continue;
        if (StartsSection(line)) {
            const std::optional<std::string_view> path = SectionLinePath(line);
            // A malformed section line ends the open section, so the values after it are dropped
            // until the next valid section line.
            withinSection = path.has_value();
            section(path);
            continue;
        }
        // A line that starts with anything else, such as the header, is ignored.
        if (line.front() != '"' && line.front() != '@')
            continue;
        std::string joined(line);
        const auto name = ParseValueName(joined);
        // Only a value whose data begins with hex: or hex( can continue; a string or dword ending
        // in a backslash stands alone. The hex check is made once, on the first line.
        const bool hex = name && IsHexData(Trim(std::string_view(joined).substr(name->second)));
        while (hex && joined.back() == '\\' && i + 1 < lines.size()) {
            joined.pop_back();
            joined += Trim(lines[++i]);
        }
        if (!withinSection)
            continue;
        if (auto parsed = ParseValueLine(joined))
            value(std::move(*parsed));
    }
}

RegistryDocument ParseRegistry(std::string_view text)
{
    // A UTF-8 byte order mark before the header is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    DocumentBuilder document;
    constexpr std::size_t NoSection = static_cast<std::size_t>(-1);
    std::size_t current = NoSection;
    ReadRegistryLines(
        text, false,
        [&](std::optional<std::string_view> path) {
            current = path ? document.Section(CanonicalKeyPath(*path)) : NoSection;
        },
        [&](RegistryValue value) { document.AddValue(current, std::move(value)); });
    return document.Take();
}

std::string SerializeRegistry(const RegistryDocument& document)
{
    std::string text(FileHeader);
    text += '\n';
    for (const auto& section : document.sections) {
        // Sections are separated by a blank line, and paths are written unescaped.
        text += "\n[" + section.path + "]\n";
        for (const auto& value : section.values) {
            // The default value is written as @, and every other name is quoted with escapes.
            text += value.name.empty() ? std::string("@") : EscapeQuoted(value.name);
            text += '=' + SerializeData(value) + '\n';
        }
    }
    return text;
}
