// Autosave's files: the numbered or single file each block goes into, the block and its
// description written there, and what to do when that fails.
#include "engine/AutoSave.h"

#include "Classes/kvconfig.h"
#include "Classes/mlog.h"
#include "engine/DataDescription.h"
#include "engine/DataFileTexts.h"
#include "engine/state/MainWindowState.h"
#include "platform/files.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const DataFormatComment =
    "Формат данных: 8 цифр в следующей последовательности;1: Количество байт на одно измерение;2: Количество "
    "сдвигов вправо, необходимое чтобы младший бит аналогового сигнала стал на 0-ой бит данных;3: Маска для "
    "аналогового сигнала(сдвиг не используется);4: Количество бит аналогового сигнала;5: Количество сдвигов "
    "вправо, необходимое чтобы младший бит цифрового сигнала стал на 0-ой бит данных;6: Маска для цифрового "
    "сигнала(сдвиг не используется);7: Количество бит цифрового сигнала;8: 1 - Аналоговые данные знаковые 0 - "
    "беззнаковые";

int BitsForDescription(const MainWindowState& state)
{
    int bits = 0;
    if (!state.ADC || state.ADC->Param(ADCP_BITS, &bits) <= 0)
        bits = state.AdcBits;
    return bits >= 1 && bits <= 16 ? bits : 16;
}

float RangeForDescription(const MainWindowState& state)
{
    float range = 0.0f;
    if (!state.ADC || state.ADC->Param(ADCP_INPUT_RANGE, &range) <= 0 || range == 0.0f)
        range = state.InputRange;
    return range;
}

// The gain chosen for a board channel: its own while gains are set per channel, else the gain
// list's; 1 where none above 0 is chosen, so that no range is divided by zero.
int ChosenGain(const MainWindowState& state, int channel)
{
    int gain = 1;
    if (state.GainsPerChannelShown) {
        if (channel >= 0 && channel < state.ChannelGains.count)
            gain = state.ChannelGains[channel];
    } else if (state.GainChoiceShown && state.GainListEnabled && state.GainListChoice) {
        gain = *state.GainListChoice;
    }
    return gain > 0 ? gain : 1;
}

// The first of the channels chosen in the channel lists; the block's own while they offer none.
int ChosenFirstChannel(const MainWindowState& state)
{
    return state.ChannelListLength > 0 ? std::min(state.FromChannel, state.ToChannel) : state.AppliedFirstChannel;
}

std::vector<double> ChannelRanges(const MainWindowState& state, int channels)
{
    const float range = RangeForDescription(state);
    const int first = ChosenFirstChannel(state);
    std::vector<double> ranges(static_cast<size_t>(channels));
    for (int i = 0; i < channels; ++i)
        ranges[static_cast<size_t>(i)] = static_cast<double>(range) / ChosenGain(state, first + i);
    return ranges;
}

// Writes the description whole or not at all: 0 when it was written, else the errno of the failure.
int WriteDescription(const MainWindowState& state, const std::string& name)
{
    KvConfigWork_Class description;
    description.Load(name);
    if (!description.OpenForWrite(true))
        return description.WriteError();
    const int channels = std::clamp(state.ChannelCount, 0, MAX_CHANNELS);
    const int bits = BitsForDescription(state);
    const bool softwareTrigger = state.SyncOn && state.SoftSync;
    description.WriteFloat("SamplingFrequency", state.HeaderRate, DescriptionRateComment);
    if (softwareTrigger) {
        description.WriteInt("ChannelCount", channels, DescriptionChannelsComment, false);
        const int format[4] = {2, bits, 1, 16 - bits};
        description.WriteIntArray("SampleFormat", format, 4, DescriptionSampleFormatComment, false);
    } else {
        description.WriteInt("ChannelNumber ", channels, DescriptionChannelsComment, false);
        const int format[8] = {2,         16 - bits, (0xFFFF >> (16 - bits)) << (16 - bits), bits, 0, 0xFFFF >> bits,
                               16 - bits, 1};
        description.WriteIntArray("DataFormat", format, 8, DataFormatComment, false);
    }
    const std::vector<double> ranges = ChannelRanges(state, channels);
    description.WriteDoubleArray("SamplesRanges", ranges.data(), channels, DescriptionRangesComment);
    description.WriteString("BoardName", state.ChosenDeviceName().c_str(), DescriptionBoardComment);
    description.WriteString("StartTime", DescriptionTimeText(state.LastStartTime).c_str(), DescriptionStartTimeComment);
    // A failed entry fails the file: the rename then does not happen.
    return description.OpenForWrite(false) ? 0 : description.WriteError();
}

// Writes the block; on failure the file is cut back to where the block began, so that it
// holds whole blocks only, and errno tells why.
bool WriteBlock(int file, const short* samples, std::size_t count)
{
    const off_t start = lseek(file, 0, SEEK_CUR);
    const char* bytes = reinterpret_cast<const char*>(samples);
    std::size_t left = count * sizeof(short);
    while (left > 0) {
        const ssize_t written = write(file, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            if (start >= 0 && ftruncate(file, start) == 0)
                lseek(file, start, SEEK_SET);
            errno = error;
            return false;
        }
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Creates every directory on the way to the file; the first one that could not be made (errno
// says why), or an empty text.
std::string CreateDirectoriesOnPath(const std::string& base)
{
    for (std::size_t slash = base.find('/'); slash != std::string::npos; slash = base.find('/', slash + 1)) {
        if (slash == 0)
            continue;
        const std::string directory = base.substr(0, slash);
        if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST)
            return directory;
    }
    return {};
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

int CreateDataFile(const std::string& path)
{
    return open((path + ".dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

}  // namespace

AutoSaveOutcome WriteAutoSaveBlock(MainWindowState& state)
{
    AutoSaveOutcome outcome;
    SaveDataAsReadyStruct& saving = state.AutoSaveState;
    const int file = saving.file;
    if (file < 0) {
        const bool folder = saving.failedPath != saving.path + ".dat";
        outcome.stopped = folder ? &AutoSaveNoFolderText : &AutoSaveStoppedText;
        outcome.failure = FileErrorText(saving.failedPath, saving.error);
        return outcome;
    }
    std::string failure;
    bool dataWritten = false;
    std::string writing = saving.path + ".txt";
    try {
        const int descriptionError = saving.path.empty() ? 0 : WriteDescription(state, writing);
        if (descriptionError != 0) {
            failure = FileErrorText(writing, descriptionError);
        } else {
            writing = saving.path + ".dat";
            const std::size_t wanted = static_cast<std::size_t>(std::max(state.PendingBlock, 0))
                * static_cast<std::size_t>(std::max(state.ChannelCount, 0));
            const std::size_t count = std::min(wanted, static_cast<std::size_t>(std::max(state.Samples.GetSize(), 0)));
            dataWritten = WriteBlock(file, state.Samples.ItemPtr(0), count);
            if (!dataWritten)
                failure = FileErrorText(writing, errno);
        }
    } catch (const std::exception& error) {
        failure = writing + ": " + error.what();
    } catch (...) {
        failure = writing + ": " + AutoSaveUnexpectedText.For(state.Language);
    }
    if (failure.empty() && saving.toOneFile)
        return outcome;
    ::close(file);
    saving.file = -1;
    if (!failure.empty()) {
        outcome.stopped = &AutoSaveStoppedText;
        outcome.failure = failure;
        outcome.dropBlockFiles = !dataWritten && !saving.toOneFile;
    }
    return outcome;
}

void RemoveAutoSaveBlockFiles(const std::string& path)
{
    std::remove((path + ".dat").c_str());
    std::remove((path + ".txt").c_str());
}

void CloseAutoSaveFile(SaveDataAsReadyStruct& file)
{
    // Whatever the close reports, the descriptor is gone.
    if (file.file >= 0 && ::close(file.file) != 0)
        LOG_LINE("\r\nClosing the autosave file failed");
    file.file = -1;
}

bool OpenNextAutoSaveFile(SaveDataAsReadyStruct& file, const std::string& base)
{
    if (file.toOneFile) {
        if (file.file >= 0)
            return false;
        file.path = base;
    } else {
        CloseAutoSaveFile(file);
        // Numbering starts again at 0 for each new path and each run: files an earlier run
        // left behind are passed over, never overwritten.
        while (FileExists(base + std::to_string(file.counter) + ".dat")
               || FileExists(base + std::to_string(file.counter) + ".txt"))
            ++file.counter;
        file.path = base + std::to_string(file.counter);
    }
    // Without its folder nothing is opened: the caller tells the user which folder and why.
    file.failedPath = CreateDirectoriesOnPath(base);
    file.error = file.failedPath.empty() ? 0 : errno;
    if (file.failedPath.empty()) {
        file.file = CreateDataFile(file.path);
        if (file.file < 0) {
            file.error = errno;
            file.failedPath = file.path + ".dat";
        }
    }
    if (!file.toOneFile)
        ++file.counter;
    return true;
}
