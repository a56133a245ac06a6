#include "platform/registry.h"

#include "platform/files.h"
#include "platform/registry_document.h"
#include "platform/system_info.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace {

struct OpenKey {
    std::string path;
};

std::mutex openKeysMutex;
std::unordered_set<OpenKey*> openKeys;

std::optional<std::string> KeyPath(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE) return std::string("HKEY_LOCAL_MACHINE");
    if (key == HKEY_CURRENT_USER) return std::string("HKEY_CURRENT_USER");
    std::lock_guard lock(openKeysMutex);
    auto* open = reinterpret_cast<OpenKey*>(key);
    if (!openKeys.contains(open)) return std::nullopt;
    return open->path;
}

HKEY NewKeyHandle(std::string path) {
    auto* open = new OpenKey{std::move(path)};
    std::lock_guard lock(openKeysMutex);
    openKeys.insert(open);
    return reinterpret_cast<HKEY>(open);
}

std::string SubKeyPath(const std::string& base, const char* subKey) {
    auto components = SplitKeyPath(base);
    if (subKey) {
        for (auto& component : SplitKeyPath(subKey)) components.push_back(std::move(component));
    }
    return JoinKeyPath(components);
}

bool IsHiveRoot(const std::string& path) { return SplitKeyPath(path).size() == 1; }

bool IsBelow(std::string_view path, std::string_view ancestor) {
    return path.size() > ancestor.size() + 1 && path[ancestor.size()] == '\\' &&
           SameRegistryName(path.substr(0, ancestor.size()), ancestor);
}

bool KeyExists(const RegistryDocument& document, const std::string& path) {
    if (IsHiveRoot(path)) return true;
    for (const auto& section : document.sections)
        if (SameRegistryName(section.path, path) || IsBelow(section.path, path)) return true;
    return false;
}

bool HasSubKeys(const RegistryDocument& document, const std::string& path) {
    for (const auto& section : document.sections)
        if (IsBelow(section.path, path)) return true;
    return false;
}

// The path spelled as the keys that already exist are spelled, new parts as given.
std::string CanonicalPath(const RegistryDocument& document, const std::string& path) {
    auto components = SplitKeyPath(path);
    for (std::size_t depth = 1; depth < components.size(); ++depth) {
        for (const auto& section : document.sections) {
            const auto existing = SplitKeyPath(section.path);
            if (existing.size() <= depth || !SameRegistryName(existing[depth], components[depth])) continue;
            bool samePrefix = true;
            for (std::size_t i = 0; i < depth && samePrefix; ++i)
                samePrefix = SameRegistryName(existing[i], components[i]);
            if (samePrefix) {
                components[depth] = existing[depth];
                break;
            }
        }
    }
    return JoinKeyPath(components);
}

template <typename Document>
auto FindSection(Document& document, const std::string& path) -> decltype(&document.sections.front()) {
    for (auto& section : document.sections)
        if (SameRegistryName(section.path, path)) return &section;
    return nullptr;
}

RegistrySection& SectionFor(RegistryDocument& document, const std::string& path) {
    if (RegistrySection* section = FindSection(document, path)) return *section;
    return document.sections.emplace_back(RegistrySection{CanonicalPath(document, path), {}});
}

RegistryDocument LoadRegistry() {
    const auto text = ReadWholeFile(RegistryFilePath());
    return text ? ParseRegistry(*text) : RegistryDocument{};
}

LONG WriteErrorCode(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
}

// Reads the file under the writers' lock, lets change edit it, and writes it back when
// change succeeded and said it changed something.
LONG ModifyRegistry(const std::function<LONG(RegistryDocument&, bool& changed)>& change) {
    const std::string path = RegistryFilePath();
    FileLock lock;
    if (const int error = lock.Acquire(path + ".lock", FileLock::Mode::Exclusive)) return WriteErrorCode(error);
    const auto text = ReadWholeFile(path);
    RegistryDocument document = text ? ParseRegistry(*text) : RegistryDocument{};
    bool changed = false;
    const LONG result = change(document, changed);
    if (result != ERROR_SUCCESS || !changed) return result;
    if (const int error = WriteFileAtomically(path, SerializeRegistry(document))) return WriteErrorCode(error);
    return ERROR_SUCCESS;
}

std::string ValueBytes(const RegistryValue& value) {
    if (!value.verbatim.empty()) return {};
    if (value.type == REG_SZ) return value.data + '\0';
    return value.data;
}

// The file keeps one key or value per line.
bool FitsOnALine(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

std::optional<RegistryValue> ValueFromCaller(const char* valueName, DWORD type, const BYTE* data, DWORD size) {
    if ((size > 0 && !data) || (valueName && !FitsOnALine(valueName))) return std::nullopt;
    RegistryValue value;
    value.name = valueName ? valueName : "";
    value.type = type;
    const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    if (type == REG_SZ) {
        value.data = bytes.substr(0, bytes.find('\0'));
        if (!FitsOnALine(value.data)) return std::nullopt;
    } else {
        if (type == REG_DWORD && size != sizeof(DWORD)) return std::nullopt;
        value.data = bytes;
    }
    return value;
}

}  // namespace

std::string RegistryFilePath() {
    if (const char* path = std::getenv("QUORVI_REGISTRY"); path && *path) return path;
    return ProgramDirectory() + "registry.reg";
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const auto base = KeyPath(key);
    if (!base) return ERROR_INVALID_HANDLE;
    const RegistryDocument document = LoadRegistry();
    const std::string path = SubKeyPath(*base, subKey);
    if (!KeyExists(document, path)) return ERROR_FILE_NOT_FOUND;
    *result = NewKeyHandle(CanonicalPath(document, path));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM, void*, HKEY* result,
                    DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const auto base = KeyPath(key);
    if (!base) return ERROR_INVALID_HANDLE;
    if (subKey && !FitsOnALine(subKey)) return ERROR_INVALID_PARAMETER;
    const std::string requested = SubKeyPath(*base, subKey);
    std::string path;
    bool created = false;
    const LONG status = ModifyRegistry([&](RegistryDocument& document, bool& changed) {
        path = CanonicalPath(document, requested);
        if (!KeyExists(document, path)) {
            document.sections.push_back(RegistrySection{path, {}});
            created = changed = true;
        }
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) return status;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewKeyHandle(path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const auto path = KeyPath(key);
    if (!path) return ERROR_INVALID_HANDLE;
    const RegistryDocument document = LoadRegistry();
    const RegistrySection* section = FindSection(document, *path);
    if (!section) return KeyExists(document, *path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    const std::string name = valueName ? valueName : "";
    for (const auto& value : section->values) {
        if (!SameRegistryName(value.name, name)) continue;
        const std::string bytes = ValueBytes(value);
        if (type) *type = value.verbatim.empty() ? value.type : REG_NONE;
        if (!size) return ERROR_SUCCESS;
        const DWORD available = *size;
        *size = static_cast<DWORD>(bytes.size());
        if (!data) return ERROR_SUCCESS;
        if (available < bytes.size()) return ERROR_MORE_DATA;
        std::memcpy(data, bytes.data(), bytes.size());
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    const auto path = KeyPath(key);
    if (!path) return ERROR_INVALID_HANDLE;
    auto value = ValueFromCaller(valueName, type, data, size);
    if (!value) return ERROR_INVALID_PARAMETER;
    return ModifyRegistry([&](RegistryDocument& document, bool& changed) {
        if (!KeyExists(document, *path)) return ERROR_KEY_DELETED;
        auto& values = SectionFor(document, *path).values;
        changed = true;
        for (auto& existing : values) {
            if (SameRegistryName(existing.name, value->name)) {
                value->name = existing.name;
                existing = std::move(*value);
                return ERROR_SUCCESS;
            }
        }
        values.push_back(std::move(*value));
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char* className,
                  DWORD* classSize, void*) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    const auto path = KeyPath(key);
    if (!path) return ERROR_INVALID_HANDLE;
    const RegistryDocument document = LoadRegistry();
    if (!KeyExists(document, *path)) return ERROR_KEY_DELETED;
    const std::size_t depth = SplitKeyPath(*path).size();
    std::vector<std::string> children;
    for (const auto& section : document.sections) {
        if (!IsBelow(section.path, *path)) continue;
        std::string child = SplitKeyPath(section.path)[depth];
        bool known = false;
        for (const auto& existing : children) known = known || SameRegistryName(existing, child);
        if (!known) children.push_back(std::move(child));
    }
    if (index >= children.size()) return ERROR_NO_MORE_ITEMS;
    const std::string& child = children[index];
    if (child.size() + 1 > *nameSize) return ERROR_MORE_DATA;
    std::memcpy(name, child.c_str(), child.size() + 1);
    *nameSize = static_cast<DWORD>(child.size());
    if (classSize) {
        if (className && *classSize > 0) className[0] = '\0';
        *classSize = 0;
    }
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, const char* valueName) {
    const auto path = KeyPath(key);
    if (!path) return ERROR_INVALID_HANDLE;
    const std::string name = valueName ? valueName : "";
    return ModifyRegistry([&](RegistryDocument& document, bool& changed) {
        RegistrySection* section = FindSection(document, *path);
        if (!section) return ERROR_FILE_NOT_FOUND;
        changed = std::erase_if(section->values,
                                [&](const RegistryValue& value) { return SameRegistryName(value.name, name); }) > 0;
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKey(HKEY key, const char* subKey) {
    const auto base = KeyPath(key);
    if (!base) return ERROR_INVALID_HANDLE;
    const std::string path = SubKeyPath(*base, subKey);
    if (IsHiveRoot(path)) return ERROR_ACCESS_DENIED;
    return ModifyRegistry([&](RegistryDocument& document, bool& changed) {
        if (!KeyExists(document, path)) return ERROR_FILE_NOT_FOUND;
        if (HasSubKeys(document, path)) return ERROR_ACCESS_DENIED;
        std::erase_if(document.sections,
                      [&](const RegistrySection& section) { return SameRegistryName(section.path, path); });
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    auto* open = reinterpret_cast<OpenKey*>(key);
    {
        std::lock_guard lock(openKeysMutex);
        if (openKeys.erase(open) == 0) return ERROR_INVALID_HANDLE;
    }
    delete open;
    return ERROR_SUCCESS;
}
