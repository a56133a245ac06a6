/*
 * Mounts a size-limited tmpfs over a fresh temporary directory and records in reason_ why when the
 * process is not root or mount fails. The destructor detaches it before folder_, a member, removes
 * the directory. Fill takes up the space with one filler file and can give some back, and
 * MakeReadOnly remounts the same tmpfs read-only.
 */
#include "tests/support/small_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

// folder_ is declared before path_, so it already exists when path_ is taken from it.
SmallFileSystem::SmallFileSystem(std::size_t bytes) : path_(folder_.Path())
{
    if (::geteuid() != 0) {
        reason_ = "a file system can be mounted for the test only when it runs as root";
        return;
    }
    // e.g. the default 65536 bytes gives "size=65536,mode=0777"; the mode lets any user write into
    // the mounted root.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        reason_ = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
}

void SmallFileSystem::Fill(std::size_t leaveFree)
{
    const int fd = ::open(File("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::vector<char> block(4096, 'x');
    // Whole 4096-byte blocks until one fails for lack of space, then single bytes, so less than a
    // block of room is left over as well.
    while (::write(fd, block.data(), block.size()) > 0) { }
    while (::write(fd, block.data(), 1) > 0) { }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // e.g. a filler of 61440 bytes with leaveFree 4096 is cut to 57344, leaving 4096 bytes free;
    // the cut never goes below 0.
    if (leaveFree > 0 && size > 0 && ::ftruncate(fd, std::max<off_t>(0, size - static_cast<off_t>(leaveFree))) != 0)
        reason_ = std::string("freeing room in the filler failed: ") + std::strerror(errno);
    ::close(fd);
}

bool SmallFileSystem::MakeReadOnly()
{
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0)
        return true;
    reason_ = std::string("mounting the tmpfs read-only failed: ") + std::strerror(errno);
    return false;
}
