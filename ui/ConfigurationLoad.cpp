// The window's half of loading a configuration: the engine reads the keys into the records
// (engine/ConfigLoad), the steps that change the board and the windows run over the records in
// the order they depend on each other, and one pass at the end shows the records in the
// controls without running their handlers.
#include "Classes/loadcfg.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigLoad.h"
#include "engine/ConfigReader.h"
#include "engine/ConfigSaveTarget.h"
#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/RateText.h"
#include "ui/WindowPlacement.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/FloatText.h"
#include "ui/settings/SchemeComboBox.h"

#include <algorithm>
#include <memory>

namespace {

// Below the lower bound the lower one, else above the upper one the upper one.
int Bound(int value, int lower, int upper)
{
    if (value < lower)
        return lower;
    return value > upper ? upper : value;
}

class ConfigApplier {
public:
    ConfigApplier(TMainWindowForm& form, const std::shared_ptr<LoadConfigFile>& in, bool namedFile)
        : f_(form), s_(*form.Settings), state_(form.State), file_(in), read_(*in, namedFile),
          packetSizeIndexInForce_(form.State.PacketSizeIndex), packetNumberInForce_(form.State.PacketNumber)
    {
    }

    int Apply(bool apply);
    // The steps of the board's acquisition keys that follow its set-up in Apply, for a board
    // set up later.
    void BoardSettings();

private:
    void Read(LoadStage stage) { ReadConfigurationStage(read_, state_, stage); }

    // The steps with effects, in their order.
    void Language();
    void Windows();
    void PlaceToolWindow(QWidget* window, const std::optional<std::array<int, 4>>& rect);
    bool Board(bool apply);
    void InputMode();
    void Range();
    void RateAndSize();
    void RateWithoutList(float rate, int channels);
    void Timers();
    void Trigger();
    void MultiRecord(bool before);
    void Views();
    void DisplaySettings();
    void Impedance();
    void PacketSettings();
    void StoredGainsAndChannels();
    void ManualInput();

    // The records in the controls, once all steps have run.
    void Show();
    void ShowAppearance();
    void ShowInputAndTimers();
    void ShowTrigger();
    void ShowDisplay();
    void ShowMarkers();
    void ShowLamp();

    TMainWindowForm& f_;
    TSettingsWindowForm& s_;
    MainWindowState& state_;
    std::shared_ptr<LoadConfigFile> file_;
    ConfigReader read_;
    // What a file without the packet keys leaves.
    const int packetSizeIndexInForce_;
    const int packetNumberInForce_;
    int channelsRead_ = 0;
};

// The language buttons show the language asked for ("2" leaves them), the texts the one the
// fonts can show.
void ConfigApplier::Language()
{
    const std::optional<int> language = RequestedLanguage(state_);
    if (!language)
        return;
    const int asked = *state_.Requested.Language;
    if (asked == 0 || asked == 1)
        state_.ChosenLanguage = asked;
    f_.ApplyLanguage(*language);
}

// Positions are those of the windows' frames. Every window comes back at least at its
// minimum size and with its whole title bar on a screen.
void ConfigApplier::Windows()
{
    const ConfigRequest& asked = state_.Requested;
    const QSize screen = PrimaryScreenGeometry().size();
    if (asked.MainWindowRect) {
        const auto& r = *asked.MainWindowRect;
        const QRect saved(r[0], r[1], Bound(r[2], state_.MinFormWidth, 2 * screen.width()),
                          Bound(r[3], state_.MinFormHeight, 2 * screen.height()));
        const QRect placed = WithTitleBarOnScreen(&f_, saved);
        if (f_.isMaximized())
            f_.showNormal();
        f_.move(placed.topLeft());
        f_.resize(placed.size());
    }
    if (asked.MainWindowMaximised)
        f_.setWindowState(*asked.MainWindowMaximised ? (f_.windowState() | Qt::WindowMaximized)
                                                     : (f_.windowState() & ~Qt::WindowMaximized));
    if (asked.SetupWindowPos) {
        const QPoint at((*asked.SetupWindowPos)[0], (*asked.SetupWindowPos)[1]);
        s_.move(WithTitleBarOnScreen(&s_, QRect(at, LaidOutSize(&s_))).topLeft());
    }
    if (TParamForm* params = f_.ParamsWindow) {
        PlaceToolWindow(params, asked.ParamWindowRect);
        if (asked.ParamWindowShown)
            *asked.ParamWindowShown ? ShowWithOwner(params) : HideWindow(params);
    }
    if (FormMarkersWindow) {
        PlaceToolWindow(FormMarkersWindow, asked.MarkerWindowRect);
        if (asked.MarkersWindowShown)
            *asked.MarkersWindowShown ? ShowWithOwner(FormMarkersWindow) : HideWindow(FormMarkersWindow);
    }
}

void ConfigApplier::PlaceToolWindow(QWidget* window, const std::optional<std::array<int, 4>>& rect)
{
    if (!rect)
        return;
    const auto& r = *rect;
    const QSize screen = PrimaryScreenGeometry().size();
    const QSize minimum = window->minimumSize();
    const QRect saved(r[0], r[1], Bound(r[2], std::max(40, minimum.width()), 2 * screen.width()),
                      Bound(r[3], std::max(20, minimum.height()), 2 * screen.height()));
    const QRect placed = WithTitleBarOnScreen(window, saved);
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    window->move(placed.topLeft());
    window->resize(placed.size());
}

bool ConfigApplier::Board(bool apply)
{
    const std::optional<std::string>& name = state_.Requested.Device;
    const std::optional<int> listed = RequestedDeviceIndex(state_);
    const bool taken = listed.has_value();
    if (listed) {
        state_.DeviceIndex = *listed;
        TraceLine("\r\nDriver found");
        f_.session().DoDeviceChange(false);
        TakeRequestedResources(state_);
        s_.Device->Show(state_);
    }
    if (apply)
        f_.session().SetupDevice(false, false);
    const bool named = name && !name->empty();
    // A board the configuration names but this window does not set up keeps its keys.
    if (named && !(taken && state_.ADC && state_.DeviceReady))
        state_.ConfiguredBoard.Hold(file_);
    else
        state_.ConfiguredBoard.Release();
    // After the set-up, whose own status would hide it.
    if (named && !taken)
        f_.session().ReportBoardNotLoaded(*name);
    return taken;
}

void ConfigApplier::InputMode()
{
    TakeRequestedInputMode(state_);
    if (state_.Requested.BurstMode)
        f_.ApplyBurstMode();
    // With an external start the rate can only be typed.
    if (state_.ExternalStart && state_.RateSliderShown)
        f_.GroupBoxFreqDblClick(nullptr);
}

void ConfigApplier::Range()
{
    const std::optional<ListedRange> listed = TakeRequestedRange(state_);
    if (!listed)
        return;
    state_.ChosenRangeIndex = listed->index;
    s_.Device->Show(state_);
    f_.SensitivityChange(nullptr);
    f_.ApplyYScale();
}

void ConfigApplier::RateAndSize()
{
    const float heldRate = TakeRequestedRate(state_);
    if (state_.Requested.SamplingRate && heldRate == 0) {
        ShowSlider(f_.TrackBarFreq, state_.RateSliderPosition);
        s_.EditSR->SetText(RateText(state_.Language, state_.SamplingRate));
    }
    if (TakeRequestedBlockSize(state_)) {
        // The guard keeps the track bar's own handler from asking for another size while the
        // size is shown; the slider's range bounds the position.
        state_.TrackBarGuard = 1;
        f_.TrackBarSize->SetPosition(state_.SizeSliderPosition);
        if (state_.SizeList && state_.SizeCount > 0)
            f_.ComboBoxSize->SetItemIndex(state_.SizeSliderPosition);
        else
            f_.ComboBoxSize->SetText(QString::number(state_.BlockSize));
        state_.TrackBarGuard = 0;
    }
    if (state_.ADC) {
        if (TakeRequestedChannels(state_, state_.ChannelListLength)) {
            channelsRead_ = state_.ChannelCount;
            f_.ComboBoxCh->SetItemIndex(state_.FromChannel);
            f_.ComboBoxCh1->SetItemIndex(state_.ToChannel);
        }
        if (TakeRequestedGain(state_))
            f_.ComboBoxGain->SetItemIndex(GainListIndex(state_, state_.Gain));
    }
    RateWithoutList(heldRate, channelsRead_);
}

void ConfigApplier::RateWithoutList(float rate, int channels)
{
    if (rate == 0)
        return;
    if (state_.DeviceMode != 1) {
        const int count = channels > 0 ? channels : 1;
        f_.session().UpdateFreqTrackBar(count);
        f_.session().UpdateSizeTrackBar(count);
    }
    TakeHeldRate(state_, rate, channels);
    ShowSlider(f_.TrackBarFreq, state_.RateSliderPosition);
    s_.EditSR->SetText(RateText(state_.Language, state_.ResultingSampRate));
}

void ConfigApplier::Timers()
{
    if (TakeRequestedTimerRate(state_))
        s_.EditSR->SetText(FixedFloatText(state_.ResultingSampRate));
    if (!state_.UseTimerSettings)
        state_.ReinitRequired = 1;
}

void ConfigApplier::Trigger()
{
    KeepSyncLevelInRange(state_);
    state_.TypedSyncDelay = state_.SyncDelay;
    if (TakeRequestedSynchronization(state_)) {
        f_.ApplySyncState();
        if (state_.SyncOn)
            state_.LevelCursors[0].Kind = 0x40000003;
    }
    if (TakeRequestedSyncSource(state_)) {
        ShowIndex(s_.RadioGroupSyncSrc, state_.SyncSourceIndex);
        f_.ApplySyncSource();
    }
}

// Multi-record is refused without a trigger; it is applied where the load changed it.
void ConfigApplier::MultiRecord(bool before)
{
    if ((state_.MultiRecord != 0) == before)
        return;
    ShowChecked(s_.CheckBoxUseMult, state_.MultiRecord);
    f_.ApplyMultiRecordState();
}

void ConfigApplier::Views()
{
    f_.ApplyPixelMode();
    f_.TBFader->setEnabled(state_.HiQuality);
}

void ConfigApplier::DisplaySettings()
{
    f_.ApplyGridAndZoom();
    f_.ApplyFontSize();
    f_.ApplyAveraging();
    f_.ApplyDbFloor();
    f_.ApplyColorScheme();
    f_.ApplyYScale();
    f_.ApplySpectrumMode();
}

// The impedance the configuration asks for, with its gains and range, where the channels
// have another.
void ConfigApplier::Impedance()
{
    if (const std::optional<int> asked = RequestedImpedanceChange(state_))
        f_.ApplyImpedance(*asked);
}

void ConfigApplier::PacketSettings()
{
    s_.StoredPacketSizeIndex = RequestedPacketSizeIndex(state_, packetSizeIndexInForce_);
    s_.StoredPacketNumber = RequestedPacketNumber(state_, packetNumberInForce_);
    f_.ShowStoredPacketValues();
}

void ConfigApplier::StoredGainsAndChannels()
{
    const bool otherChannels = TakeStoredGainsAndChannels(state_);
    if (state_.GainsPerChannelShown && f_.GainsPopup && state_.GainList) {
        const int rows = std::min({f_.GainsPopup->RowCount(), state_.ChannelGains.count, MAX_CHANNELS});
        for (int i = 0; i < rows; ++i)
            f_.GainsPopup->Row(i)->ComboBox1->SetItemIndex(GainListIndex(state_, state_.ChannelGains[i]));
    } else if (state_.GainChoiceShown && state_.GainList) {
        f_.ComboBoxGain->SetItemIndex(GainListIndex(state_, state_.Gain));
    }
    f_.ComboBoxCh->SetItemIndex(state_.FromChannel);
    f_.ComboBoxCh1->SetItemIndex(state_.ToChannel);
    f_.ComboBoxView->SetItemIndex(state_.ViewChannel);
    if (otherChannels)
        f_.session().Check(false);
}

void ConfigApplier::ManualInput()
{
    f_.session().InputRangeModeChosen(state_.ManualInputRange);
    s_.Device->Show(state_);
}

void ConfigApplier::ShowAppearance()
{
    ShowChecked(s_.CheckBoxIVCalc, state_.CalcParams);
    ShowIndex(s_.RadioGroupShowAt, state_.ShowParamsAt);
    ShowChecked(s_.SpdBtnLinkMarkers, state_.LinkMarkers);
    if (f_.ParamsWindow)
        f_.ParamsWindow->ComboBox1->SetItemIndex(state_.ColumnCount - 1);
}

void ConfigApplier::ShowInputAndTimers()
{
    const int pair = ShownChannelPair(state_);
    ShowIndex(s_.RadioGroupFSW, state_.FrequencySwitch);
    ShowChecked(s_.CBExtStart, state_.ExternalStart);
    ShowChecked(s_.CheckBoxPack, state_.PackMode);
    ShowIndex(s_.RGISCh0, state_.InputCoupling[2 * pair]);
    ShowIndex(s_.RGISCh1, state_.InputCoupling[2 * pair + 1]);
    ShowIndex(s_.RGISSync, state_.AcSync);
    ShowIndex(s_.RadioGroupInResistance, state_.InputImpedance[2 * pair]);
    TComboBox* modes[3] = {s_.CBMode0, s_.CBMode1, s_.CBMode2};
    TEdit* dividers[3] = {s_.EditDev0, s_.EditDev1, s_.EditDev2};
    for (int i = 0; i < 3; ++i) {
        modes[i]->SetItemIndex(state_.CounterMode[i]);
        ShowText(dividers[i], QString::number(state_.TimerDelay[i]));
    }
    ShowChecked(s_.CheckBoxUse, state_.UseTimerRecord);
    f_.ComboBoxSize->ClearItems();
    for (int i = 0; i < state_.UserBlockSizes.count; ++i)
        f_.ComboBoxSize->AddItem(QString::number(state_.UserBlockSizes[i]));
    f_.ComboBoxFreq->ClearItems();
    for (int i = 0; i < state_.UserRates.count; ++i)
        f_.ComboBoxFreq->AddItem(RateText(state_.Language, state_.UserRates[i]));
    if (!state_.RateSliderShown)
        f_.ShowRateInForce();
}

void ConfigApplier::ShowTrigger()
{
    const int pair = ShownChannelPair(state_);
    const int values[] = {state_.SyncLevel, state_.Prehistory, state_.SyncDelay, state_.InputOffset[2 * pair],
                          state_.InputOffset[2 * pair + 1]};
    TEdit* edits[] = {s_.EditSyncLevel, s_.EditPrehist, s_.EditDelay, s_.EditOfs0, s_.EditOfs1};
    for (int i = 0; i < 5; ++i)
        ShowText(edits[i], QString::number(values[i]));
}

void ConfigApplier::ShowDisplay()
{
    f_.SpdBtnSyncFront->SetDown(state_.SyncOn && state_.SyncRising);
    f_.SpdBtnSyncDecl->SetDown(state_.SyncOn && !state_.SyncRising);
    f_.SpdBtnSingle->SetDown(state_.SingleStep);
    f_.SpeedButton1->SetDown(state_.PixelMode);
    f_.SpdBtnHiQuol->SetDown(state_.HiQuality);
    f_.SpeedButtonFFT->SetDown(state_.SpectrumChosen);
    ShowChecked(f_.ToolButtonCursorOnOff, state_.CursorShown);
}

void ConfigApplier::ShowMarkers()
{
    s_.SpdBtnM1Snap2Max->SetDown(state_.SnapToMax[0]);
    s_.SpdBtnM1Snap2Min->SetDown(!state_.SnapToMax[0]);
    s_.SpdBtnM2Snap2Max->SetDown(state_.SnapToMax[1]);
    s_.SpdBtnM2Snap2Min->SetDown(!state_.SnapToMax[1]);
    ShowSlider(s_.TrackBarM1SnapWd, state_.SnapWidth[0]);
    ShowSlider(s_.TrackBarM2SnapWd, state_.SnapWidth[1]);
}

void ConfigApplier::ShowLamp()
{
    f_.LampReady->setVisible(state_.ShowReady);
}

void ConfigApplier::Show()
{
    ShowAppearance();
    ShowInputAndTimers();
    ShowTrigger();
    ShowDisplay();
    ShowMarkers();
    ShowLamp();
    f_.Refresh();
}

int ConfigApplier::Apply(bool apply)
{
    Read(LoadStage::Appearance);
    Language();
    Windows();
    TraceLine("\r\nAppearance settings loaded successfully");
    Read(LoadStage::Board);
    const int result = Board(apply) ? 2 : 1;
    const bool multiRecordBefore = state_.MultiRecord != 0;
    Read(LoadStage::Settings);
    InputMode();
    Range();
    RateAndSize();
    Timers();
    Trigger();
    f_.session().Check(true);
    Views();
    DisplaySettings();
    if (state_.Requested.Autorun.value_or(false))
        PostMessage(f_.Handle(), WM_RUN_TOGGLE, 0, 0);
    PacketSettings();
    MultiRecord(multiRecordBefore);
    Impedance();
    StoredGainsAndChannels();
    ManualInput();
    Show();
    return result;
}

void ConfigApplier::BoardSettings()
{
    for (int key :
         {CfgSamplingRate, CfgBlockSize, CfgFirstChannel, CfgChannelsNumber, CfgGain, CfgAutorun, CfgGains, CfgChannel})
        read_.Load(key, state_);
    RateAndSize();
    f_.session().Check(true);
    if (state_.Requested.Autorun.value_or(false))
        PostMessage(f_.Handle(), WM_RUN_TOGGLE, 0, 0);
    StoredGainsAndChannels();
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
    return LoadConfigurationFile(apply, ConfigurationFilePath(path), path != nullptr);
}

int TMainWindowForm::LoadConfigurationFile(bool apply, const std::string& file, bool namedFile)
{
    TraceScope trace("LoadCustomCfg");
    InstallConfigurationTexts();
    const auto in = std::make_shared<LoadConfigFile>(file, KeyText(CfgUserConfigFile), namedFile);
    const ConfigFileCheck check = CheckConfigurationFile(*in, file);
    State.ConfigLoadNotice = check.notice;
    if (!check.Usable()) {
        SetEngineStatusText(check.status);
        return 0;
    }
    try {
        return ConfigApplier(*this, in, namedFile).Apply(apply);
    } catch (...) {
        ReportLoadFailure(*this);
        return 0;
    }
}

int TMainWindowForm::LoadStartConfiguration(bool apply)
{
    const char* path = StartConfigArgument();
    const std::string requested = ConfigurationFilePath(path);
    const ConfigSaveTarget start = ChooseConfigStartFile(requested);
    State.StartFileNotice = nullptr;
    if (start.renamed) {
        State.StartFileNotice = [requested, read = start.path](int language) {
            return ConfigReadElsewhereText(language, requested, read);
        };
        TraceLine("\r\n%s", State.StartFileNotice(0).c_str());
    }
    return LoadConfigurationFile(apply, start.path, path != nullptr);
}

void TMainWindowForm::ApplyConfiguredBoard(const std::shared_ptr<LoadConfigFile>& configuration)
{
    TraceScope trace("ApplyConfiguredBoard");
    try {
        ConfigApplier(*this, configuration, true).BoardSettings();
    } catch (...) {
        ReportLoadFailure(*this);
    }
}
