/*
 * Reads settings from text files in which a line holds a key followed by its values. The
 * constructor rewrites the whole file once into a normalised copy (text_) and a parallel map of
 * quote positions (quotes_). FindKey scans that copy line by line, and GetString, ParseNumber and
 * the Get* wrappers read the value from where the key ended. LoadConfigFile owns up to two
 * ConfigFile objects, asks the user file before the base file and takes the first one that yields
 * a value. Key names come from ProgramText by number.
 */
#include "Classes/loadcfg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Classes/file_bytes.h"
#include "Classes/number_text.h"
#include "Classes/texttable.h"
#include "platform/codepage.h"
#include "platform/library.h"

namespace {
// Keys are mapped and cut to this many characters before the search, and anything beyond is
// ignored.
constexpr std::size_t MaxKeyLength = 256;
// The size of the buffer the user file name is read into, and of the buffer GetUserFileName fills,
// zero included.
constexpr int UserFileNameCapacity = 256;
// Used when the base file names no user file and noDefault is false. It is also the name reported
// whenever the user file could not be read.
const char* const DefaultUserFile = "user.cfg";

// Outside double quotes: letters in capitals, digits and "+-._" kept, ":" and ";" as ";",
// everything else a blank.
char MapChar(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == '_')
        return static_cast<char>(c);
    if (c == ':' || c == ';')
        return ';';
    return ' ';
}

// True for a space, for '\0' (which ends a line in text_) and for every other control byte.
bool IsBlankOrEnd(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// Only capitals are accepted, since the normalised text holds no lower-case letters outside
// quotes.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits beyond what 64 bits hold leave the largest magnitude, so that a number of any length
// stays beyond the bounds it lies beyond instead of wrapping to a small one.
constexpr std::uint64_t kLargestMagnitude = INT64_MAX;

// Returns value * base + digit, or kLargestMagnitude once that would exceed it. The test is the
// overflow-free form of value * base + d <= max: for base 10 and d 7 it compares value with (max -
// 7) / 10. A capped value stays capped, because kLargestMagnitude is above (kLargestMagnitude - d)
// / base.
std::uint64_t Accumulate(std::uint64_t value, unsigned base, int digit)
{
    const auto d = static_cast<std::uint64_t>(digit);
    return value > (kLargestMagnitude - d) / base ? kLargestMagnitude : value * base + d;
}

// NaN gives 0, and values at or beyond the int range saturate at INT_MAX or INT_MIN, so the cast
// below only sees values that fit.
int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Copies a UTF-8 text into out, cut to max - 1 bytes without splitting a character.
void CopyCut(const std::string& text, char* out, int max)
{
    // max must be at least 1. When the text is longer, length backs up over UTF-8 continuation
    // bytes (10xxxxxx) so that the cut falls before a lead byte. "aé" is 3 bytes, and with max 3
    // the cut at 2 lands inside "é" and backs up to 1, giving "a".
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(max - 1));
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// Keeps the trailing '/', so the result can be put directly before a file name. "cfg/main.cfg"
// gives "cfg/", and a name without '/' gives an empty string.
std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

// A file that cannot be read or is empty leaves text_ empty, so HasText is false and the getters
// return -1.
ConfigFile::ConfigFile(const std::string& path)
{
    auto raw = ReadFileLimited(path, MaxFileSize);
    if (!raw || raw->empty())
        return;
    Normalise(*raw);
}

// Both arrays get one extra zero entry, so text_[size_] is a '\0' that ends the last line; MatchAt
// and FindKey read that index. Outside quotes each byte goes through MapChar, and newlines become
// '\0' line ends.
void ConfigFile::Normalise(const std::string& raw)
{
    size_ = static_cast<int>(raw.size());
    text_.assign(raw.size() + 1, '\0');
    quotes_.assign(raw.size() + 1, Quote::None);
    bool inQuotes = false;
    bool quoteCloses = false;
    bool inComment = false;
    int slashes = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c == '\n') {
            // A line holding exactly one '\' or '/' outside quotes and comments is joined to the
            // next by a blank instead of ending. Zero, two or more slashes end it. The quote and
            // comment states stop at every newline.
            text_[i] = slashes == 1 ? ' ' : '\0';
            inQuotes = inComment = false;
            slashes = 0;
            continue;
        }
        if (inComment) {
            text_[i] = ' ';
            continue;
        }
        // The quote mark becomes a blank tagged Opening or Closing, so a key directly followed by
        // a quote still ends at a blank: KEY"x" matches KEY. For an opening quote, the raw text is
        // searched ahead to learn whether a closing quote comes before the newline.
        if (c == '"') {
            text_[i] = ' ';
            quotes_[i] = inQuotes ? Quote::Closing : Quote::Opening;
            inQuotes = !inQuotes;
            if (inQuotes) {
                std::size_t next = raw.find_first_of("\"\n", i + 1);
                quoteCloses = next != std::string::npos && raw[next] == '"';
            }
            continue;
        }
        if (inQuotes) {
            // A quoted text keeps its ";" when it is closed on its line, so that a value the
            // writer put in quotes reads back whole; an unclosed quote ends at the comment.
            if (c == ';' && !quoteCloses) {
                inComment = true;
                text_[i] = ' ';
                continue;
            }
            // Quoted bytes are kept as written, case and punctuation included, and are tagged
            // Inside so that key matching never looks at them.
            text_[i] = static_cast<char>(c);
            quotes_[i] = Quote::Inside;
            continue;
        }
        // Slashes are counted before MapChar turns them into blanks. Only unquoted bytes before
        // any comment count.
        if (c == '\\' || c == '/')
            ++slashes;
        const char mapped = MapChar(c);
        // Both ':' and ';' start a comment that runs to the newline; the rest of the line becomes
        // blanks.
        if (mapped == ';') {
            inComment = true;
            text_[i] = ' ';
            continue;
        }
        text_[i] = mapped;
    }
}

// Matches the mapped key at position while ignoring blanks on both sides: "SAMPLE RATE" matches
// both "SAMPLERATE" and "SAMPLE  RATE". Quoted bytes and a line end stop the match. The byte after
// the key must be blank or '\0', so "RATE" does not match "RATES". matchEnd is the index of that
// byte.
bool ConfigFile::MatchAt(const std::string& key, int position, int* matchEnd) const
{
    int i = position;
    for (std::size_t k = 0; k < key.size(); ++k) {
        if (key[k] == ' ')
            continue;
        while (i < size_ && text_[i] == ' ' && quotes_[i] == Quote::None)
            ++i;
        if (i >= size_ || text_[i] == '\0' || quotes_[i] != Quote::None || text_[i] != key[k])
            return false;
        ++i;
    }
    if (i > size_ || !IsBlankOrEnd(text_[i]))
        return false;
    *matchEnd = i;
    return true;
}

// Finds the first line, in file order, that holds the key at its start or after a blank, anywhere
// in the line. lineEnd gets the index of that line's '\0' (or size_), and valueStart gets the byte
// after the key.
bool ConfigFile::FindKey(const char* key, int* lineEnd, int* valueStart)
{
    if (!HasText() || !key)
        return false;
    std::string mapped;
    // The key goes through the same mapping as the file, with the top bit dropped first, so
    // lookups ignore case. A key containing ':' or ';' maps to ';', which never appears unquoted
    // in text_, so it is never found.
    for (const char* p = key; *p && mapped.size() < MaxKeyLength; ++p)
        mapped += MapChar(static_cast<unsigned char>(*p) & 0x7F);
    // A key that is empty or only blanks is refused. Leading blanks are dropped so that mapped[0]
    // is the first real character to look for.
    std::size_t first = mapped.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    mapped.erase(0, first);

    int line = 0;
    int lineStart = 0;
    // Lines are the runs between '\0' bytes. Joined continuation lines count as one, so the index
    // stored for LineIndex counts these runs, not the newlines in the file.
    while (lineStart <= size_) {
        int end = lineStart;
        while (end < size_ && text_[end] != '\0')
            ++end;
        for (int p = lineStart; p < end; ++p) {
            if (text_[p] != mapped[0] || quotes_[p] != Quote::None)
                continue;
            // A candidate must start the line or follow a blank, so a key is not found inside a
            // longer word.
            if (p > lineStart && !IsBlankOrEnd(text_[p - 1]))
                continue;
            int matchEnd = 0;
            if (MatchAt(mapped, p, &matchEnd) && matchEnd <= end) {
                if (lineEnd)
                    *lineEnd = end;
                if (valueStart)
                    *valueStart = matchEnd;
                lineIndex_ = line;
                return true;
            }
        }
        lineStart = end + 1;
        ++line;
    }
    return false;
}

// Reads one blank-separated token starting at *position. It accepts hexadecimal after "0X", and
// decimals with one '.', an 'E' or 'D' exponent and a final 'K' (times 1024) or 'M' (times
// 1048576). Any other character makes the whole token fail, but *position still moves past it.
bool ConfigFile::ParseNumber(int lineEnd, int* position, int* intOut, double* doubleOut, float* floatOut) const
{
    if (!position || !HasText())
        return false;
    // lineEnd is clamped into the text and *position is floored at 0, so out-of-range indexes read
    // nothing.
    const int end = std::min(std::max(lineEnd, 0), size_);
    int p = std::max(*position, 0);
    while (p < end && IsBlankOrEnd(text_[p]))
        ++p;
    // Nothing is left on the line, so *position points at the end and no output is written.
    if (p >= end) {
        *position = p;
        return false;
    }
    auto tokenEnd = [&](int from) {
        while (from < end && !IsBlankOrEnd(text_[from]))
            ++from;
        return from;
    };

    // The normalised text is in capitals, so "0x1f" in the file arrives here as "0X1F".
    if (text_[p] == '0' && p + 1 < end && text_[p + 1] == 'X') {
        const int e = tokenEnd(p + 2);
        *position = e;
        // "0X" with no digits reads as 0, and digits beyond 64 bits saturate through Accumulate.
        std::uint64_t value = 0;
        for (int q = p + 2; q < e; ++q) {
            int digit = HexDigit(text_[q]);
            if (digit < 0)
                return false;
            value = Accumulate(value, 16, digit);
        }
        // A word of 32 bits keeps its bits (a colour); a longer number is above every int.
        if (intOut)
            *intOut = value <= UINT32_MAX ? static_cast<int>(static_cast<std::uint32_t>(value)) : INT_MAX;
        if (doubleOut)
            *doubleOut = static_cast<double>(value);
        if (floatOut)
            *floatOut = static_cast<float>(value);
        return true;
    }

    // A sign is taken only in the decimal form; the hexadecimal branch above accepts none.
    bool negative = false;
    if (text_[p] == '-' || text_[p] == '+') {
        negative = text_[p] == '-';
        ++p;
    }
    const int e = tokenEnd(p);
    *position = e;
    // The token is checked before it is converted. '+' or '-' count only after an exponent letter,
    // and K or M only as the last character. "1.5K" passes with one dot and multiplier 1024; "1K5"
    // fails.
    int dots = 0;
    int exponents = 0;
    std::uint64_t multiplier = 1;
    for (int q = p; q < e; ++q) {
        const char c = text_[q];
        if (c >= '0' && c <= '9')
            continue;
        if (c == '.')
            ++dots;
        else if (c == 'E' || c == 'D')
            ++exponents;
        else if ((c == '+' || c == '-') && exponents == 1)
            continue;
        else if ((c == 'K' || c == 'M') && q == e - 1)
            multiplier = c == 'K' ? 1024 : 1048576;
        else
            return false;
    }
    if (dots > 1 || exponents > 1)
        return false;

    // A dot or exponent sends the token through ScanDouble. The sign was already stepped over, so
    // it is applied after scaling: "1.5K" gives 1536.0. The int result adds 0.5 and truncates, so
    // 2.5 gives 3 and -2.5 gives trunc(-2.0) = -2.
    if (dots == 1 || exponents == 1) {
        double value = 0.0;
        ScanDouble(std::string_view(text_.data() + p, static_cast<std::size_t>(e - p)), &value);
        value *= static_cast<double>(multiplier);
        if (negative)
            value = -value;
        if (intOut)
            *intOut = ClampToInt(std::trunc(value + 0.5));
        if (doubleOut)
            *doubleOut = value;
        if (floatOut)
            *floatOut = NarrowToFloat(value);
        return true;
    }

    // Integers are summed digit by digit with saturation, then scaled without overflow. "64K"
    // gives 65536. "-3000000000" stays -3000000000 in the double but clamps to INT_MIN in the int.
    std::uint64_t magnitude = 0;
    for (int q = p; q < e; ++q)
        if (text_[q] >= '0' && text_[q] <= '9')
            magnitude = Accumulate(magnitude, 10, text_[q] - '0');
    magnitude = magnitude > kLargestMagnitude / multiplier ? kLargestMagnitude : magnitude * multiplier;
    const auto signedValue = static_cast<std::int64_t>(magnitude) * (negative ? -1 : 1);
    if (intOut)
        *intOut = static_cast<int>(std::clamp<std::int64_t>(signedValue, INT_MIN, INT_MAX));
    if (doubleOut)
        *doubleOut = static_cast<double>(signedValue);
    if (floatOut)
        *floatOut = static_cast<float>(signedValue);
    return true;
}

// A quoted value comes back as written, up to its closing quote. An unquoted value is the
// normalised rest of the line with trailing blanks cut, so it is in capitals with punctuation
// turned into blanks. Either way the CP1251 bytes are converted to UTF-8 and cut to fit max.
int ConfigFile::GetString(const char* key, char* out, int max, const char* defaultText)
{
    if (!HasText())
        return -1;
    if (!out || max < 1)
        return 0;
    int lineEnd = 0;
    int p = 0;
    if (!FindKey(key, &lineEnd, &p)) {
        if (defaultText)
            CopyCut(defaultText, out, max);
        return 0;
    }
    while (p < lineEnd && text_[p] == ' ' && quotes_[p] == Quote::None)
        ++p;
    std::string value;
    // An empty pair of quotes still counts as found and yields an empty string. An unclosed quote
    // ends where its comment began, because those bytes are not tagged Inside.
    if (p < lineEnd && quotes_[p] == Quote::Opening) {
        for (++p; p < lineEnd && quotes_[p] == Quote::Inside; ++p)
            value += text_[p];
    } else {
        value.assign(text_.data() + p, static_cast<std::size_t>(lineEnd - p));
        std::size_t last = value.find_last_not_of(' ');
        value.erase(last == std::string::npos ? 0 : last + 1);
    }
    CopyCut(Cp1251ToUtf8(value), out, max);
    return 1;
}

namespace {

// These overloads choose which ParseNumber output a template fills. An int read of "2.5" therefore
// yields 3 through the rounding in ParseNumber.
bool ParseOne(const ConfigFile& file, int lineEnd, int* position, int* value)
{
    return file.ParseNumber(lineEnd, position, value, nullptr, nullptr);
}

bool ParseOne(const ConfigFile& file, int lineEnd, int* position, float* value)
{
    return file.ParseNumber(lineEnd, position, nullptr, nullptr, value);
}

// A key that is present but whose first token is not a number counts as not found. The default is
// written only when it is nonzero, so a zero default leaves *out as it was.
template <typename T> int GetNumber(ConfigFile& file, const char* key, T* out, T defaultValue)
{
    if (!file.HasText())
        return -1;
    int lineEnd = 0;
    int p = 0;
    T value = 0;
    if (file.FindKey(key, &lineEnd, &p) && ParseOne(file, lineEnd, &p, &value)) {
        if (out)
            *out = value;
        return 1;
    }
    if (out && defaultValue != 0)
        *out = defaultValue;
    return 0;
}

// Reads consecutive numbers from the key's line until max is reached or a token fails; a failed
// token writes nothing into out. A key with no numbers after it gives 0, the same as a missing
// key.
template <typename T> int GetNumberArray(ConfigFile& file, const char* key, T* out, int max)
{
    if (!file.HasText())
        return -1;
    int lineEnd = 0;
    int p = 0;
    if (!out || !file.FindKey(key, &lineEnd, &p))
        return 0;
    int count = 0;
    while (count < max && ParseOne(file, lineEnd, &p, &out[count]))
        ++count;
    return count;
}

}  // namespace

int ConfigFile::GetInt(const char* key, int* out, int defaultValue)
{
    return GetNumber(*this, key, out, defaultValue);
}

int ConfigFile::GetFloat(const char* key, float* out, float defaultValue)
{
    return GetNumber(*this, key, out, defaultValue);
}

int ConfigFile::GetIntArray(const char* key, int* out, int max)
{
    return GetNumberArray(*this, key, out, max);
}

int ConfigFile::GetFloatArray(const char* key, float* out, int max)
{
    return GetNumberArray(*this, key, out, max);
}

// The user file's name comes from the base file. Without a readable base file, the key, or a
// nonempty value, the default name is used. With noDefault set, no user file is opened in that
// case and userFileName_ stays empty.
LoadConfigFile::LoadConfigFile(const std::string& basePath, int userKeyText, bool noDefault)
{
    base_ = std::make_unique<ConfigFile>(basePath);
    if (!base_->HasText())
        base_.reset();

    std::string baseDirectory;
    std::string name;
    if (base_) {
        baseDirectory = DirectoryOf(basePath);
        auto key = ProgramText(userKeyText);
        char buffer[UserFileNameCapacity];
        // GetString gives an unquoted value in capitals with '/' turned into a blank, so only a
        // quoted name keeps a directory part.
        if (key && base_->GetString(key->c_str(), buffer, sizeof buffer, nullptr) == 1)
            name = buffer;
    }
    if (name.empty()) {
        if (noDefault)
            return;
        name = DefaultUserFile;
    }
    userFileName_ = name;
    // A name with a '/' is used as given; any other name is placed in the base file's directory,
    // or the current one when there is no base file.
    const std::string path = HasDirectory(name.c_str()) ? name : baseDirectory + name;
    user_ = std::make_unique<ConfigFile>(path);
    // When the user file cannot be read, the reported name falls back to the default even if the
    // base file named another one.
    if (!user_->HasText()) {
        user_.reset();
        userFileName_ = DefaultUserFile;
    }
}

void LoadConfigFile::GetUserFileName(char* out) const
{
    if (out)
        CopyCut(userFileName_, out, UserFileNameCapacity);
}

std::vector<ConfigFile*> LoadConfigFile::Levels() const
{
    std::vector<ConfigFile*> levels;
    if (user_)
        levels.push_back(user_.get());
    if (base_)
        levels.push_back(base_.get());
    return levels;
}

// The first file whose key yields a number decides, so a user file whose value is not a number
// falls through to the base file. The value is clamped against max first, so when min is above
// max, min wins.
bool LoadConfigFile::ReadInt(int textNumber, int* out, int min, int max)
{
    auto key = ProgramText(textNumber);
    if (!key)
        return false;
    for (ConfigFile* file : Levels()) {
        int value = 0;
        if (file->GetInt(key->c_str(), &value, 0) == 1) {
            if (value > max)
                value = max;
            if (value < min)
                value = min;
            if (out)
                *out = value;
            return true;
        }
    }
    return false;
}

// Clamped to 0..1, so 5 reads as true and -5 as false.
bool LoadConfigFile::ReadBool(int textNumber, bool* out)
{
    int value = 0;
    if (!ReadInt(textNumber, &value, 0, 1))
        return false;
    if (out)
        *out = value != 0;
    return true;
}

bool LoadConfigFile::ReadFloat(int textNumber, float* out)
{
    auto key = ProgramText(textNumber);
    if (!key)
        return false;
    for (ConfigFile* file : Levels()) {
        float value = 0;
        if (file->GetFloat(key->c_str(), &value, 0) == 1) {
            if (out)
                *out = value;
            return true;
        }
    }
    return false;
}

// The first file that holds the key wins, even when its value is empty.
bool LoadConfigFile::ReadString(int textNumber, char* out, int max)
{
    auto key = ProgramText(textNumber);
    if (!key || !out || max < 1)
        return false;
    for (ConfigFile* file : Levels())
        if (file->GetString(key->c_str(), out, max, nullptr) == 1)
            return true;
    return false;
}

// A file counts only when its key's line holds at least needed numbers. A file with fewer is
// passed over for the next one, though it may already have written part of values. Numbers beyond
// needed are ignored.
bool LoadConfigFile::ReadNumbers(int textNumber, int needed, int* values)
{
    auto key = ProgramText(textNumber);
    if (!key)
        return false;
    for (ConfigFile* file : Levels()) {
        int lineEnd = 0;
        int p = 0;
        if (!file->FindKey(key->c_str(), &lineEnd, &p))
            continue;
        int got = 0;
        while (got < needed && file->ParseNumber(lineEnd, &p, &values[got], nullptr, nullptr))
            ++got;
        if (got == needed)
            return true;
    }
    return false;
}

bool LoadConfigFile::ReadPair(int textNumber, int* a, int* b)
{
    int values[2] = {};
    if (!ReadNumbers(textNumber, 2, values))
        return false;
    if (a)
        *a = values[0];
    if (b)
        *b = values[1];
    return true;
}

bool LoadConfigFile::ReadRect(int textNumber, int* a, int* b, int* c, int* d)
{
    int values[4] = {};
    if (!ReadNumbers(textNumber, 4, values))
        return false;
    int* outs[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = values[i];
    return true;
}

bool LoadConfigFile::ReadIntArray(int textNumber, int* out, int max)
{
    return ReadIntArrayCount(textNumber, out, max) > 0;
}

namespace {
// Calls get, a ConfigFile member, on each file in order and returns the first positive count. A
// key text that does not exist, or having no files, gives -1. A key absent from every file gives
// 0.
template <typename T, typename Get>
int ReadArrayFromLevels(const std::vector<ConfigFile*>& levels, int textNumber, T* out, int max, Get get)
{
    auto key = ProgramText(textNumber);
    if (!key || levels.empty())
        return -1;
    int count = 0;
    for (ConfigFile* file : levels) {
        count = std::max(0, (file->*get)(key->c_str(), out, max));
        if (count > 0)
            return count;
    }
    return count;
}
}  // namespace

int LoadConfigFile::ReadFloatArray(int textNumber, float* out, int max)
{
    return ReadArrayFromLevels(Levels(), textNumber, out, max, &ConfigFile::GetFloatArray);
}

int LoadConfigFile::ReadIntArrayCount(int textNumber, int* out, int max)
{
    return ReadArrayFromLevels(Levels(), textNumber, out, max, &ConfigFile::GetIntArray);
}

bool GetProgramDir(char* out, int size, HMODULE module)
{
    if (!out || size < 1)
        return false;
    std::string name(static_cast<std::size_t>(size) + 1, '\0');
    DWORD length = GetModuleFileName(module, name.data(), static_cast<DWORD>(size));
    if (length == 0)
        return false;
    name.resize(length);
    std::string directory = DirectoryOf(name);
    // The directory, its '/' and its terminating zero must fit in size bytes. A module path
    // without '/' gives false.
    if (directory.empty() || directory.size() + 1 > static_cast<std::size_t>(size))
        return false;
    std::memcpy(out, directory.c_str(), directory.size() + 1);
    return true;
}

// Only '/' counts as a separator, the same rule DirectoryOf uses.
bool HasDirectory(const char* path)
{
    return path && std::strchr(path, '/') != nullptr;
}
