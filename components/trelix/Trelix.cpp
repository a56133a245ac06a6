// TRELIX stand-in: takes the program's command words, records each in the trace log when
// logging is on, and answers "Start" with a value the simulation key of the registry sets.
#include "platform/registry.h"
#include "quorvi/IComponentFactory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kLogSwitchKey = "software\\vantorel\\quorvi";
constexpr const char* kSimulationKey = "SOFTWARE\\Brenmark LTD\\Simulation\\TRELIX";

bool ReadDword(HKEY root, const char* subKey, const char* name, DWORD& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD read = 0;
    DWORD size = sizeof(read);
    const LONG status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(read))
        return false;
    value = read;
    return true;
}

bool LoggingOn()
{
    DWORD mode = 0;
    return ReadDword(HKEY_CURRENT_USER, kLogSwitchKey, "LogMode", mode) && mode == 1;
}

// Appended the way the program's own trace log is: open, write at the end, close, so that
// the two writers interleave line by line. A log that cannot be opened is skipped.
void AppendToTraceLog(const std::string& text)
{
    const int fd = ::open("LOGFILE.TXT", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
}

int AnswerFor(const char* word)
{
    if (std::strcmp(word, "Start") != 0)
        return 0;
    DWORD answer = 0;
    ReadDword(HKEY_LOCAL_MACHINE, kSimulationKey, "StartAnswer", answer);
    return static_cast<int>(answer);
}

}  // namespace

// Outside the anonymous namespace: the exported object needs a type with linkage.
class TrelixFactory : public IComponentFactory {
public:
    void* CreateInstance(const char* word, std::intptr_t driver) override
    {
        const int answer = word ? AnswerFor(word) : 0;
        if (word && LoggingOn()) {
            char line[160];
            std::snprintf(line, sizeof(line), "\r\nTRELIX %.32s driver %016llx answer %d", word,
                          static_cast<unsigned long long>(driver), answer);
            AppendToTraceLog(line);
        }
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(answer));
    }
};

extern "C" __attribute__((visibility("default"))) TrelixFactory StaticFactory;
TrelixFactory StaticFactory;
