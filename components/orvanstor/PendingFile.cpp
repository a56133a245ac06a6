/*
 * Writes an output file through a temporary file beside the target, named after it with ".part-",
 * the process id and a counter, and gives it the target's name only on success. Open checks the
 * target and creates the temporary file exclusively. Write collects bytes in a memory buffer that
 * is passed to write(2) once it reaches 64 KiB, and WriteAt flushes that buffer before it patches
 * bytes in place. Commit flushes, syncs, closes and renames, while Discard closes and unlinks.
 * failed_ stays set once a write fails: later writes are ignored, and Commit then removes the
 * temporary file and returns false.
 */
#include "components/orvanstor/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// Write flushes as soon as the buffer holds this many bytes (65536), so a single 70000-byte Write
// goes straight to the file.
constexpr std::size_t kBufferLimit = 1 << 16;

// Loops because write may take fewer bytes than asked; an interrupted call is retried, and a zero
// return counts as failure so the loop cannot spin forever.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The atomic counter gives each call in the process a new name and the pid separates processes,
// e.g. "out.dat" becomes "out.dat.part-1234-0".
std::string TemporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    char suffix[48];
    std::snprintf(suffix, sizeof(suffix), ".part-%d-%u", static_cast<int>(::getpid()), counter++);
    return target + suffix;
}

// A target that does not exist yet counts as writable because rename will create it; any other
// stat failure, such as a missing folder, or an existing directory, is refused.
bool TargetWritable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
    return !S_ISDIR(info.st_mode) && ::access(path.c_str(), W_OK) == 0;
}

}  // namespace

PendingFile::~PendingFile() { Discard(); }

// Up to 16 names are tried: O_EXCL makes open fail with EEXIST on a name that is taken, and the
// next call gives a new counter; any other error ends the attempts. The temporary file sits beside
// the target because rename cannot move a file across file systems.
bool PendingFile::Open(const std::string& path) {
    Discard();
    failed_ = false;
    size_ = 0;
    if (path.empty() || !TargetWritable(path)) return false;
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        temporary_ = TemporaryNameFor(path);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    target_ = path;
    return true;
}

void PendingFile::Write(const void* data, std::size_t size) {
    if (fd_ < 0 || failed_) return;
    buffer_.append(static_cast<const char*>(data), size);
    // size_ counts only bytes appended by Write; WriteAt overwrites and leaves it unchanged.
    size_ += size;
    if (buffer_.size() >= kBufferLimit) Flush();
}

void PendingFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    if (fd_ < 0 || failed_) return;
    // Buffered bytes have not reached the file yet, so a patch aimed at them would land past the
    // end or be overwritten by a later flush.
    Flush();
    if (failed_) return;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::pwrite(fd_, bytes, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed_ = true;
            return;
        }
        bytes += written;
        offset += static_cast<std::uint64_t>(written);
        size -= static_cast<std::size_t>(written);
    }
}

void PendingFile::Flush() {
    if (fd_ < 0 || buffer_.empty()) return;
    if (!failed_ && !WriteAll(fd_, buffer_.data(), buffer_.size())) failed_ = true;
    // The buffer is dropped even after a failure, so a failed file holds no memory.
    buffer_.clear();
}

void PendingFile::Close() {
    if (fd_ < 0) return;
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
}

// fsync comes before rename so the contents are on disk before the target name appears; on any
// failure the temporary file is unlinked and the target stays untouched.
bool PendingFile::Commit() {
    if (fd_ < 0) return false;
    Flush();
    if (!failed_ && ::fsync(fd_) != 0) failed_ = true;
    Close();
    if (!failed_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) failed_ = true;
    if (failed_) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    return true;
}

void PendingFile::Discard() {
    buffer_.clear();
    Close();
    // A second Discard does nothing more: Close ignores a closed descriptor and temporary_ is
    // empty.
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}
