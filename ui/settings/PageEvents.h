#pragma once
// A page reports a person's edit to its callback with the new value; no exception leaves the
// control's slot (it goes to the trace log), and a page without the callback set reports nothing.
#include "Classes/mlog.h"

#include <exception>
#include <utility>

template <class Callback, class... Args> void Report(const char* event, const Callback& callback, Args&&... args)
{
    if (!callback)
        return;
    try {
        callback(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        LOG_LINE("\r\nException in %s: %s", event, error.what());
    } catch (...) {
        LOG_LINE("\r\nException in %s", event);
    }
}
