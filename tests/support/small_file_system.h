#pragma once
// A small tmpfs mounted on a folder of the test's own, to meet a full or a read-only file
// system for real. Mounting needs root and the right to mount; without them Mounted() is false
// and Reason() says why, for the test to skip with it.
#include "tests/support/temp_dir.h"

#include <cstddef>
#include <string>

class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes = 64 * 1024);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    // With a trailing '/'.
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

    // Writes a file that takes every free byte but the last `leaveFree`: later writes beyond
    // those find no space left.
    void Fill(std::size_t leaveFree = 0);
    // Mounts it again read-only; false, with the reason, when that fails.
    bool MakeReadOnly();

private:
    TempDir folder_;
    std::string path_;
    std::string reason_;
    bool mounted_ = false;
};
