/*
 * Fills a SYSTEMTIME with the local calendar time, and reads a steady clock for measuring spans.
 */
#include "engine/SystemTime.h"

#include <chrono>
#include <ctime>

void GetLocalTime(SYSTEMTIME* time)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds come from the same instant as the seconds, so the two parts agree.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, so these are shifted to the record's
    // calendar values.
    time->wYear = static_cast<WORD>(local.tm_year + 1900);
    time->wMonth = static_cast<WORD>(local.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time->wDay = static_cast<WORD>(local.tm_mday);
    time->wHour = static_cast<WORD>(local.tm_hour);
    time->wMinute = static_cast<WORD>(local.tm_min);
    time->wSecond = static_cast<WORD>(local.tm_sec);
    time->wMilliseconds = static_cast<WORD>(ms);
}

int MillisecondsNow()
{
    using namespace std::chrono;
    // The steady clock's epoch is unspecified, so only the difference between two readings has
    // meaning.
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
