/*
 * Writes whole files through PendingFile and turns errno values into readable messages. FileLock
 * wraps an flock taken on a descriptor of a dedicated lock file: Held reports it while fd_ is
 * non-negative, and closing that descriptor drops the lock.
 */
#include "platform/files.h"

#include "platform/pending_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

int LockOperation(FileLock::Mode mode)
{
    return mode == FileLock::Mode::Shared ? LOCK_SH : LOCK_EX;
}

}  // namespace

int WriteFileAtomically(const std::string& path, const std::string& content)
{
    PendingFile file;
    if (!file.Open(path))
        return file.Error();
    file.Write(content.data(), content.size());
    return file.Commit() ? 0 : file.Error();
}

std::string FileErrorText(const std::string& path, int error)
{
    if (error == 0)
        return path;
    char buffer[256];
    // This is the GNU strerror_r, which returns a pointer that may or may not point into buffer,
    // so the returned pointer is used.
    return path + ": " + ::strerror_r(error, buffer, sizeof buffer);
}

// The source is left at -1, so its destructor closes nothing.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock()
{
    Release();
}

int FileLock::Open(const std::string& path)
{
    // Dropping any held lock first means a failed Acquire or TryAcquire leaves nothing held;
    // O_CLOEXEC keeps the descriptor out of programs the process executes.
    Release();
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

int FileLock::Acquire(const std::string& path, Mode mode)
{
    const int fd = Open(path);
    if (fd < 0)
        return errno;
    while (::flock(fd, LockOperation(mode)) != 0) {
        if (errno == EINTR)
            continue;
        // errno is saved before close can overwrite it.
        const int error = errno;
        ::close(fd);
        return error;
    }
    fd_ = fd;
    return 0;
}

bool FileLock::TryAcquire(const std::string& path, Mode mode)
{
    const int fd = Open(path);
    if (fd < 0)
        return false;
    // LOCK_NB makes the call fail at once when another holder has a conflicting lock.
    if (::flock(fd, LockOperation(mode) | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool FileLock::Change(Mode mode, bool wait)
{
    if (fd_ < 0)
        return false;
    int result;
    do {
        result = ::flock(fd_, LockOperation(mode) | (wait ? 0 : LOCK_NB));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void FileLock::Release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}
