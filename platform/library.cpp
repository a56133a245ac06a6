#include "platform/library.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <unistd.h>
#include <unordered_map>

namespace {

// Serialises whole loads and frees, DllMain calls included, like the loader lock; recursive
// because a DllMain may load another library.
std::recursive_mutex loaderLock;

// Loads per handle; only handles in here are accepted by the other functions.
std::mutex countsMutex;
std::unordered_map<void*, int> loadCounts;

thread_local std::string lastLoadError;

bool IsLoaded(HMODULE module) {
    std::lock_guard lock(countsMutex);
    return loadCounts.contains(module);
}

int ChangeCount(void* handle, int delta) {
    std::lock_guard lock(countsMutex);
    const int count = loadCounts[handle] += delta;
    if (count <= 0) loadCounts.erase(handle);
    return count;
}

DllMainFunction EntryPoint(void* handle) {
    return reinterpret_cast<DllMainFunction>(dlsym(handle, "DllMain"));
}

DWORD CopyName(const std::string& name, char* fileName, DWORD size) {
    if (name.empty() || name.size() + 1 > size) return 0;
    std::memcpy(fileName, name.c_str(), name.size() + 1);
    return static_cast<DWORD>(name.size());
}

std::string AbsolutePath(const char* path) {
    if (path[0] == '/') return path;
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? std::string(resolved) : std::string(path);
}

}  // namespace

HMODULE LoadLibrary(const char* path) {
    lastLoadError.clear();
    if (!path || !*path) {
        lastLoadError = "no library name";
        return nullptr;
    }
    std::lock_guard loader(loaderLock);
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        lastLoadError = error ? error : "cannot load the library";
        return nullptr;
    }
    auto* module = reinterpret_cast<HMODULE>(handle);
    if (ChangeCount(handle, +1) > 1) return module;
    if (DllMainFunction entry = EntryPoint(handle); entry && !entry(module, DLL_PROCESS_ATTACH, nullptr)) {
        ChangeCount(handle, -1);
        dlclose(handle);
        lastLoadError = std::string(path) + ": DllMain refused to attach";
        return nullptr;
    }
    return module;
}

void* GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name || !IsLoaded(module)) return nullptr;
    return dlsym(module, name);
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) return FALSE;
    std::lock_guard loader(loaderLock);
    if (!IsLoaded(module)) return FALSE;
    void* handle = module;
    if (ChangeCount(handle, 0) == 1) {
        if (DllMainFunction entry = EntryPoint(handle)) entry(module, DLL_PROCESS_DETACH, nullptr);
    }
    ChangeCount(handle, -1);
    dlclose(handle);
    return TRUE;
}

DWORD GetModuleFileName(HMODULE module, char* fileName, DWORD size) {
    if (!fileName || size == 0) return 0;
    if (!module) {
        char buffer[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length <= 0) return 0;
        return CopyName(std::string(buffer, static_cast<std::size_t>(length)), fileName, size);
    }
    if (!IsLoaded(module)) return 0;
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return 0;
    return CopyName(AbsolutePath(map->l_name), fileName, size);
}

std::string LibraryLoadError() { return lastLoadError; }
