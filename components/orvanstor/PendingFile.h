#pragma once
// An output file that appears under its name only when it is complete: the bytes go to a
// temporary file beside it, which Commit renames into place; Discard (or destruction without
// Commit) removes it. Every failed write is remembered, so the outcome is known at Commit.
#include <cstddef>
#include <cstdint>
#include <string>

class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    // False when the target cannot be written (missing folder, no permission, a folder there).
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    bool Failed() const { return failed_; }

    void Write(const void* data, std::size_t size);
    // Overwrites bytes already written (for sizes known only at the end).
    void WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    std::uint64_t Size() const { return size_; }

    // Flushes, syncs and renames into place; false (and nothing left behind) on any failure.
    bool Commit();
    void Discard();

private:
    void Flush();
    void Close();

    int fd_ = -1;
    bool failed_ = false;
    std::uint64_t size_ = 0;
    std::string target_;
    std::string temporary_;
    std::string buffer_;
};
