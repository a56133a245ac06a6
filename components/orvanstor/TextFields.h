#pragma once
// Numbers and time stamps as the text formats write them: always "." unless a comma is asked
// for, independent of the process locale.
#include <cstdint>
#include <string>

// Whole numbers within the exact range of a double are written without decimals when
// wholeAsInteger is set; everything else with `digits` decimals.
std::string FormatNumber(double value, int digits, char decimalSeparator, bool wholeAsInteger);

// Time-column modes: 1 sample number, 2 "mm:ss", 3 "hh:mm:ss", 4 "hh:mm:ss.mmm",
// 5 "hh:mm:ss.mmm.uuu", 6..10 the time as an amount of minutes, seconds, milliseconds,
// microseconds or nanoseconds. rate is samples per second (> 0).
std::string FormatTime(std::int64_t sample, double rate, int mode, int digits, char decimalSeparator);

inline constexpr int kTimeModeNone = 0;
inline constexpr int kTimeModeLast = 10;
