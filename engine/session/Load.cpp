// Loading a configuration: the keys read into the records stage by stage (engine/ConfigLoad),
// and between the stages the steps that change the board and the settings, in the order they
// depend on each other. The window is told what to apply and show through the view; once every
// step has run it shows the records.
#include "Classes/loadcfg.h"
#include "Classes/number_text.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigLoad.h"
#include "engine/ConfigReader.h"
#include "engine/ConfigSaveTarget.h"
#include "engine/Trace.h"
#include "engine/TypedValues.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"

#include <algorithm>
#include <memory>

namespace {

constexpr LocalText kLoadFailure{"An internal error happened while the saved configuration\n"
                                 "was restored; please contact the developer",
                                 "При восстановлении сохранённой конфигурации произошла\n"
                                 "внутренняя ошибка, обратитесь к разработчику"};

// The gain list's choice is the gain in force where the list holds it, else none.
void ChooseListedGain(MainWindowState& state)
{
    const int at = GainListIndex(state, state.Gain);
    state.GainListChoice = at >= 0 ? std::optional<int>(state.GainList[at]) : std::nullopt;
}

// The steps of one load over the session's records, in their order.
class ConfigurationLoad {
public:
    ConfigurationLoad(Session& session, SessionView& view, const std::shared_ptr<LoadConfigFile>& in, bool namedFile)
        : session_(session), view_(view), state_(session.State), file_(in), read_(*in, namedFile),
          packetSizeIndexInForce_(state_.PacketSizeIndex), packetNumberInForce_(state_.PacketNumber)
    {
    }

    // 1: applied without the board it names, 2: with it.
    int Apply(bool apply);
    // The board's acquisition keys, for a board set up after the load.
    void BoardSettings();

private:
    void Read(LoadStage stage) { ReadConfigurationStage(read_, state_, stage); }

    void Language();
    bool Board(bool apply);
    void InputMode();
    void Range();
    void RateAndSize();
    void RateWithoutList(float rate, int channels);
    void Timers();
    void Trigger();
    void MultiRecord(bool before);
    void Impedance();
    void PacketSettings();
    void StoredGainsAndChannels();
    void Autorun();
    void TypeLoadedValues(bool whole);

    Session& session_;
    SessionView& view_;
    MainWindowState& state_;
    std::shared_ptr<LoadConfigFile> file_;
    ConfigReader read_;
    // What a file without the packet keys leaves.
    const int packetSizeIndexInForce_;
    const int packetNumberInForce_;
    int channelsRead_ = 0;
};

// The language buttons keep the language asked for ("2" leaves them), the texts show the one
// the fonts can show.
void ConfigurationLoad::Language()
{
    const std::optional<int> language = RequestedLanguage(state_);
    if (!language)
        return;
    const int asked = *state_.Requested.Language;
    if (asked == 0 || asked == 1)
        state_.ChosenLanguage = asked;
    view_.ApplyLanguage(*language);
}

bool ConfigurationLoad::Board(bool apply)
{
    const std::optional<std::string>& name = state_.Requested.Device;
    const std::optional<int> listed = RequestedDeviceIndex(state_);
    const bool taken = listed.has_value();
    if (listed) {
        state_.DeviceIndex = *listed;
        TraceLine("\r\nDriver found");
        session_.DoDeviceChange(false);
        TakeRequestedResources(state_);
        // The set-up takes the resources from the lists as they show.
        view_.ShowResourceChoice();
    }
    if (apply)
        session_.SetupDevice(false, false);
    const bool named = name && !name->empty();
    // A board the configuration names but this session does not set up keeps its keys.
    if (named && !(taken && state_.ADC && state_.DeviceReady))
        state_.ConfiguredBoard.Hold(file_);
    else
        state_.ConfiguredBoard.Release();
    // After the set-up, whose own status would hide it.
    if (named && !taken)
        session_.ReportBoardNotLoaded(*name);
    return taken;
}

void ConfigurationLoad::InputMode()
{
    TakeRequestedInputMode(state_);
    if (state_.Requested.BurstMode)
        view_.ApplyBurstMode();
    // With an external start the rate can only be typed.
    if (state_.ExternalStart)
        state_.RateSliderShown = 0;
}

void ConfigurationLoad::Range()
{
    if (const std::optional<ListedRange> listed = TakeRequestedRange(state_))
        session_.ListedRangeChosen(*listed);
}

void ConfigurationLoad::RateAndSize()
{
    const float heldRate = TakeRequestedRate(state_);
    // The size slider's range bounds the position.
    if (TakeRequestedBlockSize(state_))
        state_.SizeSliderPosition = std::clamp(state_.SizeSliderPosition, state_.SizeSliderMin,
                                               std::max(state_.SizeSliderMin, state_.SizeSliderMax));
    if (state_.ADC) {
        if (TakeRequestedChannels(state_, state_.ChannelListLength))
            channelsRead_ = state_.ChannelCount;
        if (TakeRequestedGain(state_))
            ChooseListedGain(state_);
    }
    RateWithoutList(heldRate, channelsRead_);
}

void ConfigurationLoad::RateWithoutList(float rate, int channels)
{
    if (rate == 0)
        return;
    if (state_.DeviceMode != 1) {
        const int count = channels > 0 ? channels : 1;
        session_.UpdateFreqTrackBar(count);
        session_.UpdateSizeTrackBar(count);
    }
    TakeHeldRate(state_, rate, channels);
}

void ConfigurationLoad::Timers()
{
    TakeRequestedTimerRate(state_);
    if (!state_.UseTimerSettings)
        state_.ReinitRequired = 1;
}

void ConfigurationLoad::Trigger()
{
    KeepSyncLevelInRange(state_);
    state_.TypedSyncDelay = state_.SyncDelay;
    if (TakeRequestedSynchronization(state_)) {
        state_.ReinitRequired = 1;
        session_.ParametersChanged();
        if (state_.SyncOn)
            state_.LevelCursors[0].Kind = 0x40000003;
    }
    if (TakeRequestedSyncSource(state_))
        session_.ApplySyncSource();
}

// Multi-record is refused without a trigger; it is applied where the load changed it.
void ConfigurationLoad::MultiRecord(bool before)
{
    if ((state_.MultiRecord != 0) != before)
        view_.ApplyMultiRecordState();
}

// The impedance the configuration asks for, with its gains and range, where the channels
// have another.
void ConfigurationLoad::Impedance()
{
    if (const std::optional<int> asked = RequestedImpedanceChange(state_))
        view_.ApplyImpedance(*asked);
}

void ConfigurationLoad::PacketSettings()
{
    view_.ShowStoredPackets(RequestedPacketSizeIndex(state_, packetSizeIndexInForce_),
                            RequestedPacketNumber(state_, packetNumberInForce_));
}

void ConfigurationLoad::StoredGainsAndChannels()
{
    const bool otherChannels = TakeStoredGainsAndChannels(state_);
    if (!state_.GainsPerChannelShown && state_.GainChoiceShown && state_.GainList)
        ChooseListedGain(state_);
    if (otherChannels)
        session_.Check(false);
}

void ConfigurationLoad::Autorun()
{
    if (state_.Requested.Autorun.value_or(false))
        view_.PostRunToggle();
}

int ConfigurationLoad::Apply(bool apply)
{
    Read(LoadStage::Appearance);
    Language();
    view_.PlaceRequestedWindows();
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
    session_.Check(true);
    session_.ApplyDisplaySettings();
    Autorun();
    PacketSettings();
    MultiRecord(multiRecordBefore);
    Impedance();
    StoredGainsAndChannels();
    session_.InputRangeModeChosen(state_.ManualInputRange);
    TypeLoadedValues(true);
    view_.ShowLoadedSettings(LoadedSettings::Whole);
    view_.Refresh();
    return result;
}

void ConfigurationLoad::BoardSettings()
{
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i].role.board && keys[i].role.stage == LoadStage::Settings)
            read_.Load(keys[i].number, state_);
    RateAndSize();
    session_.Check(true);
    Autorun();
    StoredGainsAndChannels();
    TypeLoadedValues(false);
    view_.ShowLoadedSettings(LoadedSettings::BoardAcquisition);
}

// The edits' texts of the values loaded, as the pages show them: the timer's rate in the terms it
// was asked in, its dividers and the trigger values (a whole load only).
void ConfigurationLoad::TypeLoadedValues(bool whole)
{
    const ConfigRequest& asked = state_.Requested;
    if (asked.SamplingRate)
        state_.TypedTimerRate = RateString(state_.Language, state_.ResultingSampRate);
    if (!whole)
        return;
    if (asked.TimerRate)
        state_.TypedTimerRate = FixedFloatDigits(state_.ResultingSampRate);
    for (int i = 0; i < 3; ++i)
        state_.TypedTimerDelay[i] = std::to_string(state_.TimerDelay[i]);
    session_.TypeTriggerValues();
}

}  // namespace

void Session::ReportLoadFailure()
{
    TraceLine("\r\nException during loading config");
    view_.ShowMessage(kLoadFailure.For(State.Language), AppTitle, MB_OK | MB_ICONERROR);
}

int Session::LoadCustomCfg(bool apply, const char* path)
{
    return LoadConfigurationFile(apply, ConfigurationFilePath(path), path != nullptr);
}

int Session::LoadConfigurationFile(bool apply, const std::string& file, bool namedFile)
{
    TraceScope trace("LoadCustomCfg");
    InstallConfigurationTexts();
    const auto in = std::make_shared<LoadConfigFile>(file, KeyText(CfgUserConfigFile), namedFile);
    const ConfigFileCheck check = CheckConfigurationFile(*in, file);
    State.ConfigLoadNotice = check.notice;
    if (!check.Usable()) {
        view_.ShowStatus(check.status, false);
        return 0;
    }
    try {
        return ConfigurationLoad(*this, view_, in, namedFile).Apply(apply);
    } catch (...) {
        ReportLoadFailure();
        return 0;
    }
}

int Session::LoadStartConfiguration(bool apply, const char* startPath)
{
    const std::string requested = ConfigurationFilePath(startPath);
    const ConfigSaveTarget start = ChooseConfigStartFile(requested);
    State.StartFileNotice = nullptr;
    if (start.renamed) {
        State.StartFileNotice = [requested, read = start.path](int language) {
            return ConfigReadElsewhereText(language, requested, read);
        };
        TraceLine("\r\n%s", State.StartFileNotice(0).c_str());
    }
    return LoadConfigurationFile(apply, start.path, startPath != nullptr);
}

void Session::ApplyConfiguredBoard(const std::shared_ptr<LoadConfigFile>& configuration)
{
    TraceScope trace("ApplyConfiguredBoard");
    try {
        ConfigurationLoad(*this, view_, configuration, true).BoardSettings();
    } catch (...) {
        ReportLoadFailure();
    }
}
