#pragma once
// Local calendar time in the Win32 record shape, and a steady clock in milliseconds.
#include "quorvi/WinTypes.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* time);

// Milliseconds of a steady clock, for spans within the run (the frame rate): never set back.
int MillisecondsNow();
