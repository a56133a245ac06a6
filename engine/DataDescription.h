#pragma once
// The description file beside a saved block of samples: the rate, the channels, how the
// samples are laid out, the input ranges and the channel order, written when a block is saved
// and read back, every field checked, when the file is opened again.
#include "engine/SystemTime.h"

#include <optional>
#include <string>
#include <vector>

// Rates, channel counts and ranges that a description may give; anything outside is refused.
inline constexpr double kLowestFileRate = 1.0e-3;
inline constexpr double kHighestFileRate = 1.0e10;
inline constexpr int kMostFileChannels = 32;
inline constexpr double kLargestFileRange = 1.0e4;

// Channel order as the open-data window lists it.
enum ChannelOrder { DescendingOrder = 0, AscendingOrder = 1 };

struct SampleLayout {
    int bits = 16;
    int lowBit = 0;  // position of the samples' lowest bit within the 16
    bool isSigned = true;
};

// What a description says; each field only when it is there and usable.
struct DataDescription {
    std::optional<int> channels;
    std::optional<double> rate;  // over all channels together
    std::optional<SampleLayout> layout;
    std::optional<double> range;  // the largest channel range, volts
    std::optional<int> order;
    // The format key gives samples of another width than 2 bytes: the file cannot be read.
    struct Unreadable {
        std::string key;
        int bytes;
    };
    std::optional<Unreadable> unreadable;
    // A description that is there but tells nothing: it could not be read (errno in `error`),
    // holds nothing, or holds none of a description's keys. None for a missing one: sample
    // files from elsewhere come without a description.
    enum class Silence { None, CannotBeRead, Empty, NoKeys };
    Silence silence = Silence::None;
    int error = 0;
    // One line per field that is there but unusable, naming it and quoting the beginning of its
    // value, in the language asked for.
    std::vector<std::string> problems;
};

// The description beside a data file: the file name's extension replaced by ".txt" (added
// when the name has none; a "." in a folder name does not count).
std::string DescriptionPath(const std::string& dataPath);

// Reads and checks the description; a missing file gives an empty description. language:
// 1 Russian, anything else English.
DataDescription ReadDataDescription(const std::string& path, int language);

// What a saved block's description holds.
struct BlockDescription {
    double rate = 0.0;  // over all channels together
    int channels = 0;
    int bits = 16;               // left-justified in 16
    std::vector<double> ranges;  // one per channel, volts
    int order = AscendingOrder;
    std::string board;
    std::string startTime;
};

// True when the file is one that this program reads as a description, or does not exist:
// a description may be written there without destroying anything else.
bool MayWriteDescription(const std::string& path);

// The data file beside `path` that `path` is the description of, when it is one: a file put in
// its place leaves that data file without its description. Empty when there is none.
std::string DataFileDescribedBy(const std::string& path);

// Writes the description whole or not at all (an older one stays as it was): 0 when it was
// written, else the errno of the failure.
int WriteDataDescription(const std::string& path, const BlockDescription& block);

// A start time as descriptions hold it: "hh:mm:ss  dd/mm/yyyy".
std::string DescriptionTimeText(const SYSTEMTIME& time);

// The comments of the entries, shared with autosave's descriptions.
extern const char* const DescriptionRateComment;
extern const char* const DescriptionChannelsComment;
extern const char* const DescriptionSampleFormatComment;
extern const char* const DescriptionRangesComment;
extern const char* const DescriptionBoardComment;
extern const char* const DescriptionStartTimeComment;
