// The window half of reading a data file: the dialogs that choose the file and tell how its
// samples are laid out, the questions and progress of the read, and the controls that then show
// the file's block in place of the board's.
#include "engine/ReadDataFile.h"

#include "engine/DataDescription.h"
#include "engine/DataFileTexts.h"
#include "engine/SampleFileProblems.h"
#include "platform/files.h"
#include "ui/ChannelControls.h"
#include "ui/FileFormatWindows.h"
#include "ui/MainWindowForm.h"
#include "ui/toolbar/PlotToolControls.h"
#include "ui/StatusTexts.h"
#include "ui/MainWindowTexts.h"
#include "ui/OpenDataWindow.h"
#include "ui/QtText.h"
#include "ui/SaveProgressWindow.h"
#include "ui/SizeRateControls.h"
#include "ui/toolbar/RunGroup.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

// %1 the description file.
constexpr LocalText kDescriptionProblems{"The description %1 holds values that cannot be used:\n",
                                         "Описание %1 содержит значения, которые нельзя использовать:\n"};
constexpr LocalText kCheckTheFields{"Check these fields in the window.", "Проверьте эти поля в окне."};
// A raw file's description that tells nothing: %1 the description file (with the system's reason
// when it could not be read).
constexpr LocalText kDescriptionUnreadable{"The description could not be read:\n%1",
                                           "Описание не удалось прочитать:\n%1"};
constexpr LocalText kDescriptionEmpty{"The description %1 is empty.", "Описание %1 пусто."};
constexpr LocalText kNotADescription{
    "%1 is not a description: it holds none of a description's keys (ChannelCount, SamplingFrequency, "
    "SampleFormat, SamplesRanges).",
    "%1 - не описание: в нём нет ни одного ключа описания (ChannelCount, SamplingFrequency, SampleFormat, "
    "SamplesRanges)."};
// %1 the data file.
constexpr LocalText kLayoutNotKnown{"The channels, rate and sample layout of %1 are not known.",
                                    "Каналы, частота и формат отсчётов файла %1 неизвестны."};
// %1 the description file, %2 its bytes per sample, %3 the key that gives them.
constexpr LocalText kOtherSampleWidth{
    "The description %1 gives %2 bytes per sample (%3): only samples of 2 bytes can be read.",
    "Описание %1 указывает %2 байт на отсчёт (%3): читаются только отсчёты по 2 байта."};

// %1 the file, %2 the samples it holds, %3 the most samples read.
constexpr LocalText kOnlyTheFirstSamples{
    "%1 holds %2 samples, more than the program shows at a time.\nOnly its first %3 samples will be read.",
    "Файл %1 содержит %2 отсчётов - больше, чем программа показывает за раз.\n"
    "Будут считаны только первые %3 отсчётов."};
constexpr LocalText kReadingCaption{"Reading...", "Чтение..."};
constexpr LocalText kCancelCaption{"Cancel", "Отмена"};

// The question and the progress window of one read.
class ReadWindows : public FileReadConversation {
public:
    explicit ReadWindows(TMainWindowForm& form) : form_(form) { }

    // A file of more samples than the program holds is read up to that limit, when the user agrees.
    bool AgreeToReadTheFirstSamples(const std::string& path, std::uint64_t held, std::int64_t most) override
    {
        const std::string text =
            FormatText(kOnlyTheFirstSamples, form_.State.Language, {path, std::to_string(held), std::to_string(most)});
        return MessageBox(form_.Handle(), text, AppTitle, MB_OKCANCEL | MB_ICONWARNING) == IDOK;
    }
    void ShowProgress(int pieces) override
    {
        progress_.emplace(ProgressWindowOf(&form_), QText(kReadingCaption, form_.State.Language), pieces,
                          QText(kCancelCaption, form_.State.Language));
    }
    void StepProgress() override { progress_->Step(); }
    bool Cancelled() override { return progress_->Cancelled(); }
    void EndProgress() override { progress_.reset(); }

private:
    TMainWindowForm& form_;
    std::optional<ProgressShown> progress_;
};

template <typename Dialog> Dialog& DialogOf(QPointer<Dialog>& global, TMainWindowForm& form)
{
    if (!global)
        global = new Dialog(&form);
    return *global;
}

void CentreOn(QWidget& window, const QWidget& main, bool keepOnScreen)
{
    window.adjustSize();
    int left = main.x() + (main.width() - window.width()) / 2;
    int top = main.y() + (main.height() - window.height()) / 2;
    if (keepOnScreen) {
        const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            left = std::max(1, std::min(left, area.width() - window.width() - 1));
            top = std::max(1, std::min(top, area.height() - window.height() - 1));
        }
    }
    window.move(left, top);
}

// Tells which fields of the description cannot be used; the window keeps its own values there.
void ReportDescriptionProblems(TMainWindowForm& form, const std::string& path, const DataDescription& description)
{
    if (description.problems.empty())
        return;
    QString text = QText(kDescriptionProblems, form.State.Language).arg(QString::fromStdString(path));
    for (const std::string& problem : description.problems)
        text += QString::fromStdString(problem) + "\n";
    text += QText(kCheckTheFields, form.State.Language);
    MessageBox(form.Handle(), text.toStdString(), AppTitle, MB_OK | MB_ICONWARNING);
}

// What went wrong, and under it the file and the reason.
std::string FileProblemText(const LocalText& what, const LocalizedText& why, int language)
{
    return std::string(what.For(language)) + "\n" + why(language);
}

// Tells that the description beside a raw file tells nothing, before the window shows its own values.
void ReportDescriptionSilence(TMainWindowForm& form, const std::string& path, const std::string& dataPath,
                              const DataDescription& description)
{
    const int language = form.State.Language;
    std::string text;
    switch (description.silence) {
    case DataDescription::Silence::None: return;
    case DataDescription::Silence::CannotBeRead:
        text = FormatText(kDescriptionUnreadable, language, {FileErrorText(path, description.error)});
        break;
    case DataDescription::Silence::Empty: text = FormatText(kDescriptionEmpty, language, {path}); break;
    case DataDescription::Silence::NoKeys: text = FormatText(kNotADescription, language, {path}); break;
    }
    text += "\n" + FormatText(kLayoutNotKnown, language, {dataPath}) + "\n" + kCheckTheFields.For(language);
    MessageBox(form.Handle(), text, AppTitle, MB_OK | MB_ICONWARNING);
}

// A check box ticked or cleared for a while, then put back as it was.
class ScopedCheck {
public:
    ScopedCheck(TCheckBox& box, bool checked) : box_(box), was_(box.Checked()) { box_.SetChecked(checked); }
    ~ScopedCheck() { box_.SetChecked(was_); }
    ScopedCheck(const ScopedCheck&) = delete;
    ScopedCheck& operator=(const ScopedCheck&) = delete;

private:
    TCheckBox& box_;
    bool was_;
};

// A WAV header gives the rate of each channel (the window's rate field is read so while
// MultiplexBox is clear), the channels in their fixed order (the first is channel 0) and the
// bits of its samples, which the reader hands on signed and left-justified. The channel count
// cannot be changed; the rate and order can.
void ProposeWavLayout(TOpenDataWindowForm& window, const SampleFileFormat& format)
{
    window.SetFields(0x4, &format.rate);
    window.SetFields(0x2, &format.channels);
    const int order = AscendingOrder;
    window.SetFields(0x1, &order);
    window.UpDownBitNumber->SetPosition(format.bits);
    window.UpDownShift->SetPosition(0);
    window.IsSignedBox->SetChecked(true);
    window.EnableFields(0x5, true);
    window.EnableFields(0x2, false);
}

// Fills the open-data window from the description beside the file; false when the samples
// cannot be read at all. A WAV file's header gives its channels; the description of a block
// this program saved still tells its rate over all of them (shown per channel, as the header's
// rate is), layout, range and order.
bool ApplyDescription(TMainWindowForm& form, TOpenDataWindowForm& window, const std::string& dataPath,
                      const SampleFileFormat& format, bool raw)
{
    const std::string path = DescriptionPath(dataPath);
    const DataDescription description = ReadDataDescription(path, form.State.Language);
    if (description.unreadable) {
        const QString text = QText(kOtherSampleWidth, form.State.Language)
                                 .arg(QString::fromStdString(path), QString::number(description.unreadable->bytes),
                                      QString::fromStdString(description.unreadable->key));
        form.ShowDataFileError(text.toStdString());
        return false;
    }
    ReportDescriptionProblems(form, path, description);
    if (raw) {
        ReportDescriptionSilence(form, path, dataPath, description);
        const int channels = description.channels.value_or(1);
        window.SetFields(0x2, &channels);
    }
    if (raw) {
        const float rate = static_cast<float>(description.rate.value_or(1000.0));
        window.SetFields(0x4, &rate);
    } else if (description.rate) {
        const float perChannel = static_cast<float>(*description.rate / format.channels);
        window.SetFields(0x4, &perChannel);
    }
    if (description.layout) {
        window.UpDownBitNumber->SetPosition(description.layout->bits);
        window.UpDownShift->SetPosition(16 - (description.layout->bits + description.layout->lowBit));
        window.IsSignedBox->SetChecked(description.layout->isSigned);
    }
    if (raw || description.range)
        window.ShowRange(static_cast<float>(description.range.value_or(1.0)));
    if (description.order)
        window.SetFields(0x1, &*description.order);
    return true;
}

// The colour of a board channel in the colour scheme in use.
COLORREF ChannelColour(const TMainWindowForm& form, int channel)
{
    const int scheme = IsColorScheme(form.State.ColorSchemeIndex) ? form.State.ColorSchemeIndex : 0;
    return form.State.ColorSchemes[static_cast<std::size_t>(scheme)][static_cast<std::size_t>(8 + channel)];
}

// A read given up leaves everything as it was; the status bar says so instead of what the read
// before said.
void SayReadCancelled(TMainWindowForm& form, const std::string& path)
{
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    form.Status().SetEngineStatusText([name](int language) { return FormatText(ReadCancelledText, language, {name}); });
}

int TypedInt(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

void TMainWindowForm::OpenDataFile(QObject*)
{
    FileDialogRequest request;
    request.owner = Handle();
    request.filter = OpenDialogFilter.For(State.Language);
    request.filterIndex = 1;
    if (!GetOpenFileName(request))
        return;
    repaint();
    ReadDataFile(request);
}

void TMainWindowForm::ReadDataFile(const FileDialogRequest& dialog)
{
    int kind = dialog.filterIndex;
    if (kind == 4) {
        TAscFileFmtForm& question = DialogOf(AscFileFmtForm, *this);
        question.SetLanguage(State.Language);
        CentreOn(question, *this, false);
        if (::ShowModal(question) != QDialog::Accepted) {
            SayReadCancelled(*this, dialog.fileName);
            return;
        }
        kind = std::max(question.ComboBox1->ItemIndex(), 0) + 1;
    }
    // Read beside the block on view, which stays whole until the file's block replaces it.
    MBufferTemplate<short> fileSamples;
    SampleFileFormat format;
    ReadWindows windows(*this);
    LocalizedText why;
    switch (ReadSampleFile(dialog.fileName, kind, windows, fileSamples, format, why)) {
    case FileReadOutcome::Read: break;
    case FileReadOutcome::GivenUp: SayReadCancelled(*this, dialog.fileName); return;
    case FileReadOutcome::Unsupported: ShowDataFileError(UnsupportedFormatText.For(State.Language)); return;
    case FileReadOutcome::CannotOpen:
        ShowDataFileError(FileProblemText(CannotOpenDataText, why, State.Language));
        return;
    case FileReadOutcome::Failed:
        ShowDataFileError(FileProblemText(ReadFailedText, why, State.Language));
        repaint();
        return;
    }
    int channels = format.channels;
    const int n = fileSamples.GetSize();

    if (!OpenDataWindow)
        OpenDataWindow = new TOpenDataWindowForm(State, Settings->Device, this);
    TOpenDataWindowForm& window = *OpenDataWindow;
    window.SetLanguage(State.Language);
    CentreOn(window, *this, true);
    // A WAV file's rate is each channel's: the box is clear for its read, and then again as the
    // user left it for raw files, whose descriptions may give either.
    std::optional<ScopedCheck> rateOfEachChannel;
    if (kind == WavFile) {
        rateOfEachChannel.emplace(*window.MultiplexBox, false);
        ProposeWavLayout(window, format);
    } else {
        window.EnableFields(0x7, true);
    }
    if (!ApplyDescription(*this, window, dialog.fileName, format, kind == RawFile))
        return;
    if (::ShowModal(window) != QDialog::Accepted) {
        SayReadCancelled(*this, dialog.fileName);
        return;
    }

    if (kind == RawFile)
        channels = std::clamp(window.ChannelCount, 1, MAX_CHANNELS);
    float rate = window.SamplingRate;
    if (!(rate >= kLowestFileRate && rate <= kHighestFileRate))
        rate = 1000.0f;
    if (window.MultiplexBox->Checked())
        rate /= static_cast<float>(channels);
    const bool isSigned = window.IsSignedBox->Checked();
    State.ReverseChannels = window.ComboBox2->ItemIndex() == 0;
    const int bits = std::clamp(TypedInt(window.EditBitNumber->Text(), 16), 1, 16);
    const int shift = TypedInt(window.EditShift->Text(), 0);
    double range = 0.0;
    if (!ParseTypedNumber(window.ComboBoxRange->Text(), &range) || !(range > 0.0) || range > kLargestFileRange)
        range = State.RangeList[0];
    const int frames = n / channels;
    if (frames <= 0) {
        ShowDataFileError(FileProblemText(ReadFailedText, FewerSamplesThanChannelsProblem(dialog.fileName, n, channels),
                                          State.Language));
        repaint();
        return;
    }

    State.ChannelCount = State.ChannelsRequested = channels;
    State.FirstChannel = State.AppliedFirstChannel = 0;
    for (int i = 0; i < channels; ++i)
        State.ChannelColors[i] = ChannelColour(*this, State.ReverseChannels ? channels - 1 - i : i);
    State.SingleStep = 0;
    RunButtons->Show(State);
    State.Running = 0;

    session_.ReleaseBoardForFileData();
    // The file's data were taken through no gain this program could choose.
    State.PerChannelGains = 0;
    session_.TakeGainChoice(false);

    std::fill(std::begin(State.SyncOffset), std::end(State.SyncOffset), 0);
    State.DeviceIndex = -1;
    Settings->Device->Show(State);
    RunButtons->OfferRun(false);
    State.SpectrumMode = 0;
    State.SpectrumChosen = 0;
    plotTools_->Show();

    State.ChannelListLength = channels;
    State.ViewChannel = 0;
    State.FromChannel = 0;
    State.ToChannel = channels - 1;
    channelControls_->Show();

    TakeFileBlock(State, fileSamples, channels, rate, bits);
    State.DisplaySampleCount = State.PendingBlock * channels;
    session_.ChooseRange(static_cast<float>(range));
    State.InputRange = static_cast<float>(range);
    session_.ApplyYScale();
    State.DeviceMode = 2;

    // Converted before processing, so that what is measured is what is shown. Processed before
    // anything repaints: a paint takes the pending block, and the block would then never be
    // measured, leaving every window with the old block's values.
    ConvertSamples(State.Samples.ItemPtr(0), static_cast<std::int64_t>(State.PendingBlock) * channels, shift, isSigned);
    session_.ProcessData();

    std::fill(std::begin(State.ChannelOffset), std::end(State.ChannelOffset), 0.0f);
    std::fill(std::begin(State.ChannelOffsetShown), std::end(State.ChannelOffsetShown), 0.0f);
    // The board is gone: the caption names the file shown instead.
    status_->SetCaption(QString::fromStdString(AppTitle) + " [" + QFileInfo(QString::fromStdString(dialog.fileName)).fileName()
               + "]");
    // Painted once, before the captions, whose repaint would otherwise paint a large block again.
    if (QWidget* plot = centralWidget())
        plot->repaint();
    session_.ShowBlockSizeAndRate(State.BlockSize, rate);
    sizeRate_->Offer(false);
    Settings->SetChannelRange(0, channels - 1);
    status_->SetEngineStatusText(Localized(ReadDoneText));
    StatusBar1->repaint();
}
