/*
 * Reads and writes the ".txt" description kept beside a data file: sampling rate, channel count,
 * sample layout, voltage ranges and channel order. ReadDataDescription loads the key-value text,
 * marks a file that cannot be read, is blank or holds no description key through silence, and
 * otherwise runs DescriptionReader's steps in a fixed order, because Ranges uses the channel count
 * that Channels found. Each present but unusable value adds a problem text quoting the value and
 * its rule, while a layout whose first number is not 2 is kept in unreadable instead.
 * DescriptionPath maps a data file to its description, and DataFileDescribedBy goes back by
 * scanning the folder.
 */
#include "engine/DataDescription.h"

#include "Classes/kvconfig.h"
#include "Classes/number_text.h"
#include "engine/texts/LocalText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

// Comment texts written beside the keys of a description.
const char* const DescriptionRateComment = "Частота дискретизации";
const char* const DescriptionChannelsComment = "Количество каналов";
const char* const DescriptionSampleFormatComment =
    "Формат данных 1-число байт на отсчет, 2-число бит в отсчете, 3 - знаковый?, 4 - смещение 0-ого бита";
const char* const DescriptionRangesComment = "Диапазоны(в Вольтах)";
const char* const DescriptionBoardComment = "Имя драйвера платы";
const char* const DescriptionStartTimeComment = "Время сбора";

namespace {

const char* const OrderComment = "Порядок каналов: 0 - убывающий, 1 - возрастающий";

// How much of an unusable value a message quotes: every sane value whole, while a damaged
// line of megabytes would keep the message box busy laying it out for minutes.
constexpr std::size_t kQuotedValueLength = 200;

// The first `characters` characters of a UTF-8 text, never cutting one in two.
std::string Utf8Prefix(const std::string& text, std::size_t characters)
{
    // A character is a lead byte plus any following continuation bytes (10xxxxxx): for "aбc" and 2
    // characters, end moves past 'a' to 1, then past both bytes of 'б' to 3, giving "aб".
    std::size_t end = 0;
    for (std::size_t counted = 0; end < text.size() && counted < characters; ++counted) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// Rule texts end a problem line after the quoted value; those with %d get a count or a position
// through WithNumber.
constexpr LocalText ChannelsRule{"must be a whole number from 1 to 32", "должно быть целым числом от 1 до 32"};
constexpr LocalText RateRule{"must be a rate from 1 mHz to 10 GHz", "должна быть частотой от 1 мГц до 10 ГГц"};
constexpr LocalText RangesRule{"must be ranges above 0 V and at most 10 kV",
                               "должны быть диапазонами больше 0 В и не больше 10 кВ"};
constexpr LocalText OrderRule{"must be 0 (descending) or 1 (ascending)",
                              "должен быть 0 (убывающий) или 1 (возрастающий)"};
constexpr LocalText CountRule{"must hold %d numbers", "должен содержать %d чисел"};
constexpr LocalText BitsRule{"the bits per sample (number %d) must be 4 to 16",
                             "число бит (число %d) должно быть от 4 до 16"};
constexpr LocalText LowBitRule{"the position of the lowest bit (number %d) must be 0 to 16 less the bits",
                               "положение младшего бита (число %d) должно быть от 0 до 16 минус число бит"};
constexpr LocalText SignedRule{"the signed flag (number %d) must be 0 or 1",
                               "признак знака (число %d) должен быть 0 или 1"};

// Where the fields of a format key stand (counted from 1 in messages) and how many it holds.
struct FormatKey {
    const char* name;
    int count;
    int bitsAt;
    int lowBitAt;
    int signedAt;
};

// SampleFormat as written here holds bytes per sample, bits, signed flag and low-bit position;
// DataFormat holds eight numbers, with the bits at index 3, the low bit at 1 and the signed flag
// at 7.
constexpr FormatKey SampleFormatKey{"SampleFormat", 4, 1, 3, 2};
constexpr FormatKey DataFormatKey{"DataFormat", 8, 3, 1, 7};

// The numbers of a list value, taken apart at commas and blanks alike: "2, 16, 1, 0" and
// "2 16 1 0" are one list. A piece that holds no number is passed over; at most `capacity`
// numbers are stored, and their count is the result.
template <typename T, typename Scan>
int ReadList(const KvConfigWork_Class& file, const char* key, T* out, int capacity, Scan scan)
{
    std::string value;
    if (!file.GetValueText(key, &value))
        return 0;
    constexpr const char* kSeparators = ", \t";
    int count = 0;
    // Pieces that scan fails on are skipped without a message, so "2,,16 x 1" yields 2, 16 and 1.
    std::size_t start = value.find_first_not_of(kSeparators);
    // Reading stops at capacity, so the count never exceeds it even when the value holds more
    // numbers.
    while (count < capacity && start != std::string::npos) {
        const std::size_t end = value.find_first_of(kSeparators, start);
        T number{};
        if (scan(std::string_view(value).substr(start, end - start), &number))
            out[count++] = number;
        // When the last piece ran to the end, end is npos and so is the next start, which ends the
        // loop.
        start = value.find_first_not_of(kSeparators, end);
    }
    return count;
}

// The rule must hold exactly one %d; a text longer than 159 characters would be cut.
std::string WithNumber(const char* rule, int number)
{
    char text[160];
    std::snprintf(text, sizeof text, rule, number);
    return text;
}

// Each step fills one field of the description when its key is present and usable, records a
// problem when present and unusable, and leaves the field alone when the key is absent.
class DescriptionReader {
public:
    DescriptionReader(const KvConfigWork_Class& file, int language, DataDescription& out)
        : file_(file), language_(language), out_(out)
    {
    }

    void Channels();
    void Rate();
    void Layout();
    void Ranges();
    void Order();

private:
    bool Has(const char* key) const { return file_.FindKey(key) >= 0; }
    void Refuse(const char* key, const std::string& rule);
    void ReadLayout(const FormatKey& key);

    const KvConfigWork_Class& file_;
    int language_;
    DataDescription& out_;
};

void DescriptionReader::Refuse(const char* key, const std::string& rule)
{
    std::string value;
    // The quoted value is trimmed of spaces and cut to 200 characters followed by "...", giving
    // lines such as "ChannelCount = abc: must be a whole number from 1 to 32".
    file_.GetValueText(key, &value);
    const std::size_t first = value.find_first_not_of(' ');
    value = first == std::string::npos ? std::string() : value.substr(first);
    const std::size_t last = value.find_last_not_of(' ');
    value.erase(last == std::string::npos ? 0 : last + 1);
    if (Utf8Prefix(value, kQuotedValueLength).size() < value.size())
        value = Utf8Prefix(value, kQuotedValueLength) + "...";
    out_.problems.push_back(std::string(key) + " = " + value + ": " + rule);
}

void DescriptionReader::Channels()
{
    // ChannelCount wins when both names are present.
    const char* key = Has("ChannelCount") ? "ChannelCount" : Has("ChannelNumber") ? "ChannelNumber" : nullptr;
    if (!key)
        return;
    int channels = 0;
    // Only a whole number from 1 to kMostFileChannels is taken.
    if (file_.GetInt(key, &channels, 0, false) && channels >= 1 && channels <= kMostFileChannels)
        out_.channels = channels;
    else
        Refuse(key, ChannelsRule.For(language_));
}

void DescriptionReader::Rate()
{
    const char* key = "SamplingFrequency";
    if (!Has(key))
        return;
    double rate = 0.0;
    int count = 1;
    // Only a single finite rate within the file rate limits is taken; anything else is refused.
    if (file_.GetDoubleArray(key, &rate, &count) && count == 1 && std::isfinite(rate) && rate >= kLowestFileRate
        && rate <= kHighestFileRate)
        out_.rate = rate;
    else
        Refuse(key, RateRule.For(language_));
}

void DescriptionReader::ReadLayout(const FormatKey& key)
{
    // Nine slots fit DataFormat's eight numbers plus the one extra.
    int values[9] = {};
    // Room for one more, so that a longer list is noticed.
    const int count = ReadList(file_, key.name, values, key.count + 1, ScanDecimal);
    // "2 16 1 0 5" for SampleFormat reads five numbers and is refused with "must hold 4 numbers".
    if (count != key.count) {
        Refuse(key.name, WithNumber(CountRule.For(language_), key.count));
        return;
    }
    // A first number other than 2 is recorded as unreadable, with its value, and adds no problem
    // text.
    if (values[0] != 2) {
        out_.unreadable = DataDescription::Unreadable{key.name, values[0]};
        return;
    }
    SampleLayout layout;
    layout.bits = values[key.bitsAt];
    layout.lowBit = values[key.lowBitAt];
    const int isSigned = values[key.signedAt];
    // Only the first failing check is reported: with 12 bits a low bit of 4 is the most allowed,
    // and 5 is refused as 16 less the bits.
    const bool bitsUsable = layout.bits >= 4 && layout.bits <= 16;
    if (!bitsUsable)
        Refuse(key.name, WithNumber(BitsRule.For(language_), key.bitsAt + 1));
    else if (layout.lowBit < 0 || layout.lowBit > 16 - layout.bits)
        Refuse(key.name, WithNumber(LowBitRule.For(language_), key.lowBitAt + 1));
    else if (isSigned != 0 && isSigned != 1)
        Refuse(key.name, WithNumber(SignedRule.For(language_), key.signedAt + 1));
    else {
        layout.isSigned = isSigned == 1;
        out_.layout = layout;
    }
}

void DescriptionReader::Layout()
{
    // SampleFormat is read when present, even if DataFormat is there too.
    if (Has(SampleFormatKey.name))
        ReadLayout(SampleFormatKey);
    else if (Has(DataFormatKey.name))
        ReadLayout(DataFormatKey);
}

void DescriptionReader::Ranges()
{
    const char* key = "SamplesRanges";
    if (!Has(key))
        return;
    double ranges[kMostFileChannels] = {};
    // When the channel count is known, ranges past it are ignored: 2 channels with "5 10 20" use 5
    // and 10.
    const int count = std::min(ReadList(file_, key, ranges, kMostFileChannels, ScanDouble),
                               out_.channels.value_or(kMostFileChannels));
    const bool usable = count > 0 && std::all_of(ranges, ranges + count, [](double range) {
                            return std::isfinite(range) && range > 0.0 && range <= kLargestFileRange;
                        });
    if (usable)
        out_.range = *std::max_element(ranges, ranges + count);
    else
        Refuse(key, RangesRule.For(language_));
}

void DescriptionReader::Order()
{
    const char* key = "ChannelOrder";
    if (!Has(key))
        return;
    int order = -1;
    // The -1 start cannot pass as an order, so a failed read is refused.
    if (file_.GetInt(key, &order, -1, false) && (order == DescendingOrder || order == AscendingOrder))
        out_.order = order;
    else
        Refuse(key, OrderRule.For(language_));
}

bool FileExists(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool HoldsDescriptionKeys(const KvConfigWork_Class& file)
{
    // Any one of these seven keys marks a description; BoardName or StartTime alone does not.
    for (const char* key : {"SamplingFrequency", "ChannelCount", "ChannelNumber", "SampleFormat", "DataFormat",
                            "SamplesRanges", "ChannelOrder"})
        if (file.FindKey(key) >= 0)
            return true;
    return false;
}

// The text tables this program writes: never read as samples, so never described.
bool IsTextTable(const std::string& name)
{
    for (const char* extension : {".asc", ".csv"})
        if (name.ends_with(extension))
            return true;
    return false;
}

}  // namespace

std::string DescriptionPath(const std::string& dataPath)
{
    const std::size_t slash = dataPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = dataPath.rfind('.');
    // "/d/rec.dat" gives "/d/rec.txt"; a dot only in the folder, as in "/d.v/rec", gives
    // "/d.v/rec.txt"; a ".txt" path maps to itself.
    if (dot == std::string::npos || dot < nameStart)
        return dataPath + ".txt";
    return dataPath.substr(0, dot) + ".txt";
}

DataDescription ReadDataDescription(const std::string& path, int language)
{
    DataDescription description;
    KvConfigWork_Class file;
    if (!file.Load(path)) {
        // A missing description is no problem: silence and error keep their defaults; any other
        // load failure keeps its errno.
        if (errno != ENOENT) {
            description.error = errno;
            description.silence = DataDescription::Silence::CannotBeRead;
        }
        return description;
    }
    if (file.IsBlank()) {
        description.silence = DataDescription::Silence::Empty;
        return description;
    }
    if (!HoldsDescriptionKeys(file)) {
        description.silence = DataDescription::Silence::NoKeys;
        return description;
    }
    // The order matters: Ranges limits itself by the channels that Channels stored.
    DescriptionReader reader(file, language, description);
    reader.Channels();
    reader.Rate();
    reader.Layout();
    reader.Ranges();
    reader.Order();
    return description;
}

std::string DescriptionTimeText(const SYSTEMTIME& time)
{
    char text[64];
    // The layout is "HH:MM:SS  DD/MM/YYYY", with two blanks between time and date.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d  %02d/%02d/%04d", time.wHour, time.wMinute, time.wSecond,
                  time.wDay, time.wMonth, time.wYear);
    return text;
}

bool MayWriteDescription(const std::string& path)
{
    // A missing file may be written; an existing one only when it loads and already holds a
    // description key, so other texts of that name are kept.
    if (!FileExists(path))
        return true;
    KvConfigWork_Class file;
    return file.Load(path) && HoldsDescriptionKeys(file);
}

std::string DataFileDescribedBy(const std::string& path)
{
    // Only a ".txt" file is any file's description; others, data files among them, are not read.
    KvConfigWork_Class file;
    if (DescriptionPath(path) != path || !file.Load(path) || !HoldsDescriptionKeys(file))
        return {};
    const std::size_t slash = path.rfind('/');
    // With no slash the current folder is scanned and names stay bare; otherwise readdir names get
    // the folder prefix back so they compare with path.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = slash == std::string::npos ? "" : folder;
    std::vector<std::string> described;
    if (DIR* entries = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            const std::string name = prefix + entry->d_name;
            if (name != path && !IsTextTable(name) && DescriptionPath(name) == path && IsRegularFile(name))
                described.push_back(name);
        }
        ::closedir(entries);
    }
    // Of several data files mapping to this description, the first by name is taken: "/d/rec.bin"
    // before "/d/rec.dat".
    return described.empty() ? std::string() : *std::min_element(described.begin(), described.end());
}

// Returns 0 when the description was written, else the writer's error.
int WriteDataDescription(const std::string& path, const BlockDescription& block)
{
    KvConfigWork_Class description;
    description.Load(path);
    if (!description.OpenForWrite(true))
        return description.WriteError();
    // The written format reads back through SampleFormatKey: 12 bits give {2, 12, 1, 4}, whose low
    // bit 4 is exactly 16 less the bits.
    const int format[4] = {2, block.bits, 1, 16 - block.bits};
    // The rate is stored as a float, so digits beyond a float's precision are lost.
    description.WriteFloat("SamplingFrequency", static_cast<float>(block.rate), DescriptionRateComment);
    description.WriteInt("ChannelCount", block.channels, DescriptionChannelsComment, false);
    description.WriteIntArray("SampleFormat", format, 4, DescriptionSampleFormatComment, false);
    description.WriteDoubleArray("SamplesRanges", block.ranges.data(), static_cast<int>(block.ranges.size()),
                                 DescriptionRangesComment);
    description.WriteInt("ChannelOrder", block.order, OrderComment, false);
    description.WriteString("BoardName", block.board.c_str(), DescriptionBoardComment);
    description.WriteString("StartTime", block.startTime.c_str(), DescriptionStartTimeComment);
    // A failed entry fails the file: the rename then does not happen.
    return description.OpenForWrite(false) ? 0 : description.WriteError();
}
