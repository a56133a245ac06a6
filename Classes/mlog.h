#pragma once
// The switchable trace of the program's main steps, appended to LOGFILE.TXT.
// Each write opens and closes the file, so the trace survives a crash up to its last line.
// A file that cannot be opened, or that another process holds locked, loses the line and
// nothing else.
#include <string>

// Set once at start from ReadLogMode; every trace site tests it first.
extern bool LogEnabled;

// True only when HKEY_CURRENT_USER\software\vantorel\quorvi holds "LogMode" as REG_DWORD 1.
bool ReadLogMode();
// LOGFILE.TXT in the current directory, or, when that is not writable, in the program's
// directory or the user's state folder (WritableDirectory).
std::string LogFilePath();
void DeleteLogFile();
void LogWrite(const char* text);
// Formats with printf rules; the text is cut to 255 bytes.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A traced step: the constructor appends CR LF, the formatted text and " {"; the destructor
// appends "}". The caller's arguments are formatted once, so a '%' inside them is printed.
class MLOG {
public:
    explicit MLOG(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~MLOG();
    MLOG(const MLOG&) = delete;
    MLOG& operator=(const MLOG&) = delete;
};

// Trace sites: when logging is off, neither the text nor the arguments are evaluated.
// LOG_STEP writes a step's opening and closing brace at once; LOG_LINE writes a further line.
#define LOG_STEP(...)                                                                                                  \
    do {                                                                                                               \
        if (LogEnabled)                                                                                                \
            (void)MLOG(__VA_ARGS__);                                                                                   \
    } while (0)
#define LOG_LINE(...)                                                                                                  \
    do {                                                                                                               \
        if (LogEnabled)                                                                                                \
            LogPrintf(__VA_ARGS__);                                                                                    \
    } while (0)
