// The window's half of loading a configuration: every key found is applied to the main window,
// the settings window and the board in the order the handlers need; a key that is missing
// leaves its state as it was.
#include "Classes/engvalue.h"
#include "Classes/loadcfg.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigListValues.h"
#include "engine/ConfigReader.h"
#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/WindowPlacement.h"
#include "ui/settings/FloatText.h"
#include "ui/settings/SchemeComboBox.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Big enough for every board name the board list holds.
constexpr int kDeviceNameCapacity = sizeof(TMainWindowForm::State.DeviceNames[0]);

// Below the lower bound the lower one, else above the upper one the upper one.
int Bound(int value, int lower, int upper)
{
    if (value < lower)
        return lower;
    return value > upper ? upper : value;
}

// The first item from start whose number is value; 0 when none is.
int FindItemNumber(const TComboBox* combo, int value, int start = 0)
{
    for (int i = start; i < combo->ItemCount(); ++i)
        if (combo->ItemNumber(i) == value)
            return i;
    return 0;
}

int FindEntry(const int* list, int count, int value)
{
    if (!list)
        return -1;
    for (int i = 0; i < count; ++i)
        if (list[i] == value)
            return i;
    return -1;
}

QString RateText(float rate, int language)
{
    std::string text;
    FormatEngValue(EngFrequency, language, "###0.##", &text, rate);
    return QString::fromStdString(text);
}

class ConfigApplier {
public:
    ConfigApplier(TMainWindowForm& form, const std::shared_ptr<LoadConfigFile>& in)
        : f_(form), s_(*form.Settings), file_(in), in_(*in), read_(*in)
    {
    }

    int Apply(bool apply);
    // The steps that follow the board's set-up in Apply, for a board set up later.
    void BoardSettings();

private:
    // The key's value checked against its range (ConfigReader); false: the key is missing.
    bool Int(int key, int* out) { return read_.Int(key, out); }
    bool Float(int key, float* out) { return read_.Float(key, out); }
    bool Flag(int key, bool* out) { return read_.Flag(key, out); }
    // The key read into its record field as it stands.
    bool Load(int key) { return read_.Load(key, f_.State); }
    // A saved window rectangle of a usable size; false when missing or unusable.
    bool WindowRect(int key, QRect* rect);
    void IntoUpDown(int key, TUpDown* upDown);
    void IntoCombo(int key, TComboBox* combo);
    void IntoRadio(int key, TRadioGroup* group);
    void IntoCheck(int key, TCheckBox* box);
    void IntoButton(int key, TSpeedButton* button);

    // A value found in the driver's list selects its index; any other changes nothing.
    void SelectListed(int key, const int* list, int count, TComboBox* combo, const char* trace);
    void Language();
    void ColorSchemes();
    void Windows();
    // A tool window's rectangle, then whether it is shown.
    void PlaceToolWindow(QWidget* window, int rectKey);
    bool Board(bool apply);
    void InputPage();
    void Range();
    float SamplingRate();
    void BlockSize();
    int ChannelsAndGain();
    void RateWithoutList(float rate, int channels);
    void RecentLists();
    void Timers();
    void TriggerValues();
    void Synchronization();
    void SyncSource();
    void ViewModes();
    void DisplaySettings();
    void Markers();
    void Autorun();
    void Remaining();
    void GainsAndChannels();
    void CursorAndManualInput();

    TMainWindowForm& f_;
    TSettingsWindowForm& s_;
    std::shared_ptr<LoadConfigFile> file_;
    LoadConfigFile& in_;
    ConfigReader read_;
};

void ConfigApplier::IntoUpDown(int key, TUpDown* upDown)
{
    int value = 0;
    if (Int(key, &value))
        upDown->SetPosition(value);
}

void ConfigApplier::IntoCombo(int key, TComboBox* combo)
{
    int value = 0;
    if (Int(key, &value))
        combo->SetItemIndex(value);
}

void ConfigApplier::IntoRadio(int key, TRadioGroup* group)
{
    int value = 0;
    if (Int(key, &value))
        group->SetItemIndex(value);
}

void ConfigApplier::IntoCheck(int key, TCheckBox* box)
{
    bool value = false;
    if (Flag(key, &value))
        box->SetChecked(value);
}

void ConfigApplier::IntoButton(int key, TSpeedButton* button)
{
    bool value = false;
    if (Flag(key, &value))
        button->SetDown(value);
}

void ConfigApplier::SelectListed(int key, const int* list, int count, TComboBox* combo, const char* trace)
{
    int value = 0;
    if (!list || !Int(key, &value))
        return;
    if (const int at = FindEntry(list, count, value); at >= 0) {
        combo->SetItemIndex(at);
        TraceLine(trace);
    }
}

void ConfigApplier::Language()
{
    int language = 0;
    if (!Int(CfgLanguage, &language))
        return;
    if (language == 0)
        s_.RadioEnglish->SetChecked(true);
    else if (language == 1)
        s_.RadioRussian->SetChecked(true);
    f_.RadioLanguage(nullptr);
}

void ConfigApplier::ColorSchemes()
{
    for (int scheme = 0; scheme < ColorSchemeKeyCount; ++scheme)
        Load(CfgColorScheme0 + scheme);
}

bool ConfigApplier::WindowRect(int key, QRect* rect)
{
    int r[4];
    if (!read_.WindowRect(key, r))
        return false;
    *rect = QRect(r[0], r[1], r[2], r[3]);
    return true;
}

// Positions are those of the windows' frames. Every window comes back at least at its
// minimum size and with its whole title bar on a screen.
void ConfigApplier::Windows()
{
    const QSize screen = PrimaryScreenGeometry().size();
    if (QRect saved; WindowRect(CfgMainWindowRect, &saved)) {
        saved.setWidth(Bound(saved.width(), f_.State.MinFormWidth, 2 * screen.width()));
        saved.setHeight(Bound(saved.height(), f_.State.MinFormHeight, 2 * screen.height()));
        const QRect placed = WithTitleBarOnScreen(&f_, saved);
        if (f_.isMaximized())
            f_.showNormal();
        f_.move(placed.topLeft());
        f_.resize(placed.size());
    }
    bool maximised = false;
    if (Flag(CfgMainWinWax, &maximised))
        f_.setWindowState(maximised ? (f_.windowState() | Qt::WindowMaximized)
                                    : (f_.windowState() & ~Qt::WindowMaximized));
    int left = 0;
    int top = 0;
    if (in_.ReadPair(KeyText(CfgSetupWindowPos), &left, &top))
        s_.move(WithTitleBarOnScreen(&s_, QRect(QPoint(left, top), LaidOutSize(&s_))).topLeft());
    IntoCheck(CfgCalcParam, s_.CheckBoxIVCalc);
    IntoRadio(CfgShowParamsAt, s_.RadioGroupShowAt);
    // The link button's own handler is not run: loading sets the state, as the key was saved.
    IntoButton(CfgLinkMarkers, s_.SpdBtnLinkMarkers);
    if (TParamForm* params = f_.ParamsWindow) {
        PlaceToolWindow(params, CfgParamWindowRect);
        int columns = 0;
        if (Int(CfgParamColums, &columns)) {
            params->ComboBox1->SetItemIndex(columns - 1);
            f_.State.ColumnCount = columns;
        }
        bool shown = false;
        if (Flag(CfgParamWindow, &shown))
            shown ? ShowWithOwner(params) : HideWindow(params);
    }
    if (FormMarkersWindow) {
        PlaceToolWindow(FormMarkersWindow, CfgMarkerWindowRect);
        bool shown = false;
        if (Flag(CfgMarkersWindow, &shown))
            shown ? ShowWithOwner(FormMarkersWindow) : HideWindow(FormMarkersWindow);
    }
}

void ConfigApplier::PlaceToolWindow(QWidget* window, int rectKey)
{
    QRect saved;
    if (!WindowRect(rectKey, &saved))
        return;
    const QSize screen = PrimaryScreenGeometry().size();
    const QSize minimum = window->minimumSize();
    saved.setWidth(Bound(saved.width(), std::max(40, minimum.width()), 2 * screen.width()));
    saved.setHeight(Bound(saved.height(), std::max(20, minimum.height()), 2 * screen.height()));
    const QRect placed = WithTitleBarOnScreen(window, saved);
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    window->move(placed.topLeft());
    window->resize(placed.size());
}

bool ConfigApplier::Board(bool apply)
{
    bool taken = false;
    char name[kDeviceNameCapacity] = {};
    if (in_.ReadString(KeyText(CfgDevice), name, kDeviceNameCapacity)) {
        const int n = std::min(s_.ComboBoxDevice->ItemCount(), MAX_DEVICES);
        for (int i = 0; i < n && !taken; ++i) {
            if (std::string(f_.State.DeviceNames[i]) != name)
                continue;
            taken = true;
            s_.ComboBoxDevice->SetItemIndex(i);
            TraceLine("\r\nDriver found");
            f_.DoDeviceChange(false);
            SelectListed(CfgBaseAddress, f_.State.BaseList, f_.State.BaseCount, s_.ComboBoxBase,
                         "\r\nBase address found");
            // With the list's closing "no interrupt" entry, beyond IrqCount.
            SelectListed(CfgIRQ, f_.State.IrqList, f_.State.IrqCount + 1, s_.ComboBoxIRQ, "\r\nIRQ found");
            SelectListed(CfgDRQ, f_.State.DrqList, f_.State.DrqCount, s_.ComboBoxDRQ, "\r\nDRQ found");
        }
    }
    if (apply)
        f_.SetupDevice(false, false);
    // A board the configuration names but this window does not set up keeps its keys.
    if (*name && !(taken && f_.State.ADC && f_.State.DeviceReady))
        f_.State.ConfiguredBoard.Hold(file_);
    else
        f_.State.ConfiguredBoard.Release();
    // After the set-up, whose own status would hide it.
    if (*name && !taken)
        f_.ReportBoardNotLoaded(name);
    return taken;
}

void ConfigApplier::InputPage()
{
    IntoRadio(CfgFSW, s_.RadioGroupFSW);
    bool value = false;
    if (Flag(CfgExternalStart, &value))
        s_.CBExtStart->SetChecked(value && s_.CBExtStart->isEnabled());
    if (Flag(CfgBirstMode, &value)) {
        s_.CheckBoxPack->SetChecked(value && s_.CheckBoxPack->isEnabled());
        f_.CheckBoxPackClick(nullptr);
    }
    IntoRadio(CfgChan0State, s_.RGISCh0);
    IntoRadio(CfgChan1State, s_.RGISCh1);
}

void ConfigApplier::Range()
{
    float range = 0;
    if (!Float(CfgRange, &range))
        return;
    const ListedRange listed = TakeInputRange(f_.State, range);
    if (listed.added)
        s_.ComboBoxSencivity->AddItem(QString::number(range, 'g'));
    s_.ComboBoxSencivity->SetItemIndex(listed.index);
    f_.SensitivityChange(nullptr);
    f_.YScaleChange(nullptr);
}

// The rate to use once the channel count is known (0: none held over).
float ConfigApplier::SamplingRate()
{
    f_.State.RateMode = 1;
    float rate = 0;
    if (!Float(CfgSamplingRate, &rate))
        return 0;
    // The configuration's rate rules over one typed before.
    f_.State.TypedRate = 0.0f;
    if (!f_.State.RateList || f_.State.RateCount < 1)
        return rate;
    const ListedRate listed = RateInDriverList(f_.State, rate);
    f_.State.RateMode = listed.mode;
    f_.TrackBarFreq->SetPosition(listed.position);
    f_.State.SamplingRate = listed.rate;
    f_.State.ResultingSampRate = listed.rate;
    s_.EditSR->SetText(RateText(listed.rate, f_.State.Language));
    return 0;
}

void ConfigApplier::BlockSize()
{
    int size = 0;
    if (!Int(CfgBlockSize, &size))
        return;
    f_.State.BlockSize = size;
    // The guard keeps the track bar's own handler from requesting another size while the
    // saved one is put back.
    f_.State.TrackBarGuard = 1;
    if (f_.State.SizeList && f_.State.SizeCount > 0) {
        const int index = SizeInDriverList(f_.State, size);
        f_.TrackBarSize->SetPosition(index);
        f_.ComboBoxSize->SetItemIndex(index);
        f_.State.BlockSize = f_.State.AppliedBlockSize = f_.State.SizeList[index];
    } else {
        f_.State.AppliedBlockSize = size;
        f_.TrackBarSize->SetPosition(size);
        f_.ComboBoxSize->SetText(QString::number(size));
    }
    f_.State.TrackBarGuard = 0;
}

// The channel count read, 0 when it was not.
int ConfigApplier::ChannelsAndGain()
{
    if (!f_.State.ADC)
        return 0;
    int count = 0;
    const int n = f_.ComboBoxCh->ItemCount();
    int first = 0;
    if (n > 0 && Int(CfgFirstChannel, &first) && Int(CfgChannelsNumber, &count)) {
        first = Bound(first, 0, n - 1);
        count = Bound(count, 1, n - first);
        f_.State.FirstChannel = f_.State.AppliedFirstChannel = first;
        f_.State.ChannelsRequested = f_.State.ChannelCount = count;
        f_.ComboBoxCh->SetItemIndex(first);
        f_.State.FromChannel = first;
        f_.ComboBoxCh1->SetItemIndex(first + count - 1);
        f_.State.ToChannel = first + count - 1;
    }
    int gain = 0;
    if (f_.State.GainList && Int(CfgGain, &gain))
        if (int at = FindEntry(f_.State.GainList, f_.State.GainCount, gain); at >= 0) {
            f_.ComboBoxGain->SetItemIndex(at);
            f_.State.Gain = f_.State.AppliedGain = gain;
        }
    return count;
}

void ConfigApplier::RateWithoutList(float rate, int channels)
{
    if (rate == 0)
        return;
    if (f_.State.DeviceMode == 1) {
        const int p = Bound(static_cast<int>(rate / 1000), f_.TrackBarFreq->Min(), f_.TrackBarFreq->Max());
        if (rate - 1000.0f * p > 1001)
            rate = 1000.0f * p;
        f_.TrackBarFreq->SetPosition(p);
    } else {
        const int count = channels > 0 ? channels : 1;
        f_.UpdateFreqTrackBar(count);
        f_.UpdateSizeTrackBar(count);
        rate /= count;
        f_.TrackBarFreq->SetPosition(static_cast<int>(rate / 1000));
    }
    f_.State.SamplingRate = rate;
    f_.State.ResultingSampRate = rate;
    s_.EditSR->SetText(RateText(rate, f_.State.Language));
}

void ConfigApplier::RecentLists()
{
    constexpr int kListLength = 10;
    int sizes[kListLength];
    const int sizeCount = in_.ReadIntArrayCount(KeyText(CfgBlockSizesList), sizes, kListLength);
    f_.ComboBoxSize->ClearItems();
    f_.State.UserBlockSizes.Truncate(0);
    for (int i = 0; i < sizeCount; ++i) {
        if (!read_.ListEntryUsable(CfgBlockSizesList, sizes[i]))
            continue;
        f_.State.UserBlockSizes.Add(sizes[i]);
        f_.ComboBoxSize->AddItem(QString::number(sizes[i]));
    }
    float rates[kListLength];
    const int rateCount = in_.ReadFloatArray(KeyText(CfgSamplingRatesList), rates, kListLength);
    f_.ComboBoxFreq->ClearItems();
    f_.State.UserRates.Truncate(0);
    for (int i = 0; i < rateCount; ++i) {
        if (!read_.ListEntryUsable(CfgSamplingRatesList, rates[i]))
            continue;
        f_.State.UserRates.Add(rates[i]);
        f_.ComboBoxFreq->AddItem(RateText(rates[i], f_.State.Language));
    }
}

void ConfigApplier::Timers()
{
    IntoCombo(CfgTimer0Mode, s_.CBMode0);
    IntoCombo(CfgTimer1Mode, s_.CBMode1);
    IntoCombo(CfgTimer2Mode, s_.CBMode2);
    TEdit* edits[3] = {s_.EditDev0, s_.EditDev1, s_.EditDev2};
    for (int i = 0; i < 3; ++i)
        if (Load(CfgTimer0Delay + 2 * i))
            edits[i]->SetText(QString::number(f_.State.TimerDelay[i]));
    if (Load(CfgResultingSampRate))
        s_.EditSR->SetText(FixedFloatText(f_.State.ResultingSampRate));
    IntoCheck(CfgUseTimerSettings, s_.CheckBoxUse);
}

void ConfigApplier::TriggerValues()
{
    const int pair = ShownChannelPair(f_.State);
    struct Value {
        int key;
        int* member;
        TEdit* edit;
    };
    const Value values[] = {
        {CfgSyncLevel, &f_.State.SyncLevel, s_.EditSyncLevel},
        {CfgPrehistory, &f_.State.Prehistory, s_.EditPrehist},
        {CfgSyncDelay, &f_.State.SyncDelay, s_.EditDelay},
        {CfgOffset0, &f_.State.InputOffset[2 * pair], s_.EditOfs0},
        {CfgOffset1, &f_.State.InputOffset[2 * pair + 1], s_.EditOfs1},
    };
    for (int record = 0; record < 5; ++record) {
        const Value& v = values[record];
        if (!Load(v.key))
            continue;
        v.edit->SetText(QString::number(*v.member));
    }
}

void ConfigApplier::Synchronization()
{
    int sync = 0;
    if (Int(CfgSynchronization, &sync)) {
        // The edge goes with the switch (the buttons below follow SyncRising); a saved 0
        // switches the trigger off.
        if (sync != 0)
            f_.State.SyncRising = sync == 1;
        f_.SpdBtnSyncFront->SetDown(sync == 1);
        f_.SpdBtnSyncDecl->SetDown(sync == 2);
        f_.UpdateSyncState();
        if (f_.State.SyncOn)
            f_.State.LevelCursors[0].Kind = 0x40000003;
    }
    f_.SpdBtnSyncFront->SetDown(f_.State.SyncOn && f_.State.SyncRising);
    f_.SpdBtnSyncDecl->SetDown(f_.State.SyncOn && !f_.State.SyncRising);
}

void ConfigApplier::SyncSource()
{
    int source = 0;
    if (!Int(CfgSyncSource, &source))
        return;
    if (const std::optional<int> choice = TakeSyncSource(f_.State, f_.State, source))
        s_.RadioGroupSyncSrc->SetItemIndex(*choice);
}

void ConfigApplier::ViewModes()
{
    IntoButton(CfgCycleMode, f_.SpdBtnSingle);
    bool pixels = false;
    if (Flag(CfgPixelMode, &pixels)) {
        f_.SpeedButton1->SetDown(pixels);
        f_.SpeedButton1Click(nullptr);
    }
    bool hiQuality = false;
    if (Flag(CfgNormalHiQuolity, &hiQuality)) {
        f_.SpdBtnHiQuol->SetDown(hiQuality);
        f_.TBFader->setEnabled(hiQuality);
    }
    Load(CfgFadingRate);
}

// The up-downs take their values quietly; each handler then runs once, found or not.
void ConfigApplier::DisplaySettings()
{
    {
        const QSignalBlocker quietDb(s_.UpDownDB);
        const QSignalBlocker quietAveraging(s_.UpDownAV);
        const QSignalBlocker quietX(s_.UpDownXCells);
        const QSignalBlocker quietY(s_.UpDownYCells);
        const QSignalBlocker quietFont(s_.UpDownFont);
        const QSignalBlocker quietZoom(s_.UpDownZoomPct);
        int value = 0;
        if (Int(CfgFFTMin, &value))
            s_.UpDownDB->SetPosition(value - value % 10);
        IntoCombo(CfgWindowFunction, s_.ComboBoxWindow);
        IntoUpDown(CfgAveraging, s_.UpDownAV);
        IntoUpDown(CfgXCells, s_.UpDownXCells);
        IntoUpDown(CfgYCells, s_.UpDownYCells);
        IntoUpDown(CfgFontSize, s_.UpDownFont);
        if (Int(CfgZoomPercent, &value))
            s_.UpDownZoomPct->SetPosition(100 - value - value % 5);
    }
    f_.ApplyDisplaySettings(nullptr);
    f_.UpDownFontClick(nullptr);
    f_.UpDownAVClick(nullptr);
    f_.UpDownDBClick(nullptr);

    int scheme = 0;
    if (Int(CfgColorSchemeNo, &scheme))
        s_.CBClrScheme->SetItemIndex(scheme);
    f_.ApplyColorScheme();

    IntoRadio(CfgYScale, s_.RadioGroupYScale);
    f_.YScaleChange(nullptr);
    IntoRadio(CfgXScale, s_.RadioGroupScale);
    bool spectrum = false;
    if (Flag(CfgAnalisysMode, &spectrum)) {
        f_.SpeedButtonFFT->SetDown(spectrum);
        f_.SpeedButtonFFTClick(nullptr);
    }
}

void ConfigApplier::Markers()
{
    Load(CfgMarker1Type);
    Load(CfgMarker2Type);
    IntoButton(CfgSnapMarker1ToMax, s_.SpdBtnM1Snap2Max);
    IntoButton(CfgSnapMarker2ToMax, s_.SpdBtnM2Snap2Max);
    int width = 0;
    if (Int(CfgMarker1SnapWidth, &width))
        s_.TrackBarM1SnapWd->SetPosition(width);
    if (Int(CfgMarker2SnapWidth, &width))
        s_.TrackBarM2SnapWd->SetPosition(width);
}

void ConfigApplier::Autorun()
{
    bool autorun = false;
    if (Flag(CfgAutorun, &autorun) && autorun)
        PostMessage(f_.Handle(), WM_RUN_TOGGLE, 0, 0);
}

void ConfigApplier::Remaining()
{
    IntoCheck(CfgUseMultiRecord, s_.CheckBoxUseMult);
    int value = 0;
    s_.StoredPacketSizeIndex = Int(CfgPacketSizeIndex, &value) && value != -1 ? value : 0;
    s_.StoredPacketNumber = Int(CfgPacketNumber, &value) ? value : 1;
    Load(CfgActiveChannel);
    Load(CfgShowReady);
    if (Load(CfgShowTime)) {
        if (f_.State.ShowReady) {
            s_.ShowLampCheck->SetChecked(true);
            s_.ShowLampCheckClick(nullptr);
        }
        s_.LampTimeEdit->SetText(QString::number(f_.State.ReadyLampTime));
    }
    Load(CfgWork1);
    Load(CfgWork2);
}

void ConfigApplier::GainsAndChannels()
{
    std::fill(std::begin(f_.State.StoredGains), std::end(f_.State.StoredGains), 1);
    in_.ReadIntArrayCount(KeyText(CfgGains), f_.State.StoredGains, MAX_CHANNELS);
    f_.State.StoredChannels[0] = 1;
    f_.State.StoredChannels[1] = 1;
    f_.State.StoredChannels[2] = 0;
    in_.ReadIntArrayCount(KeyText(CfgChannel), f_.State.StoredChannels, 3);
    if (f_.State.GainsPerChannelShown && f_.GainsPopup) {
        // A gain the channel's list does not hold falls back to the list's first gain.
        const int rows = std::min(f_.GainsPopup->RowCount(), MAX_CHANNELS);
        for (int i = 0; i < rows; ++i) {
            TComboBox* list = f_.GainsPopup->Row(i)->ComboBox1;
            if (list->ItemCount() == 0)
                continue;
            const int at = FindItemNumber(list, f_.State.StoredGains[i]);
            list->SetItemIndex(at);
            if (i < f_.State.ChannelGains.count)
                f_.State.ChannelGains[i] = list->ItemNumber(at);
        }
    } else if (f_.State.GainChoiceShown) {
        const int at = FindItemNumber(f_.ComboBoxGain, f_.State.StoredGains[0]);
        f_.ComboBoxGain->SetItemIndex(at);
        const QString text = f_.ComboBoxGain->Item(at);
        f_.State.Gain = text.isEmpty() ? 1 : f_.ComboBoxGain->ItemNumber(at);
    }
    f_.State.FromChannel = FindItemNumber(f_.ComboBoxCh, f_.State.StoredChannels[0]);
    f_.ComboBoxCh->SetItemIndex(f_.State.FromChannel);
    f_.State.ToChannel = FindItemNumber(f_.ComboBoxCh1, f_.State.StoredChannels[1]);
    f_.ComboBoxCh1->SetItemIndex(f_.State.ToChannel);
    f_.State.ViewChannel =
        f_.State.StoredChannels[2] == -1 ? 0 : FindItemNumber(f_.ComboBoxView, f_.State.StoredChannels[2], 1);
    f_.ComboBoxView->SetItemIndex(f_.State.ViewChannel);
}

void ConfigApplier::CursorAndManualInput()
{
    bool flag = true;
    Flag(CfgCursor, &flag);
    f_.ToolButtonCursorOnOff->setChecked(flag);
    flag = false;
    Flag(CfgManualInput, &flag);
    s_.CheckBox8->SetChecked(flag);
    if (!flag)
        s_.ComboBoxSencivity->setEnabled(false);
    s_.CheckBox8Click(nullptr);
}

int ConfigApplier::Apply(bool apply)
{
    Load(CfgHarmonicsNumber);
    Language();
    ColorSchemes();
    Windows();
    TraceLine("\r\nAppearance settings loaded successfully");
    int result = Board(apply) ? 2 : 1;
    InputPage();
    Range();
    const float heldRate = SamplingRate();
    BlockSize();
    const int channels = ChannelsAndGain();
    RateWithoutList(heldRate, channels);
    RecentLists();
    Timers();
    TriggerValues();
    Synchronization();
    SyncSource();
    f_.Check(true);
    ViewModes();
    DisplaySettings();
    Markers();
    Autorun();
    Remaining();
    GainsAndChannels();
    CursorAndManualInput();
    return result;
}

// A set-up of the board after loading rebuilt its channel, gain, rate and size controls: the
// steps that set them run again in Apply's order, and the autorun with them.
void ConfigApplier::BoardSettings()
{
    const float heldRate = SamplingRate();
    BlockSize();
    const int channels = ChannelsAndGain();
    RateWithoutList(heldRate, channels);
    f_.Check(true);
    Autorun();
    GainsAndChannels();
}

constexpr LocalText kLoadFailure{"An internal error happened while the saved configuration\n"
                                 "was restored; please contact the developer",
                                 "При восстановлении сохранённой конфигурации произошла\n"
                                 "внутренняя ошибка, обратитесь к разработчику"};

void ReportLoadFailure(TMainWindowForm& form)
{
    TraceLine("\r\nException during loading config");
    MessageBox(form.Handle(), kLoadFailure.For(form.State.Language), AppTitle, MB_OK | MB_ICONERROR);
}

}  // namespace

int TMainWindowForm::LoadCustomCfg(bool apply, const char* path)
{
    TraceScope trace("LoadCustomCfg");
    InstallConfigurationTexts();
    const std::string file = ConfigurationFilePath(path);
    const auto in = std::make_shared<LoadConfigFile>(file, KeyText(CfgUserConfigFile), path != nullptr);
    const ConfigFileCheck check = CheckConfigurationFile(*in, file);
    State.ConfigLoadNotice = check.notice;
    if (!check.Usable()) {
        SetEngineStatusText(check.status);
        return 0;
    }
    if (!path)
        in->GetUserFileName(State.UserConfigFile);
    try {
        return ConfigApplier(*this, in).Apply(apply);
    } catch (...) {
        ReportLoadFailure(*this);
        return 0;
    }
}

void TMainWindowForm::ApplyConfiguredBoard(const std::shared_ptr<LoadConfigFile>& configuration)
{
    TraceScope trace("ApplyConfiguredBoard");
    try {
        ConfigApplier(*this, configuration).BoardSettings();
    } catch (...) {
        ReportLoadFailure(*this);
    }
}
