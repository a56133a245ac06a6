/*
 * Writes a plain-text trace. ReadLogMode reads a registry value that decides whether tracing is
 * on. The formatting helpers build each line and cut it to MaxLineBytes without splitting a UTF-8
 * sequence, and LogWrite appends it. Each LogWrite opens the file found by LogFilePath, writes
 * under a non-blocking exclusive lock and closes it, so no descriptor is held between lines. MLOG
 * writes a line ending in " {" and its destructor writes "}", so nested MLOG objects nest their
 * braces in the file.
 */
#include "Classes/mlog.h"

#include "platform/registry.h"
#include "platform/system_info.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

bool LogEnabled = false;

namespace {

constexpr char LogFileBaseName[] = "LOGFILE.TXT";
// A line as the trace writes it at most.
constexpr std::size_t MaxLineBytes = 255;
constexpr std::string_view StepOpening = "\r\n";
constexpr std::string_view StepClosing = " {";

// Cuts text to at most limit bytes without splitting a UTF-8 sequence.
std::string_view CutUtf8(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // This backs up over UTF-8 continuation bytes (10xxxxxx). For example, with limit 4 on "abc"
    // followed by a two-byte é, text[4] is é's second byte, so end becomes 3 and "abc" is
    // returned.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Formats with printf rules and cuts the result to limit bytes.
std::string FormatCut(std::size_t limit, const char* format, va_list args)
{
    if (format == nullptr)
        return {};
    va_list measuring;
    // vsnprintf consumes a va_list, so the length is measured on a copy and args stays usable for
    // the real write.
    va_copy(measuring, args);
    const int n = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (n < 0)
        return {};
    // The string has room for the terminating null after its n bytes, so passing size()+1 to
    // vsnprintf stays in bounds.
    std::string text(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    // The text is cut only after formatting, so CutUtf8 can keep UTF-8 sequences whole, which a
    // byte limit passed to vsnprintf would not.
    text.resize(CutUtf8(text, limit).size());
    return text;
}

void WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        // This loops because write may take only part of the text. EINTR is retried, and any other
        // error or a zero-byte write drops the rest of the text.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

bool ReadLogMode()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "software\\vantorel\\quorvi", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG result = RegQueryValueEx(key, "LogMode", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value && value == 1;
}

std::string LogFilePath()
{
    // The check runs on every call, so later lines can go to another directory if the permissions
    // change.
    if (::access(".", W_OK) == 0)
        return LogFileBaseName;
    return WritableDirectory(UserFolder::State) + LogFileBaseName;
}

void DeleteLogFile()
{
    ::unlink(LogFilePath().c_str());
}

void LogWrite(const char* text)
{
    if (text == nullptr)
        return;
    // O_APPEND puts each line at the end even while another process appends. The 0644 mode only
    // matters when the file is created.
    const int fd = ::open(LogFilePath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // With LOCK_NB the line is dropped instead of waiting while someone else holds the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        WriteAll(fd, text);
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
}

void LogPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string line = FormatCut(MaxLineBytes, format, args);
    va_end(args);
    LogWrite(line.c_str());
}

MLOG::MLOG(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text's limit leaves room for the CR LF before it and the " {" after it, so the whole
    // line stays within MaxLineBytes: 255 - 2 - 2 = 251 bytes of text.
    const std::string text = FormatCut(MaxLineBytes - StepOpening.size() - StepClosing.size(), format, args);
    va_end(args);
    std::string line;
    line.reserve(MaxLineBytes);
    line.append(StepOpening).append(text).append(StepClosing);
    LogWrite(line.c_str());
}

MLOG::~MLOG()
{
    LogWrite("}");
}
