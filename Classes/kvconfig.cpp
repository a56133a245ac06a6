/*
 * Reads and writes description files of "key = value" lines. Load reads a file once, and Normalise
 * rewrites it into text_ in the form the lookups rely on: each line ends in CR LF, with comments
 * removed, blanks collapsed and continued lines joined. FindKey and GetValueText search text_ line
 * by line, and the typed getters scan the value text they return. Writing goes through file_:
 * OpenForWrite(true) after Load has set the path, then the Write methods, each encoded to CP1251
 * in Put, then OpenForWrite(false) to put the file in place.
 */
#include "Classes/kvconfig.h"

#include "Classes/file_bytes.h"
#include "Classes/number_text.h"
#include "platform/codepage.h"

namespace {
// Each entry written ends with it, and FindKey and GetValueText expect lines in text_ to end with
// it.
const char* const LineEnd = "\r\n";

std::string HexValue(int value)
{
    // A negative value is written as its 32-bit unsigned pattern after "0x".
    return "0x" + HexText(static_cast<std::uint32_t>(value), 8);
}

std::string IntValue(int value, bool hex)
{
    return hex ? HexValue(value) : DecimalText(value);
}

bool IsGiven(const char* text)
{
    return text && *text;
}
}  // namespace

KvConfigWork_Class::~KvConfigWork_Class()
{
    Clear();
}

void KvConfigWork_Class::Clear()
{
    // Discarding drops a file still being written, so the old description stays as it was.
    file_.Discard();
    text_.clear();
    fileName_.clear();
}

bool KvConfigWork_Class::Load(const std::string& path)
{
    Clear();
    fileName_ = path;
    auto raw = ReadFileLimited(path, MaxFileSize);
    if (!raw)
        return false;
    Normalise(*raw);
    return true;
}

// Example: "  rate =  100 ; Hz" becomes "rate = 100 " and CR LF. Leading blanks are dropped, a
// blank run outside quotes shrinks to one, and the comment goes; a comment line becomes an empty
// line.
void KvConfigWork_Class::Normalise(const std::string& raw)
{
    std::string& out = text_;
    out.clear();
    out.reserve(raw.size());
    bool inQuotes = false;
    bool inComment = false;
    // content is true after a character that a following blank may be kept after. It lets the
    // first blank of a run through and drops the rest.
    bool content = false;
    auto endLine = [&] {
        out += LineEnd;
        inQuotes = inComment = content = false;
    };
    const std::size_t n = raw.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = raw[i];
        const bool crlfNext = i + 2 < n && raw[i + 1] == '\r' && raw[i + 2] == '\n';
        switch (c) {
        // Quotes toggle a quoted stretch where every blank is kept and ";" is plain text. Each
        // line starts outside quotes.
        case '"':
            if (inComment)
                break;
            out += c;
            inQuotes = !inQuotes;
            content = true;
            break;
        case ' ':
        case '\t':
            if (!inComment && (content || inQuotes))
                out += ' ';
            content = false;
            break;
        case '\r':
            // A CR is kept only as part of CR LF; a lone CR is dropped.
            if (i + 1 < n && raw[i + 1] == '\n') {
                ++i;
                endLine();
            }
            content = false;
            break;
        case '\n':
            // A line end without CR, as Linux editors write it.
            endLine();
            break;
        case ';':
            if (inQuotes)
                out += c;
            else
                inComment = true;
            break;
        case '\\':
            // A backslash before a line end joins the next line to this one with one blank. The
            // comment state carries over, so a continued comment goes on. This is how WriteArray's
            // multi-line arrays read back as one line.
            if (crlfNext || (i + 1 < n && raw[i + 1] == '\n')) {
                i += crlfNext ? 2 : 1;
                if (!inComment)
                    out += ' ';
            } else if (i + 1 < n) {
                if (!inComment) {
                    out += c;
                    out += raw[i + 1];
                    content = true;
                }
                ++i;
            } else if (!inComment) {
                out += c;
            }
            break;
        default:
            if (!inComment) {
                out += c;
                content = true;
            }
            break;
        }
    }
}

bool KvConfigWork_Class::OpenForWrite(bool create)
{
    // Without create, an open file is committed. With none open, the result is true unless file_
    // reports an earlier failure.
    if (!create)
        return file_.IsOpen() ? file_.Commit() : !file_.Failed();
    // Creating needs a path, and only Load sets one.
    return !fileName_.empty() && file_.Open(fileName_);
}

bool KvConfigWork_Class::Put(const std::string& utf8)
{
    if (!file_.IsOpen())
        return false;
    // Text goes to disk in CP1251. Once a write fails, this and every later write return false.
    const std::string bytes = Utf8ToCp1251(utf8);
    file_.Write(bytes.data(), bytes.size());
    return !file_.Failed();
}

bool KvConfigWork_Class::WriteComment(const char* text)
{
    if (!file_.IsOpen() || !text)
        return false;
    return Put(std::string(";") + text + LineEnd);
}

bool KvConfigWork_Class::WriteLine(const char* text)
{
    return Put(std::string(text ? text : "") + LineEnd);
}

std::string KvConfigWork_Class::EntryStart(const char* key, const char* comment) const
{
    std::string entry;
    if (IsGiven(comment))
        entry = std::string(";") + comment + LineEnd;
    // Gives, for example, ";sample rate" with CR LF, then "rate = "; the callers add the value and
    // a blank line.
    return entry + key + " = ";
}

bool KvConfigWork_Class::WriteString(const char* key, const char* value, const char* comment)
{
    if (!file_.IsOpen() || !key)
        return false;
    return Put(EntryStart(key, comment) + "\"" + (value ? value : "") + "\"" + LineEnd + LineEnd);
}

bool KvConfigWork_Class::WriteInt(const char* key, int value, const char* comment, bool hex)
{
    if (!file_.IsOpen() || !key)
        return false;
    return Put(EntryStart(key, comment) + IntValue(value, hex) + LineEnd + LineEnd);
}

bool KvConfigWork_Class::WriteFloat(const char* key, float value, const char* comment)
{
    if (!file_.IsOpen() || !key)
        return false;
    return Put(EntryStart(key, comment) + FixedText(value, 6) + LineEnd + LineEnd);
}

template <typename Format>
bool KvConfigWork_Class::WriteArray(const char* key, int count, const char* comment, Format format)
{
    if (!file_.IsOpen() || !key)
        return false;
    const int perLine = valuesPerLine_ > 0 ? valuesPerLine_ : DefaultValuesPerLine;
    // The indent is the width of "key = ", so continued lines line up under the first value.
    const std::string indent(std::string(key).size() + 3, ' ');
    std::string entry = EntryStart(key, comment);
    // Traced for five values at four per line: "k = a , b , c , d ,\" and CR LF, then four blanks
    // and "e ", then two line ends. Normalise joins this back into one line with commas between
    // all five.
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % perLine == 0)
            entry += ",\\" + std::string(LineEnd) + indent;
        entry += format(i);
        const bool lastOfLine = i + 1 == count || (i + 1) % perLine == 0;
        entry += lastOfLine ? " " : " , ";
    }
    return Put(entry + LineEnd + LineEnd);
}

bool KvConfigWork_Class::WriteIntArray(const char* key, const int* values, int count, const char* comment, bool hex)
{
    // A null array writes the key with no values.
    if (!values)
        count = 0;
    return WriteArray(key, count, comment, [&](int i) { return IntValue(values[i], hex); });
}

bool KvConfigWork_Class::WriteDoubleArray(const char* key, const double* values, int count, const char* comment)
{
    if (!values)
        count = 0;
    return WriteArray(key, count, comment, [&](int i) { return FixedText(values[i], 6); });
}

int KvConfigWork_Class::FindKey(const char* key) const
{
    if (!key || !*key)
        return -1;
    // text_ holds the file's bytes, so the key is converted to CP1251 before comparing.
    const std::string wanted = Utf8ToCp1251(key);
    std::size_t lineStart = 0;
    while (lineStart < text_.size()) {
        // The key must start a line and be followed by '=', a blank, a tab or CR, so "rate" does
        // not match "rate2". The first such line wins.
        if (text_.compare(lineStart, wanted.size(), wanted) == 0 && lineStart + wanted.size() < text_.size()) {
            const char after = text_[lineStart + wanted.size()];
            if (after == '=' || after == ' ' || after == '\t' || after == '\r')
                return static_cast<int>(lineStart);
        }
        // A last line without CR LF ends the search after it has been tested.
        std::size_t next = text_.find(LineEnd, lineStart);
        if (next == std::string::npos)
            break;
        lineStart = next + 2;
    }
    return -1;
}

bool KvConfigWork_Class::IsBlank() const
{
    return text_.find_first_not_of(" \r\n") == std::string::npos;
}

bool KvConfigWork_Class::GetValueText(const char* key, std::string* out) const
{
    const int line = FindKey(key);
    if (line < 0 || !out)
        return false;
    std::size_t p = static_cast<std::size_t>(line) + Utf8ToCp1251(key).size();
    while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '\n'))
        ++p;
    if (p >= text_.size() || text_[p] != '=')
        return false;
    ++p;
    // The value runs to the CR of its line. The one blank that Normalise may leave before a
    // removed comment stays at its end.
    std::size_t end = text_.find('\r', p);
    if (end == std::string::npos)
        end = text_.size();
    *out = Cp1251ToUtf8(std::string_view(text_).substr(p, end - p));
    return true;
}

bool KvConfigWork_Class::ParseInt(const char* text, int* out, bool hex, bool isSigned)
{
    if (!text || !out)
        return false;
    if (hex)
        return ScanHex(text, out);
    return isSigned ? ScanDecimal(text, out) : ScanUnsigned(text, out);
}

bool KvConfigWork_Class::GetInt(const char* key, int* out, int defaultValue, bool hex) const
{
    if (!out)
        return false;
    *out = defaultValue;
    std::string value;
    // False both for a missing key and for a value that does not scan.
    return GetValueText(key, &value) && ParseInt(value.c_str(), out, hex, true);
}

bool KvConfigWork_Class::GetFloat(const char* key, float* out, float defaultValue) const
{
    if (!out)
        return false;
    *out = defaultValue;
    std::string value;
    double number = 0;
    if (!GetValueText(key, &value) || !ScanDouble(value, &number))
        return false;
    *out = NarrowToFloat(number);
    return true;
}

template <typename T, typename Scan>
bool KvConfigWork_Class::GetArray(const char* key, T* out, int* count, Scan scan) const
{
    if (!count)
        return false;
    // A null out makes the capacity 0. The count then comes back 0, and the result tells only
    // whether the key exists.
    const int capacity = out ? *count : 0;
    *count = 0;
    std::string value;
    if (!GetValueText(key, &value))
        return false;
    std::size_t start = 0;
    // Pieces between commas are scanned in turn, and a piece that does not scan takes no slot.
    // With capacity 3, pieces "1", "x", "2", "3" store 1, 2, 3 when only "x" fails. Reading stops
    // once the capacity is full.
    while (*count < capacity && start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            comma = value.size();
        T number{};
        if (scan(std::string_view(value).substr(start, comma - start), &number))
            out[(*count)++] = number;
        start = comma + 1;
    }
    return true;
}

bool KvConfigWork_Class::GetIntArray(const char* key, int* out, int* count, bool hex) const
{
    return GetArray(key, out, count, [hex](std::string_view piece, int* number) {
        return hex ? ScanHex(piece, number) : ScanDecimal(piece, number);
    });
}

bool KvConfigWork_Class::GetDoubleArray(const char* key, double* out, int* count) const
{
    return GetArray(key, out, count, [](std::string_view piece, double* number) { return ScanDouble(piece, number); });
}
