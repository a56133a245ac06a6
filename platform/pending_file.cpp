/*
 * Writes a file under a temporary "<target>.part-<pid>-<n>" name and renames it over the target
 * only on Commit, so readers see either the old file or the complete new one. Open checks the
 * target, clears part files of dead processes from its folder and creates the part file. Write
 * gathers bytes in memory, WriteAt flushes them and then overwrites in place, and Commit flushes,
 * fsyncs, closes, renames and syncs the folder. Each step records only the first errno in error_,
 * and once it is set later writes do nothing, so a caller can write freely and check the outcome
 * once at Commit.
 */
#include "platform/pending_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t kBufferLimit = 1 << 16;
constexpr std::string_view kPartMark = ".part-";

std::string DirectoryOf(const std::string& path)
{
    // "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncDirectory(const std::string& directory)
{
    // Without the folder's fsync the rename itself may not survive a crash; a folder that cannot
    // be opened is skipped, because the file is already in place.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string TemporaryNameFor(const std::string& target)
{
    // The counter makes names unique within the process and the pid makes them unique across
    // processes; Open still retries when a name is taken.
    static std::atomic<unsigned> counter{0};
    char suffix[48];
    std::snprintf(suffix, sizeof(suffix), ".part-%d-%u", static_cast<int>(::getpid()), counter++);
    return target + suffix;
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The process id of a part file's name "<name>.part-<pid>-<n>"; nothing for other names.
std::optional<pid_t> PartFileProcess(std::string_view name)
{
    // rfind takes the last mark, so "a.part-1-2.part-40-3" gives 40, and a mark at the very start,
    // with nothing before it, is refused. For "log.csv.part-4711-3" the rest is "4711-3", whose
    // parts "4711" and "3" are both digits, giving 4711.
    const std::size_t mark = name.rfind(kPartMark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    const std::string_view numbers = name.substr(mark + kPartMark.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::string_view pid = numbers.substr(0, dash);
    // At most nine digits keep the value below 10^9, within pid_t, so strtol cannot overflow.
    if (!AllDigits(pid) || !AllDigits(numbers.substr(dash + 1)) || pid.size() > 9)
        return std::nullopt;
    return static_cast<pid_t>(std::strtol(std::string(pid).c_str(), nullptr, 10));
}

bool ProcessRuns(pid_t pid)
{
    // Signal 0 only probes the process; EPERM means it exists but belongs to someone else, so any
    // error other than ESRCH counts as running.
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so EIO is supplied for the caller's Fail(errno).
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The file a symbolic link points to, else the path itself.
std::string FollowLink(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    // realpath resolves the whole chain of links; a dangling link keeps the path as given.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

void RemoveStalePartFiles(const std::string& directory)
{
    DIR* folder = ::opendir(directory.c_str());
    if (!folder)
        return;
    const int folderFd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const auto pid = PartFileProcess(entry->d_name);
        // Part files of this process and of running ones are kept, since they may still be in use.
        if (!pid || ProcessRuns(*pid))
            continue;
        struct stat info { };
        // With AT_SYMLINK_NOFOLLOW and the regular-file and owner checks, only plain files of this
        // user are removed, never the target of a link.
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid())
            continue;
        ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}

PendingFile::~PendingFile()
{
    Discard();
}

void PendingFile::Fail(int error)
{
    // Only the first error is kept; a 0 becomes EIO so that Failed() still turns true.
    if (error_ == 0)
        error_ = error != 0 ? error : EIO;
}

bool PendingFile::Open(const std::string& path)
{
    // Reopening removes the part file of an earlier Open that was never committed.
    Discard();
    error_ = 0;
    size_ = 0;
    if (path.empty()) {
        Fail(ENOENT);
        return false;
    }
    const std::string target = FollowLink(path);
    struct stat old { };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // ENOENT only means the target is new; any other stat failure stops here.
    if (!exists && errno != ENOENT) {
        Fail(errno);
        return false;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        Fail(EISDIR);
        return false;
    }
    // The rename would put a plain file in place of a pipe, a device or a socket.
    if (exists && !S_ISREG(old.st_mode)) {
        Fail(EINVAL);
        return false;
    }
    // The system's own reason first (a read-only file system says so); a file that nobody may
    // write is refused also to whoever could write it anyway.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        Fail(errno);
        return false;
    }
    if (exists && (old.st_mode & 0222) == 0) {
        Fail(EACCES);
        return false;
    }
    RemoveStalePartFiles(DirectoryOf(target));
    // O_EXCL never opens an existing file. On EEXIST the next counter value is tried, up to 16
    // times, and any other error ends the loop with errno intact for the Fail below.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        temporary_ = TemporaryNameFor(target);
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        Fail(errno);
        temporary_.clear();
        return false;
    }
    // The part file will replace the old file, so it takes over the old permission bits; a new
    // target keeps 0666 less the umask.
    if (exists)
        ::fchmod(fd_, old.st_mode & 07777);
    target_ = target;
    return true;
}

void PendingFile::Write(const void* data, std::size_t size)
{
    if (fd_ < 0 || Failed())
        return;
    // Bytes are only gathered until 64 KiB (kBufferLimit) are pending, and are then written in one
    // go.
    buffer_.append(static_cast<const char*>(data), size);
    // size_ counts only the bytes accepted by Write; WriteAt never changes it.
    size_ += size;
    if (buffer_.size() >= kBufferLimit)
        Flush();
}

void PendingFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size)
{
    if (fd_ < 0 || Failed())
        return;
    // Buffered bytes must reach the file first. pwrite does not move the file offset, so without
    // this flush the patched region might not exist yet, or a later Flush could write over the
    // patched bytes.
    Flush();
    if (Failed())
        return;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::pwrite(fd_, bytes, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            Fail(written == 0 ? EIO : errno);
            return;
        }
        bytes += written;
        offset += static_cast<std::uint64_t>(written);
        size -= static_cast<std::size_t>(written);
    }
}

void PendingFile::Flush()
{
    if (fd_ < 0 || buffer_.empty())
        return;
    if (!Failed() && !WriteAll(fd_, buffer_.data(), buffer_.size()))
        Fail(errno);
    // The buffer is dropped even after a failure, so a failed file stops holding memory.
    buffer_.clear();
}

void PendingFile::Close()
{
    if (fd_ < 0)
        return;
    // close can report a deferred write error, and that error must make Commit fail.
    if (::close(fd_) != 0)
        Fail(errno);
    fd_ = -1;
}

bool PendingFile::Commit()
{
    if (fd_ < 0)
        return false;
    Flush();
    // Syncing before the rename means the name never points to a file whose data is not yet on
    // disk.
    if (!Failed() && ::fsync(fd_) != 0)
        Fail(errno);
    Close();
    if (!Failed() && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        Fail(errno);
    if (Failed()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    // Cleared so that the destructor's Discard finds no part file to remove.
    temporary_.clear();
    SyncDirectory(DirectoryOf(target_));
    return true;
}

void PendingFile::Discard()
{
    // Discard leaves error_ as it is; only Open resets it.
    buffer_.clear();
    Close();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}
