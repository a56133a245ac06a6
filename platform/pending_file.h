#pragma once
// An output file that appears under its name only when it is complete, so that a full disk, a
// failed write or a process killed half-way never leaves a cut file, and an older file of that
// name stays whole until the new one is. The bytes go to "<name>.part-<pid>-<n>" beside the
// target; Commit flushes, syncs and renames it into place; Discard (or destruction without
// Commit) removes it. The first failure is remembered with its errno, so the outcome is known
// at Commit. A symbolic link as target is followed: the file it points to is replaced.
#include <cstddef>
#include <cstdint>
#include <string>

class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // False when the target cannot be written: a missing or unwritable folder, a folder, pipe,
    // device or socket of that name, or a read-only file (no write permission for anybody,
    // whoever we are).
    // Also removes the part files that killed processes left in the target's folder.
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    bool Failed() const { return error_ != 0; }
    // The errno of the first failure, 0 when there was none.
    int Error() const { return error_; }

    void Write(const void* data, std::size_t size);
    // Overwrites bytes already written (for sizes known only at the end).
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    std::uint64_t Size() const { return size_; }

    // Flushes, syncs and renames into place; false (and nothing left behind) on any failure.
    bool Commit();
    void Discard();

private:
    void Fail(int error);
    void Flush();
    void Close();

    int fd_ = -1;
    int error_ = 0;
    std::uint64_t size_ = 0;
    std::string target_;
    std::string temporary_;
    std::string buffer_;
};

// Removes the files "<name>.part-<pid>-<n>" in the folder whose process no longer runs:
// what a process killed between writing and renaming left behind.
void RemoveStalePartFiles(const std::string& directory);
