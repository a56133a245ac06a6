/*
 * Emulates the Windows registry functions on a text file, found through QUORVI_REGISTRY or next to
 * the program. A key handle is either one of the two root constants or a heap OpenKey holding a
 * canonical path. Each non-root handle is looked up in openKeys before use, so an unknown or
 * closed handle gives ERROR_INVALID_HANDLE instead of being dereferenced. Readers load a fresh
 * RegistryTree on each call; writers go through ModifyRegistry, which locks, reloads, edits a copy
 * of the document and writes it back atomically. Because a handle holds a path and not data, a key
 * deleted after it was opened answers ERROR_KEY_DELETED.
 */
#include "platform/registry.h"

#include "platform/files.h"
#include "platform/registry_document.h"
#include "platform/registry_tree.h"
#include "platform/system_info.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace {

// Allocated by NewKeyHandle and freed only by RegCloseKey; its address serves as the HKEY.
struct OpenKey {
    std::string path;
};

std::mutex openKeysMutex;
std::unordered_set<OpenKey*> openKeys;

std::optional<std::string> KeyPath(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE)
        return std::string("HKEY_LOCAL_MACHINE");
    if (key == HKEY_CURRENT_USER)
        return std::string("HKEY_CURRENT_USER");
    std::lock_guard lock(openKeysMutex);
    auto* open = reinterpret_cast<OpenKey*>(key);
    // Membership is checked before the pointer is followed, and the path is copied out while the
    // lock is held.
    if (!openKeys.contains(open))
        return std::nullopt;
    return open->path;
}

HKEY NewKeyHandle(std::string path)
{
    // Allocated before locking, so the lock covers only the insert.
    auto* open = new OpenKey{std::move(path)};
    std::lock_guard lock(openKeysMutex);
    openKeys.insert(open);
    return reinterpret_cast<HKEY>(open);
}

std::string SubKeyPath(const std::string& base, const char* subKey)
{
    auto components = SplitKeyPath(base);
    // A null subKey names the base key itself.
    if (subKey) {
        for (auto& component : SplitKeyPath(subKey))
            components.push_back(std::move(component));
    }
    return JoinKeyPath(components);
}

bool IsHiveRoot(const std::string& path)
{
    // A single component is a root such as "HKEY_CURRENT_USER", which RegDeleteKey refuses.
    return SplitKeyPath(path).size() == 1;
}

std::shared_ptr<const RegistryTree> LoadRegistry()
{
    return LoadRegistryTree(RegistryFilePath());
}

// The section of the key in the document the tree was built from, made when the key has none.
RegistrySection& SectionFor(const RegistryTree& tree, RegistryDocument& document, const std::string& path)
{
    // The tree's section index is valid here because the document starts as a copy of the one the
    // tree was read from.
    if (const auto index = tree.SectionIndex(path))
        return document.sections[*index];
    return document.sections.emplace_back(RegistrySection{tree.Canonical(path), {}});
}

LONG WriteErrorCode(int error)
{
    // Permission and read-only errors become ERROR_ACCESS_DENIED; everything else, a full disk
    // included, becomes ERROR_WRITE_FAULT.
    return error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
}

// Reads the file under the writers' lock and lets change edit a copy of its document (the
// tree answers questions about the document as it was read), and writes the copy back when
// change succeeded and said it changed something. A file that is there but cannot be read is
// left alone.
using RegistryChange = std::function<LONG(const RegistryTree&, RegistryDocument&, bool& changed)>;

LONG ModifyRegistry(const RegistryChange& change)
{
    const std::string path = RegistryFilePath();
    FileLock lock;
    // The lock is held through reading, changing and writing, so two writers cannot both read the
    // old file and lose one of their edits.
    if (const int error = lock.Acquire(path + ".lock", FileLock::Mode::Exclusive))
        return WriteErrorCode(error);
    const auto tree = LoadRegistryTree(path);
    if (tree->ReadError())
        return WriteErrorCode(tree->ReadError());
    RegistryDocument document = tree->Document();
    bool changed = false;
    const LONG result = change(*tree, document, changed);
    // Nothing is written on failure or when nothing changed, so opening an existing key through
    // RegCreateKeyEx leaves the file untouched.
    if (result != ERROR_SUCCESS || !changed)
        return result;
    if (const int error = WriteFileAtomically(path, SerializeRegistry(document)))
        return WriteErrorCode(error);
    return ERROR_SUCCESS;
}

std::string ValueBytes(const RegistryValue& value)
{
    // A verbatim value has no bytes to give, and RegQueryValueEx reports it as REG_NONE.
    if (!value.verbatim.empty())
        return {};
    // A REG_SZ is handed out with its terminating NUL: "abc" gives 4 bytes.
    if (value.type == REG_SZ)
        return value.data + '\0';
    return value.data;
}

// The file keeps one key or value per line.
bool FitsOnALine(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

std::optional<RegistryValue> ValueFromCaller(const char* valueName, DWORD type, const BYTE* data, DWORD size)
{
    // Data must be given when size is nonzero, and a name with a line break would not fit the
    // file's one-line layout.
    if ((size > 0 && !data) || (valueName && !FitsOnALine(valueName)))
        return std::nullopt;
    RegistryValue value;
    value.name = valueName ? valueName : "";
    value.type = type;
    const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    if (type == REG_SZ) {
        // The string ends at the first NUL: "abc\0" with size 4 stores "abc", and bytes without a
        // NUL are kept whole.
        value.data = bytes.substr(0, bytes.find('\0'));
        if (!FitsOnALine(value.data))
            return std::nullopt;
    } else {
        // A REG_DWORD must be exactly 4 bytes; other types are stored as given.
        if (type == REG_DWORD && size != sizeof(DWORD))
            return std::nullopt;
        value.data = bytes;
    }
    return value;
}

}  // namespace

std::string RegistryFilePath()
{
    // An empty variable counts as unset.
    if (const char* path = std::getenv("QUORVI_REGISTRY"); path && *path)
        return path;
    return ProgramDirectory() + "registry.reg";
}

std::string RegistryNamedFile(const std::string& value)
{
    // Absolute paths and bare names come back unchanged; a relative path with a folder is read
    // from the registry file's folder, so "data/x.csv" with "/opt/q/registry.reg" gives
    // "/opt/q/data/x.csv".
    if (value.empty() || value.front() == '/' || value.find('/') == std::string::npos)
        return value;
    const std::string registry = RegistryFilePath();
    // When the registry path has no '/', rfind returns npos and npos + 1 is 0, so value comes back
    // as it is.
    return registry.substr(0, registry.rfind('/') + 1) + value;
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const auto base = KeyPath(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    const auto tree = LoadRegistry();
    const std::string path = SubKeyPath(*base, subKey);
    // The handle stores the tree's canonical spelling of the path, so later lookups match the
    // file.
    if (!tree->Exists(path))
        return ERROR_FILE_NOT_FOUND;
    *result = NewKeyHandle(tree->Canonical(path));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM, void*, HKEY* result, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const auto base = KeyPath(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    // Checked before locking, since a key name with a line break cannot be written.
    if (subKey && !FitsOnALine(subKey))
        return ERROR_INVALID_PARAMETER;
    const std::string requested = SubKeyPath(*base, subKey);
    std::string path;
    bool created = false;
    const LONG status = ModifyRegistry([&](const RegistryTree& tree, RegistryDocument& document, bool& changed) {
        // Canonicalized under the lock, against the file as it is now.
        path = tree.Canonical(requested);
        if (!tree.Exists(path)) {
            // A new key is an empty section appended at the end; created is what sets the
            // disposition below.
            document.sections.push_back(RegistrySection{path, {}});
            created = changed = true;
        }
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
        return status;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewKeyHandle(path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    const auto path = KeyPath(key);
    if (!path)
        return ERROR_INVALID_HANDLE;
    const auto tree = LoadRegistry();
    const std::vector<RegistryValue>* values = tree->Values(*path);
    // A key that exists but has no values gives ERROR_FILE_NOT_FOUND; a key that is gone gives
    // ERROR_KEY_DELETED.
    if (!values)
        return tree->Exists(*path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    // A null name asks for the unnamed value "".
    const std::string name = valueName ? valueName : "";
    for (const auto& value : *values) {
        if (!SameRegistryName(value.name, name))
            continue;
        const std::string bytes = ValueBytes(value);
        if (type)
            *type = value.verbatim.empty() ? value.type : REG_NONE;
        // Without size only the type is reported; with size but no data, only the needed size.
        if (!size)
            return ERROR_SUCCESS;
        const DWORD available = *size;
        *size = static_cast<DWORD>(bytes.size());
        if (!data)
            return ERROR_SUCCESS;
        // *size already holds the needed count: asking for "abc" with *size 3 returns
        // ERROR_MORE_DATA with *size set to 4.
        if (available < bytes.size())
            return ERROR_MORE_DATA;
        std::memcpy(data, bytes.data(), bytes.size());
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    const auto path = KeyPath(key);
    if (!path)
        return ERROR_INVALID_HANDLE;
    // Validated before the lock is taken, so bad input never reaches the file.
    auto value = ValueFromCaller(valueName, type, data, size);
    if (!value)
        return ERROR_INVALID_PARAMETER;
    return ModifyRegistry([&](const RegistryTree& tree, RegistryDocument& document, bool& changed) {
        if (!tree.Exists(*path))
            return ERROR_KEY_DELETED;
        // SectionFor adds a section when the key exists without one of its own.
        auto& values = SectionFor(tree, document, *path).values;
        // The file is rewritten even when the new value equals the old one.
        changed = true;
        for (auto& existing : values) {
            if (SameRegistryName(existing.name, value->name)) {
                // A replaced value keeps its name as stored, not the caller's spelling.
                value->name = existing.name;
                existing = std::move(*value);
                return ERROR_SUCCESS;
            }
        }
        values.push_back(std::move(*value));
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char* className, DWORD* classSize, void*)
{
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    const auto path = KeyPath(key);
    if (!path)
        return ERROR_INVALID_HANDLE;
    const auto tree = LoadRegistry();
    if (!tree->Exists(*path))
        return ERROR_KEY_DELETED;
    const std::string* child = tree->SubKey(*path, index);
    if (!child)
        return ERROR_NO_MORE_ITEMS;
    // *nameSize counts the terminating NUL on input but not on output: child "Fonts" needs at
    // least 6 and comes back as 5. On ERROR_MORE_DATA it is left unchanged.
    if (child->size() + 1 > *nameSize)
        return ERROR_MORE_DATA;
    std::memcpy(name, child->c_str(), child->size() + 1);
    *nameSize = static_cast<DWORD>(child->size());
    // Keys have no classes here, so the class is always empty.
    if (classSize) {
        if (className && *classSize > 0)
            className[0] = '\0';
        *classSize = 0;
    }
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, const char* valueName)
{
    const auto path = KeyPath(key);
    if (!path)
        return ERROR_INVALID_HANDLE;
    const std::string name = valueName ? valueName : "";
    return ModifyRegistry([&](const RegistryTree& tree, RegistryDocument& document, bool& changed) {
        const auto section = tree.SectionIndex(*path);
        // A key without a section of its own has no values to delete.
        if (!section)
            return ERROR_FILE_NOT_FOUND;
        // Every value matching the name is removed, and changed is true only when at least one
        // was.
        changed = std::erase_if(document.sections[*section].values,
                                [&](const RegistryValue& value) { return SameRegistryName(value.name, name); })
            > 0;
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegDeleteKey(HKEY key, const char* subKey)
{
    const auto base = KeyPath(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    const std::string path = SubKeyPath(*base, subKey);
    // Roots are refused before the file is locked.
    if (IsHiveRoot(path))
        return ERROR_ACCESS_DENIED;
    return ModifyRegistry([&](const RegistryTree& tree, RegistryDocument& document, bool& changed) {
        if (!tree.Exists(path))
            return ERROR_FILE_NOT_FOUND;
        // Only keys without subkeys can be deleted.
        if (tree.HasSubKeys(path))
            return ERROR_ACCESS_DENIED;
        // Only the key's own section is removed; a key with no section still counts as changed.
        if (const auto section = tree.SectionIndex(path))
            document.sections.erase(document.sections.begin() + static_cast<std::ptrdiff_t>(*section));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegCloseKey(HKEY key)
{
    // Root constants are never allocated and need no closing.
    if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    auto* open = reinterpret_cast<OpenKey*>(key);
    {
        std::lock_guard lock(openKeysMutex);
        // An unknown or already closed handle is rejected before anything is freed; the delete
        // happens outside the lock, once the handle can no longer be found.
        if (openKeys.erase(open) == 0)
            return ERROR_INVALID_HANDLE;
    }
    delete open;
    return ERROR_SUCCESS;
}
