#pragma once
// File helpers shared by the registry, the second-copy primitives and the file errors shown.
#include <string>

// Writes the content as a PendingFile (pending_file.h): a failure at any step leaves the old
// file whole. Returns 0 or an errno value.
int WriteFileAtomically(const std::string& path, const std::string& content);

// A file error as the user reads it: "<path>: <the system's reason>" ("Read-only file system",
// "No space left on device", ...); the path alone when the reason is not known (error 0).
std::string FileErrorText(const std::string& path, int error);

// An flock on a file of its own, released when the object ends (or the process dies).
class FileLock {
public:
    enum class Mode { Shared, Exclusive };
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Waits for the lock; creates the lock file when needed. Returns 0 or an errno value.
    int Acquire(const std::string& path, Mode mode);
    // Returns true when the lock was taken at once, false when another holder has it or on failure.
    bool TryAcquire(const std::string& path, Mode mode);
    // Changes the lock held on the same file (not atomic: flock drops and retakes it).
    bool Change(Mode mode, bool wait);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int Open(const std::string& path);
    int fd_ = -1;
};
