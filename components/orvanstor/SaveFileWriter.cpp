/*
 * Writes one save through ISaveFile into a PendingFile, as raw 16-bit samples, as WAV, or as one
 * of the text layouts Text, Csv and Asc. SetParam fills options_, Create opens the file, and
 * SetColumns fixes the column count before the first write. The first write calls BeginContent,
 * which writes the WAV header or the text title line once. Close writes that start if no data
 * came, patches the WAV sizes and commits. A failed call returns 0, and Failure copies the file's
 * error into errno.
 */
#include "components/orvanstor/SaveFileWriter.h"

#include "components/orvanstor/TextFields.h"
#include "platform/codepage.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

// Samples are written as their in-memory bytes, and WAV requires little-endian samples.
static_assert(std::endian::native == std::endian::little, "raw and WAV samples are written as stored");

namespace {

constexpr int kMaxColumns = 32767;  // a WAV frame of 16-bit samples must fit its 16-bit block align
constexpr std::uint64_t kWavHeaderBytes = 44;
// The RIFF size field holds the data bytes plus 36, so the data may grow only to 0xFFFFFFFF - 36
// bytes.
constexpr std::uint64_t kWavDataLimit = 0xFFFFFFFFull - (kWavHeaderBytes - 8);

// Least significant byte first, e.g. 16 in 4 bytes gives 10 00 00 00.
void PutLe(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// memcpy reads the int without needing value to be aligned for an int.
int ReadInt(const void* value)
{
    int result = 0;
    std::memcpy(&result, value, sizeof(result));
    return result;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// e.g. "12" at width 5 becomes "   12"; longer text is returned uncut.
std::string PadLeft(const std::string& text, int width)
{
    if (static_cast<int>(text.size()) >= width)
        return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

}  // namespace

// The object deletes itself, so the caller must not touch it after this call.
int SaveFileWriter::Release()
{
    delete this;
    return 0;
}

bool SaveFileWriter::IsText() const
{
    return format_ == DataFileFormat::Text || format_ == DataFileFormat::Csv || format_ == DataFileFormat::Asc;
}

// Number of separator choices each format accepts; formats that are not text accept only 0.
int SaveFileWriter::SeparatorCount() const
{
    switch (format_) {
    case DataFileFormat::Text: return 4;
    case DataFileFormat::Csv:
    case DataFileFormat::Asc: return 2;
    default: return 1;
    }
}

// Each id returns 1 when the value is accepted and 0 when it is refused, leaving the option
// unchanged; a null value is always refused. The rate is read as a 4-byte float, every other id as
// an int.
int SaveFileWriter::SetParam(int id, const void* value)
{
    if (!value)
        return 0;
    if (id == SFP_RATE) {
        float rate = 0;
        std::memcpy(&rate, value, sizeof(rate));
        if (!std::isfinite(rate) || rate <= 0)
            return 0;
        options_.rate = rate;
        return 1;
    }
    const int v = ReadInt(value);
    switch (id) {
    case SFP_LANGUAGE: options_.language = v; return 1;
    case SFP_TIME_MODE:
        if (!InRange(v, kTimeModeNone, kTimeModeLast))
            return 0;
        options_.timeMode = v;
        return 1;
    case SFP_TIME_MODE_LESS1:
        // This id takes the mode one lower: -1 means no time column, 3 means mode 4.
        if (!InRange(v, kTimeModeNone - 1, kTimeModeLast - 1))
            return 0;
        options_.timeMode = v + 1;
        return 1;
    case SFP_SEPARATOR:
        // The valid range depends on format_, so e.g. 3 is accepted only for Text.
        if (!InRange(v, 0, SeparatorCount() - 1))
            return 0;
        options_.separator = v;
        return 1;
    case SFP_DECIMAL_SEPARATOR:
        if (!InRange(v, 0, 1))
            return 0;
        options_.decimalSeparator = v == 1 ? ',' : '.';
        return 1;
    case SFP_DIGITS:
        if (!InRange(v, 0, 100))
            return 0;
        options_.digits = v;
        return 1;
    case SFP_VALUE_MODE: options_.valueMode = v; return 1;
    case SFP_TIME_WIDTH:
        if (!InRange(v, 1, 100))
            return 0;
        options_.timeWidth = v;
        return 1;
    case SFP_DATA_WIDTH:
        if (!InRange(v, 1, 100))
            return 0;
        options_.dataWidth = v;
        return 1;
    case SFP_FRAGMENT_START:
        if (v < 0)
            return 0;
        options_.fragmentStart = v;
        return 1;
    default: return 0;
    }
}

BOOL SaveFileWriter::Create(const char* path)
{
    // Counters are reset, but columns_ and options_ carry over from before Create.
    started_ = false;
    rows_ = 0;
    dataBytes_ = 0;
    if (!path || !file_.Open(path))
        return Failure();
    return TRUE;
}

int SaveFileWriter::SetColumns(int count)
{
    // After content has started the header and the WAV block align already depend on columns_, so
    // the count is fixed.
    if (started_ || !InRange(count, 1, kMaxColumns))
        return 0;
    columns_ = count;
    return 1;
}

bool SaveFileWriter::ReadyToWrite() const
{
    return file_.IsOpen() && !file_.Failed() && columns_ > 0;
}

void SaveFileWriter::BeginContent(ColumnTitles titles)
{
    // Runs once per file: WAV gets its header, Text and Csv a title line, and Asc and raw nothing.
    if (started_)
        return;
    started_ = true;
    if (format_ == DataFileFormat::Wav)
        WriteWavHeader();
    if (format_ == DataFileFormat::Text || format_ == DataFileFormat::Csv)
        WriteTextHeader(titles);
}

void SaveFileWriter::WriteWavHeader()
{
    // The rate is rounded and clamped to 32 bits; a rate below 0.5 rounds to 0, which the
    // sample-rate field raises to 1. E.g. 44100 with 2 columns gives a byte rate of 176400 and a
    // block align of 4.
    const std::uint32_t rate = static_cast<std::uint32_t>(
        std::min(std::round(options_.rate), static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
    const std::uint64_t byteRate = std::uint64_t{rate} * static_cast<std::uint64_t>(columns_) * 2;
    unsigned char header[kWavHeaderBytes] = {};
    std::memcpy(header, "RIFF", 4);
    // The sizes are written as for empty data (36, and 0 at offset 40) and corrected by
    // PatchWavSizes at Close.
    PutLe(header + 4, static_cast<std::uint32_t>(kWavHeaderBytes - 8), 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutLe(header + 16, 16, 4);
    PutLe(header + 20, 1, 2);  // PCM
    PutLe(header + 22, static_cast<std::uint32_t>(columns_), 2);
    PutLe(header + 24, std::max<std::uint32_t>(rate, 1), 4);
    PutLe(header + 28, static_cast<std::uint32_t>(std::min<std::uint64_t>(byteRate, 0xFFFFFFFFu)), 4);
    PutLe(header + 32, static_cast<std::uint32_t>(columns_ * 2), 2);
    PutLe(header + 34, 16, 2);
    std::memcpy(header + 36, "data", 4);
    file_.Write(header, sizeof(header));
}

void SaveFileWriter::PatchWavSizes()
{
    unsigned char size[4];
    // e.g. 1000 data bytes give 1036 at offset 4 and 1000 at offset 40.
    PutLe(size, static_cast<std::uint32_t>(dataBytes_ + kWavHeaderBytes - 8), 4);
    file_.WriteAt(4, size, sizeof(size));
    PutLe(size, static_cast<std::uint32_t>(dataBytes_), 4);
    file_.WriteAt(40, size, sizeof(size));
}

void SaveFileWriter::WriteTextHeader(ColumnTitles titles)
{
    // Language 1 picks the Russian titles; WriteLine converts them to code page 1251.
    const bool russian = options_.language == 1;
    const char* stem =
        titles == ColumnTitles::Channels ? (russian ? "Канал " : "Channel ") : (russian ? "Значение " : "Value ");
    std::vector<std::string> fields;
    if (options_.timeMode != kTimeModeNone)
        fields.emplace_back(russian ? "Время" : "Time");
    for (int c = 1; c <= columns_; ++c)
        fields.push_back(stem + std::to_string(c));
    WriteLine(fields, options_.timeMode != kTimeModeNone);
}

void SaveFileWriter::WriteTextRow(const double* values, bool wholeAsInteger)
{
    std::vector<std::string> fields;
    fields.reserve(static_cast<std::size_t>(columns_) + 1);
    const bool withTime = options_.timeMode != kTimeModeNone;
    if (withTime)
        fields.push_back(FormatTime(options_.fragmentStart + rows_, options_.rate, options_.timeMode, options_.digits,
                                    options_.decimalSeparator));
    for (int c = 0; c < columns_; ++c)
        fields.push_back(FormatNumber(values[c], options_.digits, options_.decimalSeparator, wholeAsInteger));
    WriteLine(fields, withTime);
    ++rows_;
}

// Text pads fields to the right of their column width unless separator 3 is chosen, Csv uses ';'
// for separator 1 and ',' otherwise, and Asc uses a tab or a space. Each line ends in CRLF.
void SaveFileWriter::WriteLine(const std::vector<std::string>& fields, bool withTime)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        switch (format_) {
        case DataFileFormat::Text: {
            static constexpr const char* kSeparators[] = {"", " |", " ,", " "};
            if (i > 0)
                line += kSeparators[options_.separator];
            if (options_.separator == 3) {
                line += field;
                break;
            }
            const int width = withTime && i == 0 ? options_.timeWidth : options_.dataWidth;
            // A field as wide as its column still keeps one space from its neighbour.
            const bool crowded = i > 0 && options_.separator == 0 && static_cast<int>(field.size()) >= width;
            line += (crowded ? " " : "") + PadLeft(field, width);
            break;
        }
        case DataFileFormat::Csv: {
            const char separator = options_.separator == 1 ? ';' : ',';
            if (i > 0)
                line += separator;
            // A decimal comma in a comma-separated file, e.g. 1,5, is kept in one field as "1,5".
            if (field.find(separator) != std::string::npos)
                line += '"' + field + '"';
            else
                line += field;
            break;
        }
        default:
            if (i > 0)
                line += options_.separator == 1 ? '\t' : ' ';
            line += field;
            break;
        }
    }
    line += "\r\n";
    // Lines are written in code page 1251, not UTF-8.
    const std::string encoded = Utf8ToCp1251(line);
    file_.Write(encoded.data(), encoded.size());
}

int SaveFileWriter::WriteBlock16(const std::int16_t* samples, int frames)
{
    // Zero frames write only the start of the content and return 0; a null buffer is refused only
    // when frames are asked for.
    if (!ReadyToWrite() || frames < 0 || (frames > 0 && !samples))
        return 0;
    BeginContent(ColumnTitles::Channels);
    // Computed in 64 bits, since frames times columns can exceed an int.
    const std::uint64_t count = static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(columns_);
    if (IsText()) {
        std::vector<double> row(static_cast<std::size_t>(columns_));
        for (std::uint64_t f = 0; f < static_cast<std::uint64_t>(frames) && !file_.Failed(); ++f) {
            for (int c = 0; c < columns_; ++c)
                row[static_cast<std::size_t>(c)] = samples[f * columns_ + c];
            WriteTextRow(row.data(), true);
        }
    } else {
        const std::uint64_t bytes = count * sizeof(std::int16_t);
        // A WAV block that would pass the size limit is refused whole, and nothing of it is
        // written.
        if (format_ == DataFileFormat::Wav && dataBytes_ + bytes > kWavDataLimit)
            return 0;
        file_.Write(samples, static_cast<std::size_t>(bytes));
        dataBytes_ += bytes;
    }
    return file_.Failed() ? Failure() : frames;
}

int SaveFileWriter::WriteFloatRow(const float* values, int count)
{
    // Exactly one row of columns_ values, titled "Value n", with whole numbers still given
    // decimals.
    if (!ReadyToWrite() || !IsText() || !values || count != columns_)
        return 0;
    BeginContent(ColumnTitles::Values);
    std::vector<double> row(values, values + count);
    WriteTextRow(row.data(), false);
    return file_.Failed() ? Failure() : 1;
}

std::int64_t SaveFileWriter::WriteDoubleRows(const double* values, int rows)
{
    if (!ReadyToWrite() || !IsText() || !values || rows < 1)
        return 0;
    BeginContent(ColumnTitles::Channels);
    // Rows lie one after another, columns_ values each; valueMode 0 writes whole values as
    // integers.
    for (int r = 0; r < rows && !file_.Failed(); ++r)
        WriteTextRow(values + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_),
                     options_.valueMode == 0);
    return file_.Failed() ? Failure() : rows;
}

int SaveFileWriter::Close()
{
    if (!file_.IsOpen())
        return 0;
    // Columns are needed for the WAV header, so such a file is dropped rather than committed.
    if (format_ == DataFileFormat::Wav && columns_ == 0) {
        file_.Discard();  // a WAV without its format header is no WAV
        return 0;
    }
    if (columns_ > 0)
        BeginContent(ColumnTitles::Channels);
    if (format_ == DataFileFormat::Wav && started_)
        PatchWavSizes();
    return file_.Commit() ? 1 : Failure();
}

int SaveFileWriter::Failure() const
{
    if (file_.Failed())
        errno = file_.Error();
    return 0;
}
