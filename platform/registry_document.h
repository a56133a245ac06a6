#pragma once
// The text form of the registry file: sections of values in file order, parsed leniently
// (a malformed line is skipped) and written back in the .reg export format.
#include "quorvi/WinTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RegistryValue {
    std::string name;  // empty for the default value "@"
    DWORD type = 0;
    // REG_SZ: the text without its zero; other types: the raw bytes (REG_DWORD little-endian).
    std::string data;
    // The right-hand side as written, for data forms this reader does not understand;
    // such a value is written back unchanged and reads as REG_NONE without data.
    std::string verbatim;
};

struct RegistrySection {
    std::string path;  // "HKEY_CURRENT_USER\\Software\\Vendor"
    std::vector<RegistryValue> values;
};

struct RegistryDocument {
    std::vector<RegistrySection> sections;
};

RegistryDocument ParseRegistry(std::string_view text);

// The lines of a registry text as ParseRegistry reads them: `section` at every line that starts
// a section, with the key path it names as written (nothing for a malformed one, which ends the
// section before it), and `value` at every value line (joined with its continuation lines)
// within a section. A text that starts within a section, such as a section's body, says so.
void ReadRegistryLines(std::string_view text, bool withinSection,
                       const std::function<void(std::optional<std::string_view> path)>& section,
                       const std::function<void(RegistryValue value)>& value);
// Whether a line, trimmed, starts a section: it starts with '['.
bool StartsSection(std::string_view trimmedLine);
// The key path a trimmed section line names, as written between its brackets: nothing when the
// line is not closed, names no key, or names a key outside the two hives.
std::optional<std::string_view> SectionLinePath(std::string_view trimmedLine);
// Whether a trimmed line ends with the '\' that may carry a value on to the next line.
bool MayContinue(std::string_view trimmedLine);
// Takes the next component of a key path off its front (empty components are skipped); false
// when none is left. Here, since every section's path is taken apart with it.
inline bool TakeKeyComponent(std::string_view& path, std::string_view& component)
{
    std::size_t start = 0;
    while (start < path.size() && path[start] == '\\')
        ++start;
    std::size_t end = start;
    while (end < path.size() && path[end] != '\\')
        ++end;
    component = path.substr(start, end - start);
    path.remove_prefix(end);
    return !component.empty();
}
std::string_view TrimRegistryLine(std::string_view line);
std::string SerializeRegistry(const RegistryDocument& document);

// Key paths: components separated by '\', compared without regard to ASCII letter case.
bool SameRegistryName(std::string_view a, std::string_view b);
// The name with ASCII capitals made small: equal for names SameRegistryName calls the same.
std::string FoldRegistryName(std::string_view name);
std::vector<std::string> SplitKeyPath(std::string_view path);
std::string JoinKeyPath(const std::vector<std::string>& components);
// The hive's own spelling when the name is one ("hkey_current_user" -> "HKEY_CURRENT_USER"), else empty.
std::string CanonicalHiveName(std::string_view name);
// The path with its hive so spelled and without empty components.
std::string CanonicalKeyPath(std::string_view path);
