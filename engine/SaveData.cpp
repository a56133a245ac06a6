// Saving the block on screen, or one channel's spectrum, through the data-file writer.
#include "engine/SaveData.h"

#include "engine/DataDescription.h"
#include "engine/DataFileTexts.h"
#include "engine/ProgressHeld.h"
#include "engine/state/MainWindowState.h"
#include "platform/files.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IFasorix.h"
#include "quorvi/ILUPANEL.h"
#include "quorvi/ISaveFile.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

namespace {

// By the save dialog's filter index, counted from 1.
constexpr SaveFormat SaveFormats[] = {
    {static_cast<int>(DataFileFormat::Raw), "dat", false}, {static_cast<int>(DataFileFormat::Wav), "wav", false},
    {static_cast<int>(DataFileFormat::Asc), "asc", true},  {static_cast<int>(DataFileFormat::Text), "txt", true},
    {static_cast<int>(DataFileFormat::Csv), "csv", true},
};

// The chosen name keeps its own extension; without one it gets the format's.
std::string OutputPath(const std::string& chosen, const char* extension)
{
    const std::size_t slash = chosen.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (chosen.find('.', nameStart) != std::string::npos)
        return chosen;
    return chosen + "." + extension;
}

// Ends the writer on every way out; closes first only when asked.
class WriterHeld {
public:
    explicit WriterHeld(MainWindowState& state) : state_(state) { }
    ~WriterHeld()
    {
        if (state_.Writer)
            state_.Writer->Release();
        state_.Writer = nullptr;
    }
    WriterHeld(const WriterHeld&) = delete;
    WriterHeld& operator=(const WriterHeld&) = delete;

private:
    MainWindowState& state_;
};

struct Fragment {
    int start;
    int count;
};

Fragment ChosenFragment(MainWindowState& state, bool fragmentWanted)
{
    Fragment whole{0, state.AppliedBlockSize};
    if (!state.Zoomed || !fragmentWanted || !state.Display)
        return whole;
    DisplaySelection selection{};
    state.Display->Param(DISP_SELECTION, &selection);
    if (selection.First < 0 || selection.End <= selection.First || selection.End > state.AppliedBlockSize)
        return whole;
    return {selection.First, selection.End - selection.First};
}

void SendOptions(MainWindowState& state, const TextOptions& options, const Fragment& fragment)
{
    ISaveFile& writer = *state.Writer;
    const int language = state.Language;
    const int timeModeLess1 = options.timeMode - 1;
    writer.SetParam(SFP_LANGUAGE, &language);
    writer.SetParam(SFP_TIME_MODE, &options.timeMode);
    writer.SetParam(SFP_TIME_MODE_LESS1, &timeModeLess1);
    writer.SetParam(SFP_SEPARATOR, &options.separator);
    writer.SetParam(SFP_DECIMAL_SEPARATOR, &options.decimalSeparator);
    writer.SetParam(SFP_DIGITS, &options.digits);
    writer.SetParam(SFP_VALUE_MODE, &options.valueMode);
    writer.SetParam(SFP_TIME_WIDTH, &options.timeWidth);
    writer.SetParam(SFP_DATA_WIDTH, &options.dataWidth);
    if (options.virtualOffset)
        writer.SetParam(SFP_FRAGMENT_START, &fragment.start);
    const float rate = static_cast<float>(state.RoundedRate);
    writer.SetParam(SFP_RATE, &rate);
}

// The samples to write, each channel from its trigger offset on; null when the block buffer
// is too small for what is asked. Channels moved by their offsets are copied into `aligned`, never
// into a buffer the plot draws from.
const short* AlignedSource(MainWindowState& state, const Fragment& fragment, std::vector<short>& aligned)
{
    const int channels = state.ChannelCount;
    const std::int64_t end = static_cast<std::int64_t>(fragment.start + fragment.count) * channels;
    const int held = state.Samples.GetSize();
    bool shifted = false;
    if (state.DeviceMode == 0)
        for (int c = 0; c < channels; ++c) {
            const int board = state.AppliedFirstChannel + c;
            shifted |= board >= 0 && board < MAX_CHANNELS && state.SyncOffset[board] != 0;
        }
    if (!shifted)
        return end <= held ? state.Samples.ItemPtr(0) : nullptr;
    try {
        aligned.assign(static_cast<std::size_t>(end), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (int c = 0; c < channels; ++c) {
        const int board = state.AppliedFirstChannel + c;
        const int offset = board >= 0 && board < MAX_CHANNELS ? state.SyncOffset[board] : 0;
        for (int f = fragment.start; f < fragment.start + fragment.count; ++f) {
            const std::int64_t from = static_cast<std::int64_t>(f) * channels + c + offset;
            if (from >= 0 && from < held)
                aligned[static_cast<std::size_t>(f) * channels + c] = *state.Samples.ItemPtr(static_cast<int>(from));
        }
    }
    return aligned.data();
}

// How the rows went: all written, the writer failed on the file (errno says why), or the
// program could not make them.
enum class Rows { Written, FileFailed, NotMade };

Rows WriteSpectrumRows(MainWindowState& state, const short* source, int windowFunction, SaveConversation& conversation)
{
    IFasorix* fasorix = state.SpectrumObject;
    const int channels = state.ChannelCount;
    const int n = state.AppliedBlockSize;
    if (!fasorix || n <= 0)
        return Rows::NotMade;
    const int position = state.ViewChannel > 0 ? state.ViewChannel - 1 : 0;
    if (position >= channels)
        return Rows::NotMade;
    int window = windowFunction;
    if (window >= 3)
        window = 2;
    std::vector<std::int16_t> work(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        work[static_cast<std::size_t>(k)] = source[static_cast<std::size_t>(k) * channels + position];
    if (!fasorix->Setup(n, window <= 0 ? 0 : window + 5, false))
        return Rows::NotMade;
    // The packed spectrum: N floats, bin k's real and imaginary parts at 2k and 2k + 1 (the Nyquist
    // value in place of DC's imaginary part). Every bin below Nyquist is written, as many as are shown.
    const int packed = fasorix->GetSize();
    conversation.SetProgressMaximum(packed / 2);
    fasorix->LoadInt16(work.data(), n);
    fasorix->Transform(false);
    const float* data = fasorix->GetData();
    if (!data)
        return Rows::NotMade;
    for (int i = 0; i < packed; i += 2) {
        const float row[2] = {data[i], i == 0 ? 0.0f : data[i + 1]};
        if (state.Writer->WriteFloatRow(row, 2) <= 0)
            return Rows::FileFailed;
        conversation.StepProgress();
    }
    return Rows::Written;
}

Rows WriteTimeRows(MainWindowState& state, const short* source, const Fragment& fragment, int valueMode,
                   SaveConversation& conversation)
{
    const int channels = state.ChannelCount;
    std::vector<float> step(static_cast<std::size_t>(channels));
    std::vector<float> offset(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        GetChannelScale(state, state.AppliedFirstChannel + c, &step[static_cast<std::size_t>(c)],
                        &offset[static_cast<std::size_t>(c)]);
    std::vector<double> values(static_cast<std::size_t>(channels));
    for (int f = fragment.start; f < fragment.start + fragment.count; ++f) {
        for (int c = 0; c < channels; ++c) {
            const auto at = static_cast<std::size_t>(c);
            const double code = source[static_cast<std::size_t>(f) * channels + at];
            values[at] = valueMode == 0 ? code : code * step[at] + offset[at];
        }
        if (state.Writer->WriteDoubleRows(values.data(), 1) <= 0)
            return Rows::FileFailed;
        if ((static_cast<std::int64_t>(f) * channels) % 10 == 0)
            conversation.StepProgress();
    }
    return Rows::Written;
}

// The rate over all channels together: boards of the extended family count their rate per
// channel unless they count sizes and rates over all channels.
double TotalRate(const MainWindowState& state)
{
    const bool perChannel = state.DeviceMode == 1 && !(state.DeviceCaps & ADCCAP_ALL_CHANNELS);
    return perChannel ? static_cast<double>(state.ActualRate) * state.ChannelCount : state.ActualRate;
}

BlockDescription DescriptionOfBlock(const MainWindowState& state, const std::string& board)
{
    BlockDescription block;
    block.rate = TotalRate(state);
    block.channels = state.ChannelCount;
    block.bits = state.AdcBits >= 1 && state.AdcBits <= 16 ? state.AdcBits : 16;
    for (int c = 0; c < state.ChannelCount; ++c) {
        float step = 0.0f;
        float offset = 0.0f;
        GetChannelScale(state, state.AppliedFirstChannel + c, &step, &offset);
        block.ranges.push_back(static_cast<double>(step) * 32768.0);
    }
    block.order = state.ReverseChannels ? DescendingOrder : AscendingOrder;
    block.board = board;
    block.startTime = DescriptionTimeText(state.LastStartTime);
    return block;
}

// %1 the description file.
constexpr LocalText kOtherKindOfFile{"no description written: %1 is another kind of file",
                                     "описание не записано: %1 - файл другого рода"};
constexpr LocalText kDescriptionNotWritten{"the description %1 could not be written",
                                           "описание %1 записать не удалось"};
// %1 the data file, %2 the description file and the system's reason.
constexpr LocalText kDataWithoutDescription{
    "The data have been saved, but not their description: without it %1 does not open as it was saved.\n%2",
    "Данные записаны, но их описание - нет: без него %1 не откроется так, как был записан.\n%2"};

// The description beside a binary file, so that the block opens again as it was saved; no
// text when it was written, else what went wrong. Data without their description are as good as
// lost, so a description that could not be written is told in a box as well.
LocalizedText WriteDescriptionBeside(const MainWindowState& state, const std::string& dataPath,
                                     const std::string& board, SaveConversation& conversation)
{
    const std::string path = DescriptionPath(dataPath);
    const auto trouble = [file = path](const LocalText& text) -> LocalizedText {
        return [text, file](int language) { return FormatText(text, language, {file}); };
    };
    if (!MayWriteDescription(path))
        return trouble(kOtherKindOfFile);
    if (const int error = WriteDataDescription(path, DescriptionOfBlock(state, board))) {
        conversation.ShowError(
            FormatText(kDataWithoutDescription, state.Language, {dataPath, FileErrorText(path, error)}));
        return trouble(kDescriptionNotWritten);
    }
    return {};
}

}  // namespace

SaveOutcome SaveFailed()
{
    return {false, Localized(NotSavedText)};
}

SaveOutcome SaveGivenUp()
{
    return {false, Localized(SaveGivenUpText)};
}

SaveFormat FormatOfFilter(int filterIndex)
{
    if (filterIndex < 1 || filterIndex > static_cast<int>(std::size(SaveFormats)))
        return {0, "", false};
    return SaveFormats[filterIndex - 1];
}

void GetChannelScale(const MainWindowState& state, int channel, float* step, float* offset)
{
    float range = state.InputRange;
    if (state.PerChannelGains) {
        if (channel >= 0 && channel < state.AppliedChannelGains.count && state.AppliedChannelGains[channel] > 0)
            range /= static_cast<float>(state.AppliedChannelGains[channel]);
    } else if (state.AppliedGain > 0) {
        range /= static_cast<float>(state.AppliedGain);
    }
    *step = 2.0f * range / 65536.0f;
    *offset = 0.5f * 2.0f * range - range;
}

SaveOutcome SaveBlock(MainWindowState& state, const SaveRequest& request, SaveConversation& conversation)
{
    WriterHeld held(state);
    const SaveFormat format = request.format;
    const int code = format.code;
    const std::string path = OutputPath(request.fileName, format.extension);
    const std::string described = DataFileDescribedBy(path);
    if (!described.empty() && !conversation.AgreeToReplaceDescription(path, described))
        return SaveGivenUp();
    TextOptions options;
    if (!conversation.ChooseTextOptions(code, format.text, options))
        return SaveGivenUp();
    // A spectrum or a fragment is written only as text; binary files always get the whole block.
    options.spectrum = options.spectrum && format.text;
    const Fragment fragment = ChosenFragment(state, format.text && options.fragment);
    ProgressHeld<SaveConversation> progress(conversation);
    progress.Show(static_cast<int>(static_cast<std::int64_t>(fragment.count) * state.ChannelCount / 10));
    SendOptions(state, options, fragment);

    // Every file error names the file and the system's reason, which the writer leaves in errno.
    const auto fileError = [&state, &conversation, &path](const LocalText& what, int error) {
        conversation.ShowError(std::string(what.For(state.Language)) + "\n" + FileErrorText(path, error));
    };
    errno = 0;
    if (!state.Writer->Create(path.c_str())) {
        fileError(CannotCreateOutputText, errno);
        return SaveFailed();
    }
    if (state.Writer->SetColumns(options.spectrum ? 2 : state.ChannelCount) != 1) {
        fileError(CannotCreateOutputText, 0);
        return SaveFailed();
    }

    std::vector<short> aligned;
    const short* source =
        state.ChannelCount > 0 && fragment.count > 0 ? AlignedSource(state, fragment, aligned) : nullptr;
    Rows rows = source ? Rows::Written : Rows::NotMade;
    errno = 0;
    if (source) {
        if (!format.text)
            state.Writer->WriteBlock16(source, state.AppliedBlockSize);
        else if (options.spectrum)
            rows = WriteSpectrumRows(state, source, request.windowFunction, conversation);
        else
            rows = WriteTimeRows(state, source, fragment, options.valueMode, conversation);
    }
    if (rows == Rows::FileFailed) {
        fileError(SaveFailedText, errno);
        return SaveFailed();
    }
    if (rows == Rows::NotMade) {
        conversation.ShowError(InternalErrorText.For(state.Language));
        return SaveFailed();
    }
    progress.End();
    errno = 0;
    if (state.Writer->Close() == 0) {
        fileError(SaveFailedText, errno);
        return SaveFailed();
    }
    const LocalizedText trouble =
        format.text ? LocalizedText() : WriteDescriptionBeside(state, path, request.board, conversation);
    return {true, [trouble](int language) {
                const std::string saved = SavedText.For(language);
                return trouble ? saved + "; " + trouble(language) : saved;
            }};
}
