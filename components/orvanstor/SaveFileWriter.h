/*
 * Declares SaveFileWriter, the ISaveFile of one save, whose format is fixed when it is
 * constructed. Options holds the values SetParam accepts with their defaults. The remaining fields
 * track the column count, whether content has started, and the amounts written. Slots marked
 * Unused only return 0.
 */
#pragma once
// The ISaveFile writer of one save: raw samples, WAV, or one of three text layouts.
#include "platform/pending_file.h"
#include "quorvi/ISaveFile.h"

#include <cstdint>
#include <string>
#include <vector>

class SaveFileWriter final : public ISaveFile {
public:
    explicit SaveFileWriter(DataFileFormat format) : format_(format) { }

    int Unused0() override { return 0; }
    int Release() override;
    int SetParam(int id, const void* value) override;
    int Unused3() override { return 0; }
    int Unused4() override { return 0; }
    int Unused5() override { return 0; }
    BOOL Create(const char* path) override;
    int SetColumns(int count) override;
    int Unused8() override { return 0; }
    int WriteBlock16(const std::int16_t* samples, int frames) override;
    int Unused10() override { return 0; }
    int WriteFloatRow(const float* values, int count) override;
    int Unused12() override { return 0; }
    std::int64_t WriteDoubleRows(const double* values, int rows) override;
    int Close() override;

private:
    enum class ColumnTitles { Channels, Values };

    // Defaults: no time column, 4 decimals with a point, widths 18 and 16, rate 1.
    struct Options {
        int language = 0;
        int timeMode = 0;
        int separator = 0;
        char decimalSeparator = '.';
        int digits = 4;
        int valueMode = 0;
        int timeWidth = 18;
        int dataWidth = 16;
        // Sample number of the first row, added to rows_ for the time column.
        std::int64_t fragmentStart = 0;
        double rate = 1.0;
    };

    // 0, with the file's failure left in errno, as a failed system call leaves it.
    int Failure() const;
    bool IsText() const;
    bool ReadyToWrite() const;
    int SeparatorCount() const;
    void BeginContent(ColumnTitles titles);
    void WriteWavHeader();
    void PatchWavSizes();
    void WriteTextHeader(ColumnTitles titles);
    void WriteTextRow(const double* values, bool wholeAsInteger);
    void WriteLine(const std::vector<std::string>& fields, bool withTime);

    DataFileFormat format_;
    Options options_;
    PendingFile file_;
    // 0 until SetColumns; ReadyToWrite refuses every write while it is 0.
    int columns_ = 0;
    // Set by BeginContent; from then on SetColumns is refused.
    bool started_ = false;
    // Text rows written so far; it advances the time column.
    std::int64_t rows_ = 0;
    // Bytes of raw or WAV samples, checked against the WAV limit and patched into the header.
    std::uint64_t dataBytes_ = 0;
};
