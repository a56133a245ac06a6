// Reading and checking configuration values, and whether a file is worth loading at all.
#include "engine/ConfigReader.h"

#include "Classes/loadcfg.h"
#include "engine/ConfigKeys.h"
#include "engine/Trace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

bool ConfigReader::Usable(int key, bool read, double* value)
{
    const ConfigKeyEntry& entry = *FindConfigKey(key);
    // Holds is true for any number of an unchecked key. A number inside the range is cut to the
    // key's step; fmod keeps the sign, so -125 in tens gives a remainder of -5 and becomes -120,
    // and 47 becomes 40.
    if (read && entry.range.Holds(*value)) {
        if (entry.range.step > 1)
            *value -= std::fmod(*value, entry.range.step);
        return true;
    }
    char text[64] = {};
    // The raw text is read only to quote it in trace lines and to tell a key that is absent or
    // empty from one holding text that is no number.
    const bool written = in_.ReadString(KeyText(key), text, sizeof text) && *text;
    // Clamping needs a finite number: -500 for FFTMin becomes -400, while a NaN or infinity read
    // as a number falls through to the default. The clamped bound is taken without the step cut.
    if (read && entry.range.clamps && std::isfinite(*value)) {
        *value = std::clamp(*value, entry.range.min, entry.range.max);
        TraceLine("\r\nValue of %s brought to the nearer bound %g: %s", entry.name, *value, text);
        return true;
    }
    // No number and no text: the key counts as missing, with no trace line, and false leaves the
    // caller's output as it was.
    if (!read && !written)
        return false;
    if (!entry.range.hasDefault) {
        TraceLine("\r\nUnusable value of %s ignored: %s", entry.name, text);
        return false;
    }
    TraceLine("\r\nUnusable value of %s replaced by its default %g: %s", entry.name, entry.range.byDefault, text);
    *value = entry.range.byDefault;
    return true;
}

// The reader's int or float goes through double so that one check serves both; the cast back to T
// happens only on success, so *out keeps its old value when the key is missing.
template <typename T> bool ConfigReader::Take(int key, bool number, T read, T* out)
{
    double value = read;
    if (!Usable(key, number, &value))
        return false;
    *out = static_cast<T>(value);
    return true;
}

bool ConfigReader::Int(int key, int* out)
{
    int read = 0;
    // The widest bounds let every int through here, leaving the range check to Usable.
    const bool number = in_.ReadInt(KeyText(key), &read, INT_MIN, INT_MAX);
    return Take(key, number, read, out);
}

bool ConfigReader::Float(int key, float* out)
{
    float read = 0;
    const bool number = in_.ReadFloat(KeyText(key), &read);
    return Take(key, number, read, out);
}

bool ConfigReader::Flag(int key, bool* out)
{
    int value = 0;
    // Flag keys pass through Int's range check first; any nonzero value then counts as true.
    if (!Int(key, &value))
        return false;
    *out = value != 0;
    return true;
}

bool ConfigReader::Load(int key, MainWindowState& state)
{
    const ConfigKeyEntry* entry = FindConfigKey(key);
    // A key without a load function, or not in the table, gives false.
    return entry && entry->field.load && entry->field.load(*this, state, key);
}

bool ConfigReader::PlaceUsable(int key, const int* numbers, int count)
{
    const ConfigKeyEntry& entry = *FindConfigKey(key);
    // The trace line joins the numbers with spaces, for example "10 20 -200000 30".
    if (std::all_of(numbers, numbers + count, [&](int n) { return entry.range.Holds(n); }))
        return true;
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::to_string(numbers[i]);
    TraceLine("\r\nUnusable value of %s ignored: %s", entry.name, text.c_str());
    return false;
}

bool ConfigReader::WindowRect(int key, int rect[4])
{
    int r[4];
    if (!in_.ReadRect(KeyText(key), &r[0], &r[1], &r[2], &r[3]))
        return false;
    if (!PlaceUsable(key, r, 4))
        return false;
    // A width or height below 1 is refused even inside the key's range.
    if (r[2] < 1 || r[3] < 1) {
        TraceLine("\r\nUnusable value of %s ignored: %d %d %d %d", FindConfigKey(key)->name, r[0], r[1], r[2], r[3]);
        return false;
    }
    std::copy(r, r + 4, rect);
    return true;
}

bool ConfigReader::WindowPair(int key, int pair[2])
{
    int p[2];
    if (!in_.ReadPair(KeyText(key), &p[0], &p[1]) || !PlaceUsable(key, p, 2))
        return false;
    std::copy(p, p + 2, pair);
    return true;
}

bool ConfigReader::Holds(int key)
{
    // A one-character buffer suffices: only whether ReadString found the key matters, not its
    // text.
    char value[1];
    return in_.ReadString(KeyText(key), value, sizeof value);
}

bool ConfigReader::ListEntryUsable(int key, double value)
{
    const ConfigKeyEntry& entry = *FindConfigKey(key);
    if (entry.range.Holds(value))
        return true;
    TraceLine("\r\nUnusable entry of %s left out: %g", entry.name, value);
    return false;
}

namespace {

constexpr LocalText kNotRead{"Configuration not read: ", "Конфигурация не прочитана: "};
constexpr LocalText kNoKey{"Configuration not used, nothing was changed: %1 holds no configuration key",
                           "Конфигурация не использована, ничего не изменено: в %1 нет ни одного ключа конфигурации"};

// Whether either file holds at least one key with a value the program can use.
bool HoldsUsableKey(LoadConfigFile& in)
{
    // Checked keys count when a float read is inside the range, or when the key clamps; unchecked
    // keys count for any integer, and only the device and user configuration file keys count for
    // plain text.
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i) {
        const ConfigKeyEntry& key = keys[i];
        const int name = KeyText(key.number);
        float number = 0;
        int numbers[2];
        if (key.range.checked) {
            if (in.ReadFloat(name, &number) && (key.range.clamps || key.range.Holds(number)))
                return true;
            // A window place: its numbers are checked where it is read.
            if (in.ReadIntArrayCount(name, numbers, 2) == 2)
                return true;
            continue;
        }
        // Two characters are enough to tell an empty text from a non-empty one.
        char text[2] = {};
        const bool isText = key.number == CfgDevice || key.number == CfgUserConfigFile;
        if (in.ReadIntArrayCount(name, numbers, 1) > 0 || (isText && in.ReadString(name, text, sizeof text) && *text))
            return true;
    }
    return false;
}

}  // namespace

ConfigFileCheck CheckConfigurationFile(LoadConfigFile& in, const std::string& file)
{
    int probe = 0;
    // A negative count for the language key is taken as the file not read at all, before any key
    // is looked at.
    if (in.ReadIntArrayCount(KeyText(CfgLanguage), &probe, 1) < 0) {
        const LocalizedText notRead = [file](int language) { return kNotRead.For(language) + file; };
        std::error_code error;
        // The notice is filled only when the file exists, so a missing file is reported on the
        // status bar alone; the error_code overload keeps exists from throwing.
        return {notRead, std::filesystem::exists(file, error) ? notRead : LocalizedText()};
    }
    TraceLine("\r\nConfig file opened successfully");
    if (!HoldsUsableKey(in)) {
        TraceLine("\r\nNo usable key, nothing loaded");
        // A file with no usable key gets the same text as both status and notice, so nothing of it
        // is applied.
        const LocalizedText noKey = [file](int language) { return FormatText(kNoKey, language, {file}); };
        return {noKey, noKey};
    }
    return {};
}
