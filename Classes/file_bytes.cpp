/*
 * Reads a whole regular file into a string and refuses anything larger than a given size. A
 * descriptor owner closes the file on every return path.
 */
#include "Classes/file_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Owns one descriptor from open and closes it when it leaves scope. A negative value, from a
// failed open, is not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) { }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};
}  // namespace

std::optional<std::string> ReadFileLimited(const std::string& path, std::uint64_t maxBytes)
{
    // Non-blocking so that a FIFO given by mistake is refused rather than waited on.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    struct stat info { };
    if (::fstat(file.get(), &info) != 0)
        return std::nullopt;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    // The size is taken once from fstat and the loop fills exactly that many bytes, so a file that
    // grows meanwhile is cut at this size.
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        errno = EFBIG;
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        // EINTR retries the read. A zero read before the buffer is full means the file shrank
        // after fstat, and is reported as EIO.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO;
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}
