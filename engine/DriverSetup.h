#pragma once
// The texts of the board drivers' error codes.

struct DriverErrorText {
    int code;
    const char* text;
};

inline constexpr int DRIVER_ERROR_TEXT_COUNT = 18;
extern const DriverErrorText DriverErrorTextsRussian[DRIVER_ERROR_TEXT_COUNT];
extern const DriverErrorText DriverErrorTextsEnglish[DRIVER_ERROR_TEXT_COUNT];

// The first entry with the code; the table's last entry for a code that is not in it. A
// null table or a count of 0 selects the Russian table.
const DriverErrorText& FindDriverErrorText(int code, const DriverErrorText* table, int count);
