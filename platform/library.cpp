/*
 * Emulates the Win32 library calls over dlopen. loaderLock serialises whole loads and frees, and
 * loadCounts mirrors dlopen's count per handle, so DllMain gets DLL_PROCESS_ATTACH only on the
 * first load and DLL_PROCESS_DETACH only on the last free. The other calls reject any handle
 * missing from that map.
 */
#include "platform/library.h"

#include <climits>
#include <cstdint>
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
// dlopen returns the same handle for a library that is already loaded, so one entry counts all of
// its loads.
std::unordered_map<void*, int> loadCounts;

// thread_local, so a load on one thread never overwrites another thread's message.
thread_local std::string lastLoadError;

bool IsLoaded(HMODULE module)
{
    std::lock_guard lock(countsMutex);
    return loadCounts.contains(module);
}

int ChangeCount(void* handle, int delta)
{
    std::lock_guard lock(countsMutex);
    // operator[] starts an unknown handle at 0; a zero delta therefore just reads the count, and
    // an entry that falls to 0 or below is erased.
    const int count = loadCounts[handle] += delta;
    if (count <= 0)
        loadCounts.erase(handle);
    return count;
}

DllMainFunction EntryPoint(void* handle)
{
    return reinterpret_cast<DllMainFunction>(dlsym(handle, "DllMain"));
}

DWORD CopyName(const std::string& name, char* fileName, DWORD size)
{
    // The name and its terminating zero must both fit: a 10-character name needs size 11 and
    // returns 10.
    if (name.empty() || name.size() + 1 > size)
        return 0;
    std::memcpy(fileName, name.c_str(), name.size() + 1);
    return static_cast<DWORD>(name.size());
}

struct SegmentSearch {
    std::uintptr_t first;
    std::uintptr_t end;
    bool needCode;
    bool found;
};

// Called for each loaded object: does one of its loaded segments hold the whole range?
int FindSegment(dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<SegmentSearch*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || (search->needCode && !(header.p_flags & PF_X)))
            continue;
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        // The whole range must lie within one segment, so a range spanning two adjacent segments
        // is not found; a non-zero return stops dl_iterate_phdr.
        if (search->first >= start && search->end <= start + header.p_memsz) {
            search->found = true;
            return 1;
        }
    }
    return 0;
}

bool InLoadedSegment(const void* address, std::size_t size, bool needCode)
{
    const auto first = reinterpret_cast<std::uintptr_t>(address);
    // A null address, or a range that wraps past the top of the address space, is rejected.
    if (!address || first + size < first)
        return false;
    SegmentSearch search{first, first + size, needCode, false};
    dl_iterate_phdr(FindSegment, &search);
    return search.found;
}

std::string AbsolutePath(const char* path)
{
    if (path[0] == '/')
        return path;
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? std::string(resolved) : std::string(path);
}

}  // namespace

HMODULE LoadLibrary(const char* path)
{
    lastLoadError.clear();
    if (!path || !*path) {
        lastLoadError = "no library name";
        return nullptr;
    }
    std::lock_guard loader(loaderLock);
    // RTLD_NOW resolves every symbol now, so a missing one fails the load here and not at its
    // first call; RTLD_LOCAL keeps this library's symbols from resolving libraries loaded later.
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        lastLoadError = error ? error : "cannot load the library";
        return nullptr;
    }
    auto* module = reinterpret_cast<HMODULE>(handle);
    if (ChangeCount(handle, +1) > 1)
        return module;
    // A library with no DllMain attaches; a refusal undoes both the count and the dlopen.
    if (DllMainFunction entry = EntryPoint(handle); entry && !entry(module, DLL_PROCESS_ATTACH, nullptr)) {
        ChangeCount(handle, -1);
        dlclose(handle);
        lastLoadError = std::string(path) + ": DllMain refused to attach";
        return nullptr;
    }
    return module;
}

void* GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name || !IsLoaded(module))
        return nullptr;
    return dlsym(module, name);
}

void* GetDataObject(HMODULE module, const char* name, std::size_t size)
{
    void* address = GetProcAddress(module, name);
    if (!address)
        return nullptr;
    Dl_info info{};
    ElfW(Sym)* symbol = nullptr;
    link_map* owner = nullptr;
    link_map* library = nullptr;
    // dladdr1 reports the symbol that contains address: it must begin exactly there, be a data
    // object and not a function, and hold at least size bytes.
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&symbol), RTLD_DL_SYMENT) || !symbol
        || info.dli_saddr != address || ELF64_ST_TYPE(symbol->st_info) != STT_OBJECT || symbol->st_size < size)
        return nullptr;
    // dlsym also searches the library's dependencies, so the defining object's link map must be
    // the module's own.
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP)
        || dlinfo(module, RTLD_DI_LINKMAP, &library) != 0 || owner != library)
        return nullptr;
    return address;
}

bool IsCodeAddress(const void* address)
{
    return InLoadedSegment(address, 1, true);
}

bool IsMappedData(const void* address, std::size_t size)
{
    return InLoadedSegment(address, size, false);
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
    std::lock_guard loader(loaderLock);
    if (!IsLoaded(module))
        return FALSE;
    void* handle = module;
    // The detach call runs while the count still includes this load, so GetProcAddress on the
    // module keeps working from inside DllMain.
    if (ChangeCount(handle, 0) == 1) {
        if (DllMainFunction entry = EntryPoint(handle))
            entry(module, DLL_PROCESS_DETACH, nullptr);
    }
    ChangeCount(handle, -1);
    // Each LoadLibrary did its own dlopen, so each free closes once.
    dlclose(handle);
    return TRUE;
}

DWORD GetModuleFileName(HMODULE module, char* fileName, DWORD size)
{
    if (!fileName || size == 0)
        return 0;
    if (!module) {
        char buffer[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (length <= 0)
            return 0;
        return CopyName(std::string(buffer, static_cast<std::size_t>(length)), fileName, size);
    }
    if (!IsLoaded(module))
        return 0;
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return 0;
    return CopyName(AbsolutePath(map->l_name), fileName, size);
}

std::string LibraryLoadError()
{
    return lastLoadError;
}
