#include "platform/single_instance.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr DWORD ErrorFileNotFound = 2;
constexpr DWORD ErrorInvalidHandle = 6;
constexpr DWORD ErrorNotEnoughMemory = 8;
constexpr DWORD ErrorInvalidParameter = 87;
constexpr DWORD ErrorAccessDenied = 5;

thread_local DWORD lastError = 0;

// Whoever holds a handle holds a shared lock on the object's holder file; an exclusive lock
// taken at once therefore means nobody does. The guard file makes the look-and-take atomic
// between processes.
struct NamedObject {
    bool isMapping = false;
    bool created = false;  // this handle created the mapping's memory and removes it at the end
    std::string name;      // the object's key in file and shared-memory names
    FileLock holder;
    int memoryFd = -1;
    std::size_t size = 0;
};

std::mutex tableMutex;
std::unordered_set<NamedObject*> liveObjects;
std::unordered_map<const void*, std::size_t> liveViews;

HANDLE Fail(DWORD error)
{
    lastError = error;
    return nullptr;
}

std::string ObjectKey(const char* name, const char* kind)
{
    std::string key = "quorvi-" + std::to_string(::getuid()) + "-" + kind + "-";
    for (const char* c = name; *c; ++c)
        key += (*c == '/' || *c == '\\') ? '_' : *c;
    return key;
}

std::string LockDirectory()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/')
        return runtime;
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : temporary.string();
}

std::string LockPath(const std::string& key, const char* suffix)
{
    return LockDirectory() + "/" + key + suffix;
}

// Shared-memory names are system-wide, lock files live in the lock directory: the memory's
// name carries the directory, so that copies whose runtime directories differ never meet, and
// never remove each other's memory.
std::string NamespaceTag()
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(LockDirectory(), error);
    const std::string directory = error ? LockDirectory() : canonical.string();
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : directory) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string SharedMemoryName(const std::string& key)
{
    return "/" + key + "-" + NamespaceTag();
}

// Takes a shared hold on the object; tells whether the object already had holders.
// Returns 0 or an errno value.
int Hold(NamedObject& object, bool& existed)
{
    FileLock guard;
    if (const int error = guard.Acquire(LockPath(object.name, ".guard"), FileLock::Mode::Exclusive))
        return error;
    const std::string holderPath = LockPath(object.name, ".lock");
    existed = !object.holder.TryAcquire(holderPath, FileLock::Mode::Exclusive);
    if (existed)
        return object.holder.Acquire(holderPath, FileLock::Mode::Shared);
    return object.holder.Change(FileLock::Mode::Shared, true) ? 0 : errno;
}

HANDLE Register(NamedObject* object)
{
    std::lock_guard lock(tableMutex);
    liveObjects.insert(object);
    return object;
}

NamedObject* Find(HANDLE handle)
{
    std::lock_guard lock(tableMutex);
    auto* object = static_cast<NamedObject*>(handle);
    return liveObjects.contains(object) ? object : nullptr;
}

DWORD ErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT: return ErrorFileNotFound;
    case EACCES:
    case EPERM: return ErrorAccessDenied;
    case ENOMEM:
    case ENOSPC: return ErrorNotEnoughMemory;
    default: return ErrorInvalidParameter;
    }
}

bool ValidName(const char* name)
{
    return name && *name;
}

// Opens the shared memory of a mapping that has other holders.
bool OpenExistingMemory(NamedObject& object, bool writable)
{
    object.memoryFd = ::shm_open(SharedMemoryName(object.name).c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    struct stat status { };
    if (object.memoryFd < 0 || ::fstat(object.memoryFd, &status) != 0)
        return false;
    object.size = static_cast<std::size_t>(status.st_size);
    return true;
}

// Only the handle that created the memory removes its name, while it still holds it, so that
// nobody can take the name for new memory in between. Memory left by a process that died has
// no holder, and the next creator replaces it.
void CloseMapping(NamedObject& object)
{
    if (object.created) {
        FileLock guard;
        if (guard.Acquire(LockPath(object.name, ".guard"), FileLock::Mode::Exclusive) == 0)
            ::shm_unlink(SharedMemoryName(object.name).c_str());
    }
    object.holder.Release();
    if (object.memoryFd >= 0)
        ::close(object.memoryFd);
}

}  // namespace

DWORD GetLastError()
{
    return lastError;
}

HANDLE CreateMutex(void*, BOOL, const char* name)
{
    if (!ValidName(name))
        return Fail(ErrorInvalidParameter);
    auto object = std::make_unique<NamedObject>();
    object->name = ObjectKey(name, "mutex");
    bool existed = false;
    if (const int error = Hold(*object, existed))
        return Fail(ErrorFromErrno(error));
    lastError = existed ? ERROR_ALREADY_EXISTS : 0;
    return Register(object.release());
}

HANDLE CreateFileMapping(HANDLE file, void*, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name)
{
    const std::uint64_t size = (std::uint64_t(sizeHigh) << 32) | sizeLow;
    if (file != INVALID_HANDLE_VALUE || !ValidName(name) || size == 0)
        return Fail(ErrorInvalidParameter);
    const bool writable = protect == PAGE_READWRITE;
    auto object = std::make_unique<NamedObject>();
    object->isMapping = true;
    object->name = ObjectKey(name, "mapping");
    bool existed = false;
    if (const int error = Hold(*object, existed))
        return Fail(ErrorFromErrno(error));
    if (existed) {
        if (!OpenExistingMemory(*object, writable)) {
            const int error = errno;
            CloseMapping(*object);
            return Fail(ErrorFromErrno(error));
        }
        lastError = ERROR_ALREADY_EXISTS;
        return Register(object.release());
    }
    // Nobody holds it: whatever memory has this name was left by a copy that died.
    const std::string memoryName = SharedMemoryName(object->name);
    ::shm_unlink(memoryName.c_str());
    object->memoryFd = ::shm_open(memoryName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    object->created = object->memoryFd >= 0;
    if (object->memoryFd < 0 || ::ftruncate(object->memoryFd, static_cast<off_t>(size)) != 0) {
        const int error = errno;
        CloseMapping(*object);
        return Fail(ErrorFromErrno(error));
    }
    object->size = size;
    lastError = 0;
    return Register(object.release());
}

HANDLE OpenFileMapping(DWORD access, BOOL, const char* name)
{
    if (!ValidName(name))
        return Fail(ErrorInvalidParameter);
    auto object = std::make_unique<NamedObject>();
    object->isMapping = true;
    object->name = ObjectKey(name, "mapping");
    bool existed = false;
    if (const int error = Hold(*object, existed))
        return Fail(ErrorFromErrno(error));
    if (!existed || !OpenExistingMemory(*object, (access & FILE_MAP_WRITE) != 0)) {
        CloseMapping(*object);
        return Fail(ErrorFileNotFound);
    }
    lastError = 0;
    return Register(object.release());
}

void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, std::size_t bytes)
{
    NamedObject* object = Find(mapping);
    if (!object || !object->isMapping)
        return Fail(ErrorInvalidHandle);
    const std::uint64_t offset = (std::uint64_t(offsetHigh) << 32) | offsetLow;
    if (offset >= object->size || offset % static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) != 0)
        return Fail(ErrorInvalidParameter);
    if (bytes == 0)
        bytes = object->size - offset;
    if (bytes > object->size - offset)
        return Fail(ErrorAccessDenied);
    const int protection = PROT_READ | ((access & FILE_MAP_WRITE) ? PROT_WRITE : 0);
    void* view = ::mmap(nullptr, bytes, protection, MAP_SHARED, object->memoryFd, static_cast<off_t>(offset));
    if (view == MAP_FAILED)
        return Fail(ErrorFromErrno(errno));
    std::lock_guard lock(tableMutex);
    liveViews[view] = bytes;
    lastError = 0;
    return view;
}

BOOL UnmapViewOfFile(const void* view)
{
    std::size_t bytes;
    {
        std::lock_guard lock(tableMutex);
        const auto found = liveViews.find(view);
        if (found == liveViews.end())
            return FALSE;
        bytes = found->second;
        liveViews.erase(found);
    }
    ::munmap(const_cast<void*>(view), bytes);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    NamedObject* object;
    {
        std::lock_guard lock(tableMutex);
        object = static_cast<NamedObject*>(handle);
        if (liveObjects.erase(object) == 0) {
            lastError = ErrorInvalidHandle;
            return FALSE;
        }
    }
    if (object->isMapping)
        CloseMapping(*object);
    delete object;
    lastError = 0;
    return TRUE;
}
