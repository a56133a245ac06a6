/*
 * Stores the recordings and makes each run's artefacts comparable with them. Each case has its own
 * folder under QUORVI_TEST_DATA (default "tests/data") plus "recording". WriteRecording replaces
 * that folder's contents, and DifferenceFromRecording reads a file back and reports the first line
 * that differs. Before comparison, the board journal gets its set record pointers masked and each
 * "Post message" line moved to a fixed place after its "Start" line. Temporary paths become
 * "<dir>/", settings text is converted and its start time blanked, and autosave folders are listed
 * file by file with sample data cut to first values and a digest.
 */
#include "tests/recording/Recordings.h"

#include "tests/recording/DataDigest.h"
#include "tests/support/temp_dir.h"

#include "platform/codepage.h"
#include "quorvi/AdcParamRecord.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Splits at '\n' with getline, so a final line end adds no empty line: "a\nb\n" and "a\nb" give
// the same two lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string FirstDifference(const std::string& recorded, const std::string& now)
{
    const std::vector<std::string> before = Lines(recorded);
    const std::vector<std::string> after = Lines(now);
    // Only lines both texts have are compared; when one text runs out first, its side shows "<end
    // of file>".
    const std::size_t common = std::min(before.size(), after.size());
    std::size_t line = 0;
    while (line < common && before[line] == after[line])
        ++line;
    const auto shown = [line](const std::vector<std::string>& lines) {
        return line < lines.size() ? lines[line] : std::string("<end of file>");
    };
    // Every line matched and the counts agree, yet the whole strings were unequal, so only the
    // split-away line ends can differ.
    if (line == common && before.size() == after.size())
        return "the line ends differ";  // the same lines, not the same bytes: "\r\n" or a last line end
    const std::string recordedLine = shown(before);
    const std::string nowLine = shown(after);
    // The first position where the two lines part: recorded "abc" against now "abd" gives index 2,
    // reported as column 3.
    const auto column = std::mismatch(recordedLine.begin(), recordedLine.end(), nowLine.begin(), nowLine.end()).first
        - recordedLine.begin();
    return "first difference at line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1)
        + "\n  recorded: " + recordedLine + "\n  now:      " + nowLine;
}

std::string SampleFileSummary(const std::string& bytes)
{
    // Rounds down to whole 16-bit samples, so an odd last byte is left out of the values and the
    // digest: 2049 bytes give 1024 samples.
    const auto count = static_cast<long long>(bytes.size() / sizeof(std::int16_t));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    // Copied into a vector of int16_t so the samples are read from properly aligned storage rather
    // than from the string's bytes.
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return "samples=" + ValuesAndDigest(samples.data(), count) + "\n";
}

// Where the records that carry pointers hold them.
struct PointerFields {
    std::int32_t type;
    std::size_t size;
    // Byte offsets within the record of the pointer fields; MaskPointers takes each as
    // sizeof(void*) bytes wide.
    std::vector<std::size_t> offsets;
};

const std::vector<PointerFields>& RecordsWithPointers()
{
    static const std::vector<PointerFields> records{
        {ADC_RECORD_TYPE25,
         sizeof(AdcParamRecord25),
         {offsetof(AdcParamRecord25, offsets), offsetof(AdcParamRecord25, gains),
          offsetof(AdcParamRecord25, channelFlags), offsetof(AdcParamRecord25, inputCoupling),
          offsetof(AdcParamRecord25, inputImpedance)}},
        {ADC_RECORD_TYPE4,
         sizeof(AdcParamRecord4),
         {offsetof(AdcParamRecord4, gains), offsetof(AdcParamRecord4, channels)}},
    };
    return records;
}

// A little-endian word of the record's hexadecimal bytes.
std::int32_t HexWord(const std::string& hex, std::size_t offset)
{
    // Two hex digits per byte, least significant byte first: "10000000" at offset 0 gives 16.
    std::uint32_t value = 0;
    for (std::size_t byte = 0; byte < 4; ++byte)
        value |= static_cast<std::uint32_t>(std::stoul(hex.substr(2 * (offset + byte), 2), nullptr, 16)) << (8 * byte);
    return static_cast<std::int32_t>(value);
}

// The record's hexadecimal bytes with the pointers that are set masked.
void MaskPointers(std::string& hex)
{
    // A record too short to hold the header's type and size is left unchanged.
    if (hex.size() < 2 * sizeof(AdcParamHeader))
        return;
    const std::int32_t type = HexWord(hex, offsetof(AdcParamHeader, type));
    const std::int32_t size = HexWord(hex, offsetof(AdcParamHeader, size));
    for (const PointerFields& record : RecordsWithPointers()) {
        // A record is masked only when its header type, its header size and its actual length all
        // match one known layout; any other record passes through as it is.
        if (type != record.type || size != static_cast<std::int32_t>(record.size) || hex.size() != 2 * record.size)
            continue;
        for (const std::size_t offset : record.offsets) {
            const std::size_t digits = 2 * sizeof(void*);
            // A null pointer keeps its zeros, so set and unset pointers still differ; on a 64-bit
            // build a set one becomes 16 'P' characters.
            if (hex.compare(2 * offset, digits, std::string(digits, '0')) != 0)
                hex.replace(2 * offset, digits, std::string(digits, 'P'));
        }
    }
}

bool IsPost(const std::string& line)
{
    return line.starts_with("Post message");
}

bool IsStart(const std::string& line)
{
    return line.starts_with("Start ");
}

// The board's thread writes "Post message" after posting, while the program's thread goes
// on: the line lands just before the "Start" line of its block or anywhere after it up to
// the block's "GetData", which waits for the board's thread. Here it follows its "Start".
std::vector<std::string> PostsAfterTheirStarts(std::vector<std::string> lines)
{
    // First pass: a Post written just before its block's "Start" is moved just behind it.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (IsPost(lines[i]) && IsStart(lines[i + 1]))
            std::swap(lines[i], lines[i + 1]);
    std::vector<std::string> ordered;
    std::size_t afterStart = 0;
    for (const std::string& line : lines) {
        if (IsPost(line)) {
            // Each Post goes to afterStart, just after the latest "Start" and the Posts already
            // placed there, so several Posts keep their order; a Post before any "Start" goes to
            // the very front.
            ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(afterStart), line);
            ++afterStart;
            continue;
        }
        ordered.push_back(line);
        if (IsStart(line))
            afterStart = ordered.size();
    }
    return ordered;
}

}  // namespace

bool RewritingRecordings()
{
    // Any non-empty value other than "0" rewrites; unset, empty or "0" compares.
    const char* value = std::getenv("QUORVI_RECORD");
    return value && *value && std::strcmp(value, "0") != 0;
}

std::string RecordingFolder(const std::string& caseName)
{
    const char* data = std::getenv("QUORVI_TEST_DATA");
    const fs::path folder = fs::path(data ? data : "tests/data") / "recording";
    return (caseName.empty() ? folder : folder / caseName).string();
}

std::vector<std::string> RecordedCaseNames()
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a missing folder gives an empty list instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(RecordingFolder(), error))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteRecording(const std::string& caseName, const std::vector<Artefact>& artefacts)
{
    const fs::path folder = RecordingFolder(caseName);
    // Removed first so that files from an earlier recording of the case do not survive next to the
    // new ones.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const Artefact& artefact : artefacts)
        WriteTextFile((folder / artefact.name).string(), artefact.text);
}

std::string DifferenceFromRecording(const std::string& caseName, const Artefact& artefact)
{
    const fs::path file = fs::path(RecordingFolder(caseName)) / artefact.name;
    const std::string where = caseName + ", " + artefact.name + ": ";
    if (!fs::exists(file))
        return where + "no recording (QUORVI_RECORD=1 writes it)";
    const std::string recorded = ReadTextFile(file.string());
    // Exact byte equality; the empty string is what the test takes as a match.
    return recorded == artefact.text ? std::string() : where + FirstDifference(recorded, artefact.text);
}

std::string WithoutDirectory(std::string text, const std::string& directory)
{
    static const std::string placeholder = "<dir>/";
    for (std::size_t at = text.find(directory); at != std::string::npos; at = text.find(directory, at))
        text.replace(at, directory.size(), placeholder), at += placeholder.size();
    return text;
}

std::string ComparableBoardJournal(const std::string& journal)
{
    static const std::string field = " record=";
    std::vector<std::string> lines = Lines(journal);
    for (std::string& line : lines) {
        if (const std::size_t at = line.find(field); at != std::string::npos) {
            const std::size_t begin = at + field.size();
            // The hex value runs up to the next space or to the line end when it is the last
            // field.
            const std::size_t end = std::min(line.find(' ', begin), line.size());
            std::string hex = line.substr(begin, end - begin);
            MaskPointers(hex);
            line.replace(begin, end - begin, hex);
        }
    }
    std::string text;
    for (const std::string& line : PostsAfterTheirStarts(lines))
        text += line + "\n";
    return text;
}

std::string ReadableSettingsFile(const std::string& bytes)
{
    // The group keeps the "StartTime = \"" prefix through $1; only the digits of time and date are
    // replaced.
    static const std::regex startTime(R"((StartTime\s*=\s*")\d\d:\d\d:\d\d  \d\d/\d\d/\d\d\d\d)");
    return std::regex_replace(Cp1251ToUtf8(bytes), startTime, "$1hh:mm:ss  dd/mm/yyyy");
}

std::string FolderListing(const std::string& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder sets the error and yields no entries, so the listing reads "(none)".
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Sorted by path, so the listing's order does not depend on the file system's iteration order.
    std::sort(files.begin(), files.end());
    if (files.empty())
        return "(none)\n";
    std::string listing;
    for (const fs::path& file : files) {
        const std::string bytes = ReadTextFile(file.string());
        listing += "== " + fs::relative(file, folder).string() + " (" + std::to_string(bytes.size()) + " bytes)\n";
        // Only ".dat" files are treated as 16-bit samples; every other file is read as settings
        // text.
        listing += file.extension() == ".dat" ? SampleFileSummary(bytes) : ReadableSettingsFile(bytes);
        // Keeps each entry ending in a line end so that the next "==" header starts on a line of
        // its own.
        if (listing.back() != '\n')
            listing += '\n';
    }
    return listing;
}
