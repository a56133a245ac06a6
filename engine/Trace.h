#pragma once
// Trace-log sites of the engine: nothing is formatted unless the log is on.
#include "Classes/mlog.h"

#include <optional>

// A traced step: its text with " {" on entry and "}" at once after it.
class TraceScope {
public:
    template <class... Args> explicit TraceScope(const char* format, Args... args)
    {
        if (LogEnabled)
            scope_.emplace(format, args...);
    }

private:
    std::optional<MLOG> scope_;
};

// A further line of a step; the format begins with "\r\n".
template <class... Args> void TraceLine(const char* format, Args... args)
{
    if (LogEnabled)
        LogPrintf(format, args...);
}
