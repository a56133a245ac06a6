#pragma once
// The measurement session: the state in its records, the board driver and the component objects
// in them, and every sequence over them. It tells its window what to show through SessionView.
// Its methods are defined in the file of their topic in engine/session/.
#include "engine/Processing.h"
#include "engine/session/SessionView.h"
#include "engine/state/MainWindowState.h"
#include "engine/texts/LocalText.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Session {
public:
    explicit Session(SessionView& view);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The measurement state: settings, the board and components, the block and its results.
    MainWindowState State;

    // Whether the session has set the timer of this id and not killed it since.
    bool TimerSet(UINT_PTR id) const;

    // --- Run, stop and the acquisition cycle (engine/session/Cycle.cpp) ---
    // Run when stopped, stop when running (the run button, F9, a posted run toggle).
    void ToggleRun();
    // The stop of a run: board stopped, poll timer killed, controls released.
    void StopRun();
    // A ready message of the driver or a tick of the poll timer.
    void OnReady();
    void ReadData();
    // start: 0, or the start after whose block the cycle posted this continuation.
    void ContinueAcquisition(WPARAM start = 0);
    // WM_CONTINUE for the next block after the block of the latest start.
    void PostContinuation();
    // Clears PendingBlock once the block is painted; true when the next block is due.
    bool TakePendingBlock();
    // The plot has painted: a block it was waiting for asks for the next one.
    void BlockPainted();
    void LampOff();
    void KillAcquisitionTimer();
    // Each second of a run: a block awaited for more than a second is told in the status bar,
    // as being acquired while within its expected time, and as a wait for the trigger or the
    // block once it takes more than twice as long. The run goes on.
    void WatchBlockWait();
    // The frame rate counted afresh from now.
    void RestartFrameRate();
    // The block in the records processed for the plot; false when it cannot be shown.
    bool ProcessData();
    AcquisitionModes CurrentAcquisitionModes() const;
    // The block written to the autosave files; a failure stops autosave with the user told why.
    void AutoSaveBlock();

    // --- The parameter check (engine/session/Check.cpp) ---
    // The requested values checked by the driver and taken back; channelsFromCombos: the
    // channel lists are filled again from the records first.
    void Check(bool channelsFromCombos);
    // A setting changed: checked, and applied before the next block or processed again.
    // sizeChanged: the block size changed, so averaging starts again.
    void ParametersChanged(bool sizeChanged = false);
    // The rate and size sliders' ranges for a block of this many channels.
    void UpdateFreqTrackBar(int channels);
    void UpdateSizeTrackBar(int channels);
    // The size and rate shown in the captions; a rate other than 0 is the files' header rate.
    void ShowBlockSizeAndRate(int size, float rate);
    // The channel lists filled again for the rate mode from the channel range and view channel
    // in the records, brought within them; first and count: the range taken.
    void FillChannelCombos(int* first, int* count);
    // The size asked for, the size slider moved for a changed rate mode first.
    void GetSizeSetting(int* size, int* previousRateMode);

    // --- The tool bar's channel, view and gain choices (engine/session/Channels.cpp) ---
    // The channel range chosen in the tool bar's lists.
    void ChannelRangeChosen(int from, int to);
    // The channel the view shows (0 all, else channel + 1), told to the board.
    void ViewChannelChosen(int view);
    // The gain of the gain list's item (an index into GainList) chosen for every channel.
    void GainChosen(int index);
    // The gain of the gains pop-up's item chosen for one channel; the board takes it again.
    void ChannelGainChosen(int channel, int index);
    // The gain choice that the board's gain list offers (hasGains false: none): one gain list
    // at its first gain, or a gain for each channel where the board sets them so.
    void TakeGainChoice(bool hasGains);

    // --- The upper tool bar's size and rate (engine/session/SizeAndRate.cpp) ---
    // The size slider moved; a remembered size picked; a size typed (taken above 256 samples,
    // else refused with a notice, as is a size the board sets otherwise). In multi-record mode
    // the size is refused with a message and the packets' size shown.
    void SizeSlid(int position);
    void SizePicked(int index);
    // false: the text was no size, refused with the size in force kept.
    bool SizeTyped(const std::string& typed);
    // The rate slider moved (ending a typed rate); a remembered rate picked; a rate typed
    // ("100k", "2,5 kHz"), refused or told as the size is.
    void RateSlid(int position);
    void RatePicked(int index);
    void RateTyped(const std::string& typed);
    // The slider or the box in use; with an external start the rate box stays.
    void SizeEntrySwapped();
    void RateEntrySwapped();

    // --- The lower tool bar's choices over the records (engine/session/PlotTools.cpp) ---
    // The trigger on or off at an edge; off, multi-record goes off with it (told).
    void SyncEdgeChosen(bool on, bool rising);
    // The level or drag mode; refused (left off) without a block on the plot.
    void SetLevelChosen(bool on);
    void DragChosen(bool on);
    void DragAllChosen(bool all);
    // The traces spread evenly over the plot, top to bottom.
    void SpreadChannels();
    // The dragged channel (or all) back to the middle; without dragging the scrolled view.
    void CentreView();
    // The offset scroll bar's position, in its steps.
    void ScrollChosen(int steps);
    // ChannelOffsetShown from ChannelOffset, in the order the channels are drawn.
    void UpdateShownOffsets();
    void SoftSyncModeChosen(int mode);
    void NextSoftSyncMode();
    void SoftSyncSmoothingChosen(int smoothing);
    // The fader's slider position (0..100) as the fading rate.
    void FaderChosen(int slider);
    // The spectrum, pixel drawing, antialiasing and cursor switched; the Apply steps also
    // serve a record set otherwise (a configuration loaded).
    void SpectrumChosen(bool on);
    void ApplySpectrumMode();
    void PixelModeChosen(bool on);
    void ApplyPixelMode();
    void HiQualityChosen(bool on);
    void CursorChosen(bool shown);

    // --- The display's settings (engine/session/DisplaySettings.cpp) ---
    // The grid's cells or the zoomed view's share, already in the records.
    void GridChosen();
    void FontSizeChosen(int points);
    void DbFloorChosen(int decibels);
    // A scale chosen: the held block is shown again on it.
    void XScaleChosen(int scale);
    void YScaleChosen(int scale);
    // A range of the range list chosen; a listed range restored by a configuration.
    void InputRangeChosen(int index);
    void ListedRangeChosen(const ListedRange& range);
    // The range chosen in the range list, added where it is new, and the list shown.
    void ChooseRange(float range);
    // The range typed into the range list (TypedRangeText) while no listed range is chosen:
    // taken, added to the list and chosen. A text that is no range above 0 changes nothing;
    // tellIfNoRange: the person applied it, and is told so.
    void TakeTypedInputRange(bool tellIfNoRange);
    void WindowFunctionChosen(int window);
    void AveragingChosen(int blocks);
    void AmplitudeModeChosen(int mode);
    // The colour page: the scheme chosen, one of its colours or all of them written, and the
    // chosen scheme applied to the plot.
    void ColorSchemeChosen(int scheme);
    void SchemeColourChosen(int element, COLORREF colour);
    void SchemeColoursChosen(const ColorScheme& colours);
    void ColorSchemeApplied();
    // The autosave switches: off, the open autosave file is closed; a base typed empty switches
    // autosave off; a file chosen is the base, numbered from 0 again ("": the dialog was given up).
    void AutoSaveSwitched(bool on);
    void OneFileSwitched(bool oneFile);
    void AutoSaveBaseTyped(const std::string& base);
    void AutoSaveFileChosen(const std::string& path);
    // The choices' work over the records, for records set otherwise (a configuration loaded,
    // a board's range, a data file): the grid and zoom, the scale, the axis font, the dB floor,
    // the averaging, the colour scheme (SelectedColorScheme; nothing without a scheme 0..9),
    // and all of them at once.
    void ApplyGridAndZoom();
    void ApplyYScale();
    void ApplyFontSize();
    void ApplyDbFloor();
    void ApplyAveraging();
    void ApplyColorScheme();
    void ApplyDisplaySettings();

    // --- Applying the parameters and starting (engine/session/Start.cpp) ---
    int Go();
    // Starts the board and notes the start, so that its ready message can be told from
    // one of an earlier start. The driver's result.
    int StartBoard();

    // --- The components and the boards at start, and their release (engine/session/Components.cpp) ---
    void BindDataAndTrelixLibraries();
    // False when neither display library can be used.
    bool BindDisplayLibraries();
    // False when the spectrum library cannot be used.
    bool BindSpectrumLibrary();
    // Lists the usable boards in DeviceNames and the device list; returns their number.
    int DiscoverBoards();
    // Says in the status bar and the trace log which board did not load and why.
    void ReportBoardNotLoaded(const std::string& name);
    // The close: a run stopped, nothing read any more, the driver released.
    void ReleaseOnClose();
    // The window goes: autosave file, timers, the driver (an object handed in from outside is
    // only stopped) and the component objects; their libraries stay loaded until
    // FreeComponentLibraries.
    void ReleaseBoardAndComponents();
    void FreeComponentLibraries();

    // --- Changing the board (engine/session/BoardChange.cpp) ---
    // The board chosen in the device list replaces the one a configuration named.
    void BoardChosen();
    void DoDeviceChange(bool doSetup);
    // Stop, "SETUP", Release, library freed, the driver's lists forgotten.
    void ReleaseDriver();
    // The board released for file data; its library stays loaded.
    void ReleaseBoardForFileData();

    // --- Setting the board up (engine/session/BoardSetup.cpp) ---
    void SetupDevice(bool light, bool warnOnBusyIrq);
    // The interrupt or DMA channel chosen in its list; one another device holds is refused.
    void ChangeIRQ();
    void ChangeDRQ();
    // An entry chosen in a resource list: the interrupt or DMA channel changed, or the board
    // set up at another base address.
    void ResourceChosen(BoardResource list, int index);
    // The board tested after each set-up or not, and set up again.
    void TestAfterSetupChosen(bool test);
    // BoardCaption in Language from BoardIdentity and LibraryVersion; the About box shows it.
    void ComposeBoardCaption();

    // --- The controls rebuilt for the board (engine/session/BoardControls.cpp) ---
    // flags 1: the board's description and resource lists; 2: its acquisition controls.
    void MakeInterfaces(int flags);
    int BuildChannelLists();
    // The settings window adapted to what the board can do.
    void AdaptSettingsToDevice();

    // --- The board's timers (engine/session/TimerSync.cpp) ---
    // The board takes the record with the timers' dividers, or leaves it.
    void TimerUseChosen(bool use);
    // A timer's mode as listed (0 leaves the timer as it is), and the typed dividers with it.
    void CounterModeChosen(int counter, int mode);
    // The typed dividers and rate taken as TimerDelay and ResultingSampRate within their ranges,
    // the edits' texts as they are taken.
    void ApplyTimerDividers();

    // --- The hardware trigger's settings (engine/session/TriggerSettings.cpp) ---
    // What the board's extended record allows of the trigger: the frequency switch offered (and
    // off), the sync input one of the two, the delay's unit and the input filter one it offers.
    void TakeExtendedTriggerCaps(const std::uint8_t* ext);
    // The sources listed again for the board (SyncSourceChoices), the chosen one kept where it
    // is still listed, and taken.
    void FillSyncSourceList();
    // A source chosen by its place in the list.
    void SyncSourceChosen(int index);
    // The source of SyncSourceIndex taken: its channel the sync channel, the board's record
    // made again.
    void ApplySyncSource();
    void FrequencySwitchChosen(int item);
    void AcSyncChosen(bool ac);
    // The external trigger's input (0 high impedance, 1 50 ohms) with its gains; only the first
    // is AC-coupled.
    void SyncInputChosen(int input);
    // The external trigger's gain, filter (its item in the list of the filters offered) and
    // hysteresis, applied again before the next block.
    void ExtSyncGainChosen(int index);
    void InputFilterChosen(int item);
    void SyncHysteresisChosen(int index);
    // What the delay edit holds goes to the board as it is typed, before Enter takes it as the
    // delay; text that is no whole number counts as 0.
    void SyncDelayTyped(const std::string& text);
    // The level, prehistory and delay in force shown as typed.
    void TypeTriggerValues();
    // Enter in a trigger or offset edit: the typed level, prehistory and delay and the offsets
    // of the channel pair taken within their ranges, shown as taken, and the source taken again.
    void TriggerValuesEntered();
    // A pop-up slider moved to a position within the value's range.
    void TriggerSliderMoved(TriggerValue value, int position);
    int TriggerValueInForce(TriggerValue value) const;
    // The range a pop-up slider offers for the value: levels and offsets as typed; the
    // prehistory in the slider's steps, one fewer for the smallest block; the delay as the
    // board takes it.
    std::pair<int, int> TriggerSliderRange(TriggerValue value) const;

    // --- The channels chosen at twice or four times the rate (engine/session/ChannelSelection.cpp) ---
    // A person's click on a channel's box: at twice or four times the rate the channel clicked
    // is the one of its group; otherwise it is ticked as clicked.
    void ChannelSelectionClicked(int channel, bool ticked);
    // At twice or four times the rate, the first channel of every group ticked.
    void TickFirstChannelOfGroups();

    // --- Hot plug (engine/session/HotPlugWatch.cpp) ---
    void StartHotPlugTimer();
    // The one-second check of the connection: the board gone, back, or set up at last.
    void CheckHotPlug();

    // --- Loading and saving a configuration (engine/session/Load.cpp, Save.cpp) ---
    // 0 nothing read (or loading failed), 1 applied without a board, 2 applied with its board.
    // A file that cannot be read or holds no usable key changes nothing; why is told in the
    // status bar and, for a file that is there, kept in ConfigLoadNotice. path: the file, or null
    // for auto.cfg.
    int LoadCustomCfg(bool apply, const char* path);
    // LoadCustomCfg of a file; namedFile: the user named it, so it names no user file.
    int LoadConfigurationFile(bool apply, const std::string& file, bool namedFile);
    // The start configuration (startPath, or null for auto.cfg), or while it is no configuration
    // the one its saves went to.
    int LoadStartConfiguration(bool apply, const char* startPath);
    // False when the file could not be written (the old one is then whole). A failure, or a
    // file that is not a configuration and was saved beside under a new name, is told in the
    // status bar and kept in ConfigSaveNotice. startPath: the start configuration, whose new
    // name is told as the start's.
    bool SaveCustomCfg(const char* path, const char* startPath);
    // The close's save to the start configuration; a failure or a new name is also shown in a box.
    void SaveConfigurationOnClose(const char* startPath);

    // --- The board asked about an input choice (engine/session/InputChoices.cpp) ---
    // The pair of channels whose couplings, impedance and offsets the input page shows.
    void ChannelPairChosen(int pair);
    // The coupling (0 DC, 1 AC) or the typed offset (its leading whole number) of the shown
    // pair's first (0) or second (1) input.
    void CouplingChosen(int input, int coupling);
    void OffsetTyped(int input, const std::string& text);
    // The impedance (0 1 MOhm, 1 50 Ohm) on every channel; 50 Ohm couples every input DC.
    void TakeImpedance(int impedance);
    // The burst mode or its rate (Hz), or the external start, taken by the next record.
    void BurstModeChosen(bool burst);
    void BurstModeChanged();
    void BurstRateChosen(int rate);
    // With an external start the rate can only be typed: the rate box takes the slider's place.
    void ExternalStartChosen(bool external);
    void DifferentialChosen(bool differential);
    // The board's option menu; firstSecondChannel: the item whose gains follow the channel.
    void DeviceOptionChosen(bool externalClock, bool firstSecondChannel);
    // The gains of the impedance chosen, the range and the check that follow it.
    void ImpedanceGainsChosen(int impedance);
    // The external trigger's gains of the sync input (0 or 1).
    void FillExtSyncGains(int input);
    // The board's own input range in InputRange and the scale; false without a board.
    bool TakeBoardInputRange();
    // The input range chosen by hand, or else the board's own, which the range list then shows
    // as if typed; the range list shown.
    void InputRangeModeChosen(bool manual);
    // Where the board puts the trigger in the block, and the step of its prehistory; 0 when it
    // does not tell.
    int BoardPrehistory();
    int PrehistoryStep();

private:
    class CheckSteps;

    void SetSessionTimer(UINT_PTR id, UINT ms);
    void KillSessionTimer(UINT_PTR id);
    void StartLampTimer();
    void EndMarkerPlacing();
    void TakeChosenRange();
    // The size taken by the check, or in multi-record mode refused; sizeChanged: averaging
    // starts again.
    void TakeSize(bool sizeChanged);
    // Panel 1 tells why a typed value was not taken as typed, until the next value is typed.
    void ReportTypedValue(const LocalText& text, const std::string& typed, const LocalizedText& inForce = {});
    void EndTypedValueNotice();
    void ShowPowerMessage();
    // A block that could not be had is skipped and the next Go tries again, until
    // MAX_FAILED_BLOCKS fail in a row: the run then stops with a message naming the failure.
    // statusText goes to the status bar with the count; continuationPosted: a WM_CONTINUE
    // is queued already.
    void BlockFailed(const LocalizedText& failure, const LocalText& statusText, bool pause,
                     bool continuationPosted = false);
    void StopAfterFailures(const LocalizedText& failure);
    void StopAutoSave(const LocalText& what, const std::string& failure, bool dropBlockFiles);
    // Panel 1 says why the block just processed has no spectrum, and no longer says it once
    // a block has its spectrum again or traces are shown.
    void ShowSpectrumRefusal();
    void AdoptAppliedChannels(int first, int count);
    void ShowDriverInitError();
    void ForgetShownBlock();
    void ExtSyncParamChanged();
    void ForgetDriverLists();
    void QueryDeviceLists();
    void RebuildAcquisitionControls();
    void FillRateTrackBar();
    void FillSizeTrackBar();
    void ReapplyAfterReconnect();
    // A board that was away at its set-up is set up once it reports itself connected.
    void SetUpReturnedBoard();
    // A board the configuration names, set up after loading (it was away), takes the
    // configuration's channels, gain, rate, size and autorun as it would have at start.
    void ApplyConfiguredBoard(const std::shared_ptr<LoadConfigFile>& configuration);
    void ReportLoadFailure();
    bool ReportConfigSave(const LocalizedText& notice, bool saved);

    SessionView& view_;
    LocalizedText typedValueNotice_;                   // the notice of the last typed value
    std::uint32_t timers_ = 0;                         // a bit per timer id set
    int run_ = 0;                                      // counts runs (Run pressed)
    int pendingRun_ = 0;                               // the run whose block PendingBlock is
    int start_ = 0;                                    // counts starts of the board
    int awaitedStart_ = 0;                             // the start whose block is awaited; 0 = none
    std::chrono::steady_clock::time_point startedAt_;  // when the board was last started
    bool startRefused_ = false;
    // A started block not yet painted: on its way, or read and waiting for its paint, whose
    // paint continues the run.
    bool blockComing_ = false;
    int failures_ = 0;                // blocks failed in a row
    LocalizedText readFailure_;       // what the last failed read ran into
    std::uint8_t boardAway_ = 0;      // a block failed while the hot-plug board was away
    std::uint8_t awaitingBoard_ = 0;  // the last set-up found the hot-plug board away
    bool refusalShown_ = false;       // panel 1 was told why a block has no spectrum
};
