// Saving the block on screen, or one channel's spectrum, through the data-file writer.
#include "engine/ComponentProblem.h"

#include "engine/DataDescription.h"
#include "engine/DataFileTexts.h"
#include "platform/files.h"
#include "platform/sleep.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IFasorix.h"
#include "quorvi/ILUPANEL.h"
#include "quorvi/ISaveFile.h"
#include "ui/FileFormatWindows.h"
#include "ui/MainWindowForm.h"
#include "ui/QtText.h"
#include "ui/SaveProgressWindow.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

namespace {

struct SaveFormat {
    int code;
    const char* extension;
    bool text;
};

// By the save dialog's filter index, counted from 1.
constexpr SaveFormat SaveFormats[] = {
    {static_cast<int>(DataFileFormat::Raw), "dat", false}, {static_cast<int>(DataFileFormat::Wav), "wav", false},
    {static_cast<int>(DataFileFormat::Asc), "asc", true},  {static_cast<int>(DataFileFormat::Text), "txt", true},
    {static_cast<int>(DataFileFormat::Csv), "csv", true},
};

SaveFormat FormatOfFilter(int filterIndex)
{
    if (filterIndex < 1 || filterIndex > static_cast<int>(std::size(SaveFormats)))
        return {0, "", false};
    return SaveFormats[filterIndex - 1];
}

// The chosen name keeps its own extension; without one it gets the format's.
std::string OutputPath(const std::string& chosen, const char* extension)
{
    const std::size_t slash = chosen.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (chosen.find('.', nameStart) != std::string::npos)
        return chosen;
    return chosen + "." + extension;
}

TFormAsciiFmt& TextFormatWindow(TMainWindowForm& form)
{
    if (!FormAsciiFmt)
        FormAsciiFmt = new TFormAsciiFmt(&form);
    return *FormAsciiFmt;
}

// Ends the writer on every way out; closes first only when asked.
class WriterHeld {
public:
    explicit WriterHeld(TMainWindowForm& form) : form_(form) {}
    ~WriterHeld()
    {
        if (form_.State.Writer)
            form_.State.Writer->Release();
        form_.State.Writer = nullptr;
    }
    WriterHeld(const WriterHeld&) = delete;
    WriterHeld& operator=(const WriterHeld&) = delete;

private:
    TMainWindowForm& form_;
};

struct Fragment {
    int start;
    int count;
};

Fragment ChosenFragment(TMainWindowForm& form, bool fragmentWanted)
{
    Fragment whole{0, form.State.AppliedBlockSize};
    if (!form.State.Zoomed || !fragmentWanted || !form.State.Display)
        return whole;
    DisplaySelection selection{};
    form.State.Display->Param(DISP_SELECTION, &selection);
    if (selection.First < 0 || selection.End <= selection.First || selection.End > form.State.AppliedBlockSize)
        return whole;
    return {selection.First, selection.End - selection.First};
}

struct TextOptions {
    int timeMode = 0;
    int separator = 0;
    int decimalSeparator = 0;
    int digits = 4;
    int valueMode = 0;
    int timeWidth = 18;
    int dataWidth = 16;
    bool spectrum = false;
    bool fragment = false;
    bool virtualOffset = false;
};

TextOptions ReadTextOptions(const TFormAsciiFmt& window, int code)
{
    TextOptions options;
    options.spectrum = window.CheckBoxWriteFFT->Checked() && window.CheckBoxWriteFFT->isEnabled();
    options.timeMode = options.spectrum ? 0 : window.RadioGroupModeWriteTime->ItemIndex();
    options.valueMode = options.spectrum ? 0 : window.RadioGroupValues->ItemIndex();
    options.digits = window.CSpinEditCntCharAfter->value();
    options.fragment = window.CheckBoxSaveFragment->Checked();
    options.virtualOffset = window.CheckBoxVirtualOffs->Checked();
    switch (static_cast<DataFileFormat>(code)) {
    case DataFileFormat::Text:
        options.separator = window.RadioGroupTXTSeparatorType->ItemIndex();
        options.timeWidth = window.CSpinEditTXTLngthTime->value();
        options.dataWidth = window.CSpinEditTXTLgthData->value();
        options.decimalSeparator = window.ComboBoxSeparatorInFloatingValue->ItemIndex();
        break;
    case DataFileFormat::Csv:
        options.separator = window.RadioGroupCSVSeparatorType->ItemIndex();
        options.decimalSeparator = window.ComboBoxSeparatorInFloatingValue->ItemIndex();
        break;
    case DataFileFormat::Asc:
        options.separator = window.RadioGroupASCSeparatorType->ItemIndex();
        options.decimalSeparator = window.ComboBoxSeparatorInFloatingValue->ItemIndex();
        break;
    default:
        break;
    }
    return options;
}

void SendOptions(TMainWindowForm& form, const TextOptions& options, const Fragment& fragment)
{
    ISaveFile& writer = *form.State.Writer;
    const int language = form.State.Language;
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
    const float rate = static_cast<float>(form.State.RoundedRate);
    writer.SetParam(SFP_RATE, &rate);
}

// The samples to write, each channel from its trigger offset on; null when the block buffer
// is too small for what is asked. Channels moved by their offsets are copied into `aligned`, never
// into a buffer the plot draws from.
const short* AlignedSource(TMainWindowForm& form, const Fragment& fragment, std::vector<short>& aligned)
{
    const int channels = form.State.ChannelCount;
    const std::int64_t end = static_cast<std::int64_t>(fragment.start + fragment.count) * channels;
    const int held = form.State.Samples.GetSize();
    bool shifted = false;
    if (form.State.DeviceMode == 0)
        for (int c = 0; c < channels; ++c) {
            const int board = form.State.AppliedFirstChannel + c;
            shifted |= board >= 0 && board < MAX_CHANNELS && form.State.SyncOffset[board] != 0;
        }
    if (!shifted)
        return end <= held ? form.State.Samples.ItemPtr(0) : nullptr;
    try {
        aligned.assign(static_cast<std::size_t>(end), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (int c = 0; c < channels; ++c) {
        const int board = form.State.AppliedFirstChannel + c;
        const int offset = board >= 0 && board < MAX_CHANNELS ? form.State.SyncOffset[board] : 0;
        for (int f = fragment.start; f < fragment.start + fragment.count; ++f) {
            const std::int64_t from = static_cast<std::int64_t>(f) * channels + c + offset;
            if (from >= 0 && from < held)
                aligned[static_cast<std::size_t>(f) * channels + c] = *form.State.Samples.ItemPtr(static_cast<int>(from));
        }
    }
    return aligned.data();
}

// How the rows went: all written, the writer failed on the file (errno says why), or the
// program could not make them.
enum class Rows { Written, FileFailed, NotMade };

Rows WriteSpectrumRows(TMainWindowForm& form, const short* source, ProgressShown& progress)
{
    IFasorix* fasorix = form.State.SpectrumObject;
    const int channels = form.State.ChannelCount;
    const int n = form.State.AppliedBlockSize;
    if (!fasorix || n <= 0)
        return Rows::NotMade;
    const int position = form.State.ViewChannel > 0 ? form.State.ViewChannel - 1 : 0;
    if (position >= channels)
        return Rows::NotMade;
    int window = form.Settings->ComboBoxWindow->ItemIndex();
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
    progress.SetMaximum(packed / 2);
    fasorix->LoadInt16(work.data(), n);
    fasorix->Transform(false);
    const float* data = fasorix->GetData();
    if (!data)
        return Rows::NotMade;
    for (int i = 0; i < packed; i += 2) {
        const float row[2] = {data[i], i == 0 ? 0.0f : data[i + 1]};
        if (form.State.Writer->WriteFloatRow(row, 2) <= 0)
            return Rows::FileFailed;
        progress.Step();
    }
    return Rows::Written;
}

Rows WriteTimeRows(TMainWindowForm& form, const short* source, const Fragment& fragment, int valueMode,
                   ProgressShown& progress)
{
    const int channels = form.State.ChannelCount;
    std::vector<float> step(static_cast<std::size_t>(channels));
    std::vector<float> offset(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        form.GetChannelScale(form.State.AppliedFirstChannel + c, &step[static_cast<std::size_t>(c)],
                             &offset[static_cast<std::size_t>(c)]);
    std::vector<double> values(static_cast<std::size_t>(channels));
    for (int f = fragment.start; f < fragment.start + fragment.count; ++f) {
        for (int c = 0; c < channels; ++c) {
            const auto at = static_cast<std::size_t>(c);
            const double code = source[static_cast<std::size_t>(f) * channels + at];
            values[at] = valueMode == 0 ? code : code * step[at] + offset[at];
        }
        if (form.State.Writer->WriteDoubleRows(values.data(), 1) <= 0)
            return Rows::FileFailed;
        if ((static_cast<std::int64_t>(f) * channels) % 10 == 0)
            progress.Step();
    }
    return Rows::Written;
}

// The rate over all channels together: boards of the extended family count their rate per
// channel unless they count sizes and rates over all channels.
double TotalRate(const TMainWindowForm& form)
{
    const bool perChannel = form.State.DeviceMode == 1 && !(form.State.DeviceCaps & ADCCAP_ALL_CHANNELS);
    return perChannel ? static_cast<double>(form.State.ActualRate) * form.State.ChannelCount : form.State.ActualRate;
}

BlockDescription DescriptionOfBlock(TMainWindowForm& form)
{
    BlockDescription block;
    block.rate = TotalRate(form);
    block.channels = form.State.ChannelCount;
    block.bits = form.State.AdcBits >= 1 && form.State.AdcBits <= 16 ? form.State.AdcBits : 16;
    for (int c = 0; c < form.State.ChannelCount; ++c) {
        float step = 0.0f;
        float offset = 0.0f;
        form.GetChannelScale(form.State.AppliedFirstChannel + c, &step, &offset);
        block.ranges.push_back(static_cast<double>(step) * 32768.0);
    }
    block.order = form.State.ReverseChannels ? DescendingOrder : AscendingOrder;
    block.board = form.Settings->ComboBoxDevice->Text().toStdString();
    block.startTime = DescriptionTimeText(form.State.LastStartTime);
    return block;
}

// %1 the description file.
constexpr LocalText kOtherKindOfFile{"no description written: %1 is another kind of file",
                                     "описание не записано: %1 - файл другого рода"};
constexpr LocalText kDescriptionNotWritten{"the description %1 could not be written", "описание %1 записать не удалось"};

// The description beside a binary file, so that the block opens again as it was saved; no
// text when it was written, else what went wrong.
LocalizedText WriteDescriptionBeside(TMainWindowForm& form, const std::string& dataPath)
{
    const std::string path = DescriptionPath(dataPath);
    const auto trouble = [file = path](const LocalText& text) -> LocalizedText {
        return [text, file](int language) { return FormatText(text, language, {file}); };
    };
    if (!MayWriteDescription(path))
        return trouble(kOtherKindOfFile);
    if (!WriteDataDescription(path, DescriptionOfBlock(form)))
        return trouble(kDescriptionNotWritten);
    return {};
}

}  // namespace

void TMainWindowForm::ShowDataFileError(const std::string& text)
{
    MessageBox(Handle(), text, AppTitle, MB_OK | MB_ICONERROR);
}

void TMainWindowForm::GetChannelScale(int channel, float* step, float* offset)
{
    float range = State.InputRange;
    if (State.PerChannelGains) {
        if (channel >= 0 && channel < State.AppliedChannelGains.count && State.AppliedChannelGains[channel] > 0)
            range /= static_cast<float>(State.AppliedChannelGains[channel]);
    } else if (State.AppliedGain > 0) {
        range /= static_cast<float>(State.AppliedGain);
    }
    *step = 2.0f * range / 65536.0f;
    *offset = 0.5f * 2.0f * range - range;
}

void TMainWindowForm::WriteToDisk(const FileDialogRequest& dialog)
{
    if (!State.OrvanstorFactory) {
        ShowDataFileError(NoWriterLibraryText(State.Language));
        return;
    }
    const SaveFormat format = FormatOfFilter(dialog.filterIndex);
    int code = format.code;
    State.Writer = static_cast<ISaveFile*>(State.OrvanstorFactory->CreateInstance("ISaveFile", reinterpret_cast<std::intptr_t>(&code)));
    if (!State.Writer) {
        ShowDataFileError(WriterLibraryErrorText(State.Language, State.OrvanstorFactory));
        return;
    }
    WriterHeld held(*this);

    TFormAsciiFmt& textWindow = TextFormatWindow(*this);
    textWindow.SetLanguage(State.Language);
    if (!State.SpectrumMode) {
        textWindow.CheckBoxWriteFFT->SetChecked(false);
        textWindow.CheckBoxWriteFFT->setEnabled(false);
    } else {
        textWindow.CheckBoxWriteFFT->setEnabled(true);
    }
    textWindow.CheckBoxSaveFragment->SetChecked(false);
    textWindow.CheckBoxVirtualOffs->SetChecked(false);
    textWindow.CheckBoxVirtualOffs->setEnabled(false);
    textWindow.CheckBoxSaveFragment->setEnabled(State.Zoomed != 0);
    if (format.text)
        textWindow.ShowFormatPage(static_cast<DataFileFormat>(code));
    if (format.text && ::ShowModal(textWindow) != QDialog::Accepted)
        return;

    Sleep(40);
    repaint();

    TextOptions options = ReadTextOptions(textWindow, code);
    // A spectrum or a fragment is written only as text; binary files always get the whole block.
    options.spectrum = options.spectrum && format.text;
    const Fragment fragment = ChosenFragment(*this, format.text && options.fragment);
    ProgressShown progress(ProgressWindowOf(this), QText(SavingCaption, State.Language),
                           static_cast<int>(static_cast<std::int64_t>(fragment.count) * State.ChannelCount / 10));
    SendOptions(*this, options, fragment);

    // Every file error names the file and the system's reason, which the writer leaves in errno.
    const std::string path = OutputPath(dialog.fileName, format.extension);
    const auto fileError = [this, &path](const LocalText& what, int error) {
        ShowDataFileError(std::string(what.For(State.Language)) + "\n" + FileErrorText(path, error));
    };
    errno = 0;
    if (!State.Writer->Create(path.c_str())) {
        fileError(CannotCreateOutputText, errno);
        return;
    }
    if (State.Writer->SetColumns(options.spectrum ? 2 : State.ChannelCount) != 1) {
        fileError(CannotCreateOutputText, 0);
        return;
    }

    std::vector<short> aligned;
    const short* source = State.ChannelCount > 0 && fragment.count > 0 ? AlignedSource(*this, fragment, aligned) : nullptr;
    Rows rows = source ? Rows::Written : Rows::NotMade;
    errno = 0;
    if (source) {
        if (!format.text)
            State.Writer->WriteBlock16(source, State.AppliedBlockSize);
        else if (options.spectrum)
            rows = WriteSpectrumRows(*this, source, progress);
        else
            rows = WriteTimeRows(*this, source, fragment, options.valueMode, progress);
    }
    if (rows == Rows::FileFailed) {
        fileError(SaveFailedText, errno);
        return;
    }
    if (rows == Rows::NotMade) {
        ShowDataFileError(InternalErrorText.For(State.Language));
        return;
    }
    progress.End();
    errno = 0;
    if (State.Writer->Close() == 0) {
        fileError(SaveFailedText, errno);
        return;
    }
    const LocalizedText trouble = format.text ? LocalizedText() : WriteDescriptionBeside(*this, path);
    SetStatusPanelText(0, [trouble](int language) {
        const std::string saved = SavedText.For(language);
        return trouble ? saved + "; " + trouble(language) : saved;
    });
    StatusBar1->repaint();
}
