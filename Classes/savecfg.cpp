/*
 * Builds configuration lines in CP1251 and writes them through a PendingFile, which Close commits.
 * Key names and comments are program texts looked up by number: key n's name is
 * ProgramText(KeyNameText + n) and its comment is ProgramText(KeyCommentText + n). The typed
 * writers turn values into text and pass it to WriteEntry, which lays out key, value and ';'
 * comment in columns. The array writers build their own layouts.
 */
#include "Classes/savecfg.h"

#include "Classes/number_text.h"
#include "Classes/texttable.h"
#include "platform/codepage.h"

namespace {
// The value starts at column 25 when the key is padded, and the ';' starts at column 45 unless the
// text before it is longer. Padding counts bytes, which in CP1251 equals characters.
constexpr int KeyColumnWidth = 25;
constexpr int ValueColumnEnd = 45;
constexpr int HexValuesPerLine = 8;

// Line ends of a text as the file keeps them: every LF preceded by CR.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An existing CR LF is kept, so converting the same text twice adds nothing.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::string KeyStart(const std::string& keyName)
{
    return Utf8ToCp1251(keyName) + " = ";
}

std::string CommentOf(int n)
{
    // A missing comment text leaves just the ';'.
    return Utf8ToCp1251(ProgramText(KeyCommentText + n).value_or(""));
}
}  // namespace

SaveConfigFile::SaveConfigFile(const std::string& path)
{
    file_.Open(path);
}

bool SaveConfigFile::Close()
{
    return file_.Commit();
}

std::string SaveConfigFile::PadTo(std::string text, int width)
{
    // A width of 0 or less leaves the text unpadded.
    return width > 0 ? PadRight(std::move(text), static_cast<std::size_t>(width)) : text;
}

bool SaveConfigFile::Put(const std::string& cp1251)
{
    if (!IsOpen())
        return false;
    file_.Write(cp1251.data(), cp1251.size());
    return !file_.Failed();
}

bool SaveConfigFile::WriteText(int textNumber)
{
    if (!IsOpen())
        return false;
    auto text = ProgramText(textNumber);
    if (!text)
        return false;
    return Put(WithCrLf(Utf8ToCp1251(*text)));
}

bool SaveConfigFile::WriteEntry(int n, const std::string& valueText, bool padKey)
{
    if (!IsOpen())
        return false;
    auto key = ProgramText(KeyNameText + n);
    if (!key)
        return false;
    std::string line = KeyStart(*key);
    // For example, "Rate = " is padded to 25 characters, the value "44100" follows, then blanks up
    // to 45 and the ';' comment.
    if (padKey)
        line = PadTo(std::move(line), KeyColumnWidth);
    line += Utf8ToCp1251(valueText);
    line = PadTo(std::move(line), ValueColumnEnd);
    line += ';';
    line += CommentOf(n);
    line += "\r\n";
    return Put(line);
}

bool SaveConfigFile::WriteInt(int n, int value, bool hex)
{
    // Hex values are written from the 32-bit pattern, so -1 becomes 0xFFFFFFFF.
    std::string text = hex ? "0x" + HexText(static_cast<std::uint32_t>(value)) : DecimalText(value);
    return WriteEntry(n, text, true);
}

bool SaveConfigFile::WriteFloat(int n, float value)
{
    // Three decimals padded to 10 characters: 2.5 gives "2.500" followed by five blanks.
    return WriteEntry(n, PadRight(FixedText(value, 3), 10), true);
}

bool SaveConfigFile::WritePair(int n, int a, int b)
{
    return WriteEntry(n, DecimalText(a) + " " + DecimalText(b), true);
}

bool SaveConfigFile::WriteRect(int n, int a, int b, int c, int d)
{
    // This is the only typed writer without key padding; the four numbers follow the key directly.
    return WriteEntry(n, DecimalText(a) + " " + DecimalText(b) + " " + DecimalText(c) + " " + DecimalText(d), false);
}

bool SaveConfigFile::WriteString(int n, const std::string& text, bool quoted)
{
    return WriteEntry(n, quoted ? "\"" + text + "\"" : text, true);
}

bool SaveConfigFile::WriteArrayLine(int n, const std::string& values)
{
    if (!IsOpen())
        return false;
    auto key = ProgramText(KeyNameText + n);
    if (!key)
        return false;
    std::string line = PadTo(KeyStart(*key) + values, ValueColumnEnd);
    line += ';';
    line += CommentOf(n);
    line += "\r\n";
    return Put(line);
}

bool SaveConfigFile::WriteFloatArray(int n, const float* values, int count)
{
    std::string text;
    // A null values pointer writes the key with no values.
    for (int i = 0; values && i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += PadLeft(FixedText(values[i], 3), 10);
    }
    return WriteArrayLine(n, text);
}

bool SaveConfigFile::WriteIntArray(int n, const int* values, int count)
{
    std::string text;
    for (int i = 0; values && i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += DecimalText(values[i]);
    }
    return WriteArrayLine(n, text);
}

bool SaveConfigFile::WriteHexArray(int n, const std::uint32_t* values, int count)
{
    if (!IsOpen())
        return false;
    auto key = ProgramText(KeyNameText + n);
    if (!key)
        return false;
    std::string text = KeyStart(*key);
    // Continuation lines are indented by the width of the key text, so their values line up under
    // the first value.
    const std::string indent(text.size(), ' ');
    for (int i = 0; values && i < count; ++i) {
        text += "0x" + HexText(values[i], 8) + " ";
        // A backslash ends each full line of eight values except the last, so 16 values make two
        // lines. Hex arrays get no ';' comment.
        if ((i + 1) % HexValuesPerLine == 0 && i + 1 < count)
            text += "\\\r\n" + indent;
    }
    text += "\r\n";
    return Put(text);
}
