#pragma once
// The data-file writer: one object per save, from IComponentFactory::CreateInstance("ISaveFile",
// address of an int DataFileFormat code) of the library registered as ORVANSTOR. Calls in order:
// SetParam for each option, Create, SetColumns, the writes, Close, Release. A Create, write or
// Close that fails on the file leaves the system's reason in errno, as a failed system call does.
#include "quorvi/WinTypes.h"

#include <cstdint>

enum class DataFileFormat : std::int32_t {
    Raw = 1,   // .dat: interleaved little-endian int16, no header
    Text = 2,  // .txt: formatted text columns
    Csv = 3,   // .csv
    Wav = 4,   // .wav: RIFF PCM 16-bit
    Asc = 5,   // .asc: plain text
};

// SetParam ids; every value is passed by address as a 32-bit int, SFP_RATE as a 32-bit float.
inline constexpr int SFP_RATE = 2;                // float: samples per second of a channel
inline constexpr int SFP_TIME_WIDTH = 3;          // width of the time field (text)
inline constexpr int SFP_DATA_WIDTH = 4;          // width of a data field (text)
inline constexpr int SFP_TIME_MODE = 5;           // time column 0..10 (0 none, 1 sample number, ...)
inline constexpr int SFP_TIME_MODE_LESS1 = 6;     // the time mode minus 1
inline constexpr int SFP_SEPARATOR = 7;           // field separator index of the format
inline constexpr int SFP_DIGITS = 8;              // digits after the decimal separator
inline constexpr int SFP_FRAGMENT_START = 24;     // first sample of the saved fragment
inline constexpr int SFP_LANGUAGE = 25;           // 1 Russian, otherwise English
inline constexpr int SFP_VALUE_MODE = 27;         // 0 values are codes, otherwise volts
inline constexpr int SFP_DECIMAL_SEPARATOR = 28;  // 0 ".", 1 ","

// Slots in table order.
class ISaveFile {
public:
    virtual int Unused0() = 0;                            // slot 0, never called
    virtual int Release() = 0;                            // slot 1: ends the writer (closes an open file)
    virtual int SetParam(int id, const void* value) = 0;  // slot 2: SFP_* option; 0 when unknown
    virtual int Unused3() = 0;
    virtual int Unused4() = 0;
    virtual int Unused5() = 0;
    virtual BOOL Create(const char* path) = 0;  // slot 6: UTF-8 path; TRUE when created
    virtual int SetColumns(int count) = 0;      // slot 7: values per row; 1 on success
    virtual int Unused8() = 0;
    virtual int WriteBlock16(const std::int16_t* samples, int frames) = 0;  // slot 9: frames × columns samples
    virtual int Unused10() = 0;
    virtual int WriteFloatRow(const float* values, int count) = 0;  // slot 11: one row; > 0 on success
    virtual int Unused12() = 0;
    virtual std::int64_t WriteDoubleRows(const double* values,
                                         int rows) = 0;  // slot 13: rows × columns; > 0 on success
    virtual int Close() = 0;                             // slot 14: 0 when writing failed
protected:
    ~ISaveFile() = default;
};
