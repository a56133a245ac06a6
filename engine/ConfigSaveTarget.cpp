/*
 * Decides whether a configuration may be written over the requested path and, when it may not,
 * which name beside it takes the save. A path is judged by stat and by reading its text line by
 * line, matching each line's leading name against the key table's names, lower-cased and gathered
 * once. ChooseConfigSaveTarget and ChooseConfigStartFile both walk the same candidate names
 * through NameBeside, so a start finds the file that a renamed save wrote. The text functions
 * build the status and notice messages for these outcomes in the chosen language.
 */
#include "engine/ConfigSaveTarget.h"

#include "Classes/file_bytes.h"
#include "Classes/loadcfg.h"
#include "engine/ConfigKeys.h"
#include "engine/texts/LocalText.h"

#include <sys/stat.h>

#include <cstring>
#include <string_view>
#include <unordered_set>

namespace {

// Up to 100 candidates: "<name>.saved.cfg", then "<name>.saved-2.cfg" through
// "<name>.saved-100.cfg".
constexpr int kNewNameAttempts = 100;

// Only ASCII letters are lowered, enough for comparing key names without regard to case.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

const std::unordered_set<std::string>& KeyNames()
{
    // The set is built on the first call only, from the key table's names in lower case.
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> all;
        int count = 0;
        const ConfigKeyEntry* keys = ConfigKeys(&count);
        for (int i = 0; i < count; ++i)
            all.insert(Lower(keys[i].name));
        return all;
    }();
    return names;
}

bool IsBlank(char c)
{
    // Newline is not blank because lines are split at it; '\r' lets CRLF lines classify like LF
    // ones.
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

enum class LineKind { Empty, Entry, Other };

// "  FontSize = 8" and "fontsize=8" are entries, "; note" and a blank line are empty, and
// "FontSize 8" or a line naming no key of the table is other.
LineKind Classify(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    if (at == line.size() || line[at] == ';')
        return LineKind::Empty;
    const std::size_t nameStart = at;
    while (at < line.size() && IsNameChar(line[at]))
        ++at;
    const std::string_view name = line.substr(nameStart, at - nameStart);
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    const bool entry = at < line.size() && line[at] == '=' && KeyNames().contains(Lower(name));
    return entry ? LineKind::Entry : LineKind::Other;
}

// A text holding a key entry, or only blank and comment lines (a configuration still to be filled).
bool ReadsAsConfiguration(std::string_view text)
{
    // A NUL byte marks binary content, such as a sound file, which is never taken as a
    // configuration.
    if (text.find('\0') != std::string_view::npos)
        return false;
    bool onlyEmpty = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const LineKind kind = Classify(text.substr(0, end));
        if (kind == LineKind::Entry)
            return true;
        // Once any other line appears, the text counts only if some entry follows later.
        onlyEmpty = onlyEmpty && kind == LineKind::Empty;
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return onlyEmpty;
}

std::string WithoutCfgEnding(const std::string& path)
{
    constexpr std::string_view ending = ".cfg";
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The ending is dropped case-insensitively and only when the name is longer than ".cfg":
    // "/x/auto.CFG" gives "/x/auto", and so "/x/auto.saved.cfg".
    if (path.size() - nameStart > ending.size() && Lower(path.substr(path.size() - ending.size())) == ending)
        return path.substr(0, path.size() - ending.size());
    return path;
}

bool Exists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

// The first of the new names beside the requested file that is missing or a configuration;
// empty when none is.
std::string NameBeside(const std::string& requested)
{
    const std::string base = WithoutCfgEnding(requested);
    for (int attempt = 1; attempt <= kNewNameAttempts; ++attempt) {
        const std::string candidate = base + (attempt == 1 ? ".saved" : ".saved-" + std::to_string(attempt)) + ".cfg";
        // A candidate is free when it is missing, empty or already a configuration, so an earlier
        // renamed save is written over again.
        if (!IsForeignToConfiguration(candidate))
            return candidate;
    }
    return {};
}

}  // namespace

bool IsForeignToConfiguration(const std::string& path)
{
    struct stat info { };
    // A path that cannot even be looked at fails the writing too, which then says why.
    if (::stat(path.c_str(), &info) != 0)
        return false;
    // An empty regular file holds nothing to lose and may be written.
    if (S_ISREG(info.st_mode) && info.st_size == 0)
        return false;
    // When no text comes back within ConfigFile::MaxFileSize the file counts as foreign and is
    // kept.
    const auto text = ReadFileLimited(path, ConfigFile::MaxFileSize);
    return !text || !ReadsAsConfiguration(*text);
}

ConfigSaveTarget ChooseConfigSaveTarget(const std::string& requested)
{
    if (!IsForeignToConfiguration(requested))
        return {requested, false};
    const std::string beside = NameBeside(requested);
    // Every candidate being foreign gives an empty target, which the save reports as having no
    // free name.
    return beside.empty() ? ConfigSaveTarget{} : ConfigSaveTarget{beside, true};
}

ConfigSaveTarget ChooseConfigStartFile(const std::string& requested)
{
    // A missing requested file is not taken at once here: a renamed save beside it is looked for
    // first.
    if (Exists(requested) && !IsForeignToConfiguration(requested))
        return {requested, false};
    const std::string beside = NameBeside(requested);
    // NameBeside may return a candidate that does not exist; only an existing one is read, else
    // the requested path is returned for the caller to handle, as on a first start.
    if (!beside.empty() && Exists(beside))
        return {beside, true};
    return {requested, false};
}

namespace {

constexpr LocalText kNoFreeName{"no free name", "нет свободного имени"};
constexpr LocalText kNotSaved{"Configuration not saved: ", "Конфигурация не сохранена: "};
constexpr LocalText kSavedElsewhere{
    "%1 is not a configuration file and was left as it is; the configuration was saved as %2",
    "%1 не является файлом конфигурации и не перезаписан; конфигурация сохранена в %2"};
constexpr LocalText kStartsFromThere{
    ", which the next start reads in its place; remove %1 to have the configuration saved under its own name again",
    ", и следующий запуск прочитает её оттуда; удалите %1, чтобы конфигурация снова сохранялась под своим именем"};
constexpr LocalText kReadElsewhere{"Configuration read from %2 in place of %1",
                                   "Конфигурация прочитана из %2 вместо %1"};

}  // namespace

std::string ConfigNotSavedText(int language, const std::string& path, int error)
{
    // Error 0 stands for no free name; any other value is described by strerror.
    const std::string reason = error ? std::strerror(error) : kNoFreeName.For(language);
    return kNotSaved.For(language) + path + ": " + reason;
}

std::string ConfigSavedElsewhereText(int language, const std::string& requested, const std::string& saved,
                                     bool startFile)
{
    const std::string text = FormatText(kSavedElsewhere, language, {requested, saved});
    // The start-file tail is appended only for the file the program starts from.
    return startFile ? text + FormatText(kStartsFromThere, language, {requested}) : text;
}

std::string ConfigReadElsewhereText(int language, const std::string& requested, const std::string& read)
{
    return FormatText(kReadElsewhere, language, {requested, read});
}
