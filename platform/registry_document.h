#pragma once
// The text form of the registry file: sections of values in file order, parsed leniently
// (a malformed line is skipped) and written back in the .reg export format.
#include "quorvi/WinTypes.h"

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
std::string SerializeRegistry(const RegistryDocument& document);

// Key paths: components separated by '\', compared without regard to ASCII letter case.
bool SameRegistryName(std::string_view a, std::string_view b);
// The name with ASCII capitals made small: equal for names SameRegistryName calls the same.
std::string FoldRegistryName(std::string_view name);
std::vector<std::string> SplitKeyPath(std::string_view path);
std::string JoinKeyPath(const std::vector<std::string>& components);
// The hive's own spelling when the name is one ("hkey_current_user" -> "HKEY_CURRENT_USER"), else empty.
std::string CanonicalHiveName(std::string_view name);
