#pragma once
// What the session asks of the window that shows it: what to show, and what only a window can do
// (its handle, its timers, its message queue, its modal boxes). The window implements it; an
// engine test implements it with a fake that records what it is told.
#include "engine/Capabilities.h"
#include "engine/ConfigListValues.h"
#include "engine/texts/LocalText.h"
#include "quorvi/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class LoadConfigFile;

// The program's name, the title of its message boxes.
inline const std::string AppTitle = "Quorvi";

// Messages the session posts to its window (wParam as said, lParam 0). WM_DATA_READY, which
// the driver posts, comes with IADCDevice.h.
inline constexpr UINT WM_CONTINUE = WM_USER + 101;
inline constexpr UINT WM_RUN_TOGGLE = WM_USER + 102;

// Timers the session sets on its window; each tick comes back to the session by its id.
inline constexpr UINT_PTR TIMER_ACQUISITION = 1;
inline constexpr UINT_PTR TIMER_HOTPLUG = 2;
inline constexpr UINT_PTR TIMER_READY_LAMP = 3;
inline constexpr UINT_PTR TIMER_BLOCK_WAIT = 4;

inline constexpr UINT ACQUISITION_PERIOD_MS = 1;
inline constexpr UINT HOTPLUG_PERIOD_MS = 1000;
inline constexpr UINT BLOCK_WAIT_PERIOD_MS = 1000;

// The item of the input range list that a board's own range replaces.
inline constexpr int kDroppedRange = 5;

// The board's resource lists on the device page.
enum class BoardResource { Base, Irq, Drq };

// What a loaded configuration's records are shown in: every control, or those of the board's
// acquisition keys (a board set up after the load).
enum class LoadedSettings { Whole, BoardAcquisition };

// What the hot-plug window says of the board.
enum class HotPlugNotice { Away, Initialising, Reconnected, ReinitFailed };

class SessionView {
public:
    virtual ~SessionView() = default;

    // ===== What only the window can do =====
    // The handle a driver posts its ready message to.
    virtual HWND WindowHandle() const = 0;
    // A timer of the ids above that ticks every ms milliseconds until it is killed.
    virtual void SetTimer(UINT_PTR id, UINT ms) = 0;
    virtual void KillTimer(UINT_PTR id) = 0;
    // WM_CONTINUE with the start after whose block it is posted (0: from no block).
    virtual void PostContinuation(WPARAM start) = 0;
    // Runs work on the window's thread after everything posted to it so far.
    virtual void Queue(std::function<void()> work) = 0;
    // A modal message box (MB_ flags); the button the user pressed.
    virtual int ShowMessage(const std::string& text, const std::string& caption, UINT flags) = 0;

    // ===== Status bar and run button =====
    // Panel 1 shows the text; pause: it stays a moment so that it is seen.
    virtual void ShowStatus(const LocalizedText& text, bool pause) = 0;
    // Panel 1 shows what holds only until the next block comes; the block clears it.
    virtual void ShowCycleStatus(const LocalizedText& text, bool pause) = 0;
    virtual void ClearCycleStatus() = 0;
    // Panel 1 cleared while it still shows this text.
    virtual void WithdrawStatus(const LocalizedText& text) = 0;
    // The run button and the controls a run locks, as running or stopped.
    virtual void ShowRunState(bool running) = 0;
    // The ready lamp lit for a block read, or put out.
    virtual void ShowReadyLamp(bool lit) = 0;
    // The run button offered while a board is ready; not offered, it shows "Run".
    virtual void ShowRunAllowed(bool allowed) = 0;
    // Panels 1 and 2 sized to their texts.
    virtual void FitStatusPanels() = 0;
    // The window caption, as it stands in every language.
    virtual void ShowCaption(const std::string& caption) = 0;

    // ===== The plot =====
    // The one way from the records to the screen: whatever changes a record while stopped shows
    // it through Refresh, in the plot, the window's own controls, the pages and the tool windows.
    virtual void Refresh() = 0;
    // Repainted when the event loop comes to it.
    virtual void InvalidatePlot() = 0;
    // A block processed while the plot cannot be shown is painted all the same.
    virtual void EnsureBlockPainted() = 0;
    // Repainted now.
    virtual void RepaintPlot() = 0;
    // The whole window repainted when the event loop comes to it.
    virtual void UpdateWindow() = 0;
    // No window shows the forgotten block or its measurements any more.
    virtual void ShowBlockForgotten() = 0;

    // ===== The board =====
    // The usable boards of DeviceNames in the device list, the first chosen.
    virtual void ShowBoardList() = 0;
    // The notice shown while the driver sets the board up.
    virtual void ShowSetupNotice(bool shown) = 0;
    // The bus the board is connected by ("USB 2.0"), or empty.
    virtual void ShowConnectionSpeed(const std::string& speed) = 0;
    // The About box's board caption follows BoardCaption.
    virtual void ShowBoardCaption() = 0;
    // The resource lists show ChosenBaseIndex, ChosenIrqIndex and ChosenDrqIndex.
    virtual void ShowResourceChoice() = 0;
    // Asks the user to connect the board that its set-up found away, once everything posted so
    // far has run: a start goes on to show the window instead of waiting for the answer.
    virtual void WarnBoardAway() = 0;
    // What the hot-plug window says, and the window shown unless it is up.
    virtual void ShowHotPlugNotice(HotPlugNotice notice) = 0;
    virtual void ShowHotPlugWindow() = 0;

    // ===== The controls rebuilt for the board =====
    // The resource lists emptied, the differential input off, the channel lists enabled.
    virtual void ClearDeviceLists() = 0;
    virtual void ShowBoardResources(const BoardResources& resources) = 0;
    // The board's input range (0: none of its own) chosen, and the scale following it.
    virtual void ShowBoardRange(float range) = 0;
    // The differential input offered as HasDifferential says, off.
    virtual void ShowInputKinds() = 0;
    // The channel, view and gain lists emptied; the rate and size controls enabled with a board.
    virtual void ClearAcquisitionControls() = 0;
    // The packet sizes the board offers, with the stored packet size and number.
    virtual void ShowPacketLists() = 0;
    // The channel lists of a board with this many channels (0: none listed), the channel pairs.
    virtual void ShowBoardChannels(int listed) = 0;
    // The channel lists and the channel button enabled; burst rate offered as PackMode says.
    virtual void EnableChannelLists() = 0;
    // A row of gains per channel in the gains pop-up.
    virtual void BuildGainFrames() = 0;
    // The gains pop-up's rows and the per-channel gains forgotten.
    virtual void DropGainRows() = 0;
    // The rate slider over its range with this tick frequency; the size slider over its range.
    virtual void ShowRateSlider(int tickFrequency) = 0;
    virtual void ShowSizeSlider() = 0;
    // The settings pages as no board offers them; then, from the capability word, the timer
    // and channel-selection pages, the trigger's pages and controls, the extended record's
    // controls (ext null: a board without one) and the Input page.
    virtual void ShowBoardPagesReset() = 0;
    virtual void ShowTimerAndChannelPages(std::uint32_t caps) = 0;
    virtual void ShowTriggerPages(std::uint32_t caps) = 0;
    virtual void ShowExtendedControls(const std::uint8_t* ext) = 0;
    virtual void ShowInputPage(bool offered) = 0;
    // The Sync page shows the trigger's records, and the channel tool the sync channel.
    virtual void ShowSyncPage() = 0;

    // ===== The acquisition controls =====
    // The channels and gains of the applied channel range in the channel menu and gains pop-up.
    virtual void ShowAppliedChannels(int first, int count) = 0;
    // The size and rate captions (rate 0: the size alone) and the typed boxes.
    virtual void ShowSizeAndRate(int size, float rate) = 0;
    // The tool bar's channel, view and gain groups as the records say: the channel lists of
    // ChannelListLength channels at FromChannel, ToChannel and ViewChannel, the gain list or the
    // per-channel gains button.
    virtual void ShowChannelControls() = 0;
    // The channels first..last in the settings window's measurement and marker lists.
    virtual void ShowChannelRange(int first, int last) = 0;
    // The channel-selection page for the rate mode; rateModeChanged: its boxes start again.
    virtual void ShowChannelSelectionPage(bool rateModeChanged) = 0;
    // The size slider at SizeSliderPosition.
    virtual void ShowSizeSliderPosition() = 0;
    // The rate and size sliders' ranges and positions, shared over the channels.
    virtual void ShowRateSliderRange() = 0;
    virtual void ShowSizeSliderRange() = 0;
    // The file page shows the autosave records (switched off, a base typed or chosen).
    virtual void ShowAutoSaveSettings() = 0;
    // The range list shows RangeList, ChosenRangeIndex and the typed range.
    virtual void ShowInputRanges() = 0;
    // The channel menu and the channel tool show the channels' colours of ChannelPalette.
    virtual void ShowChannelColours() = 0;

    // ===== The plot's tools =====
    // The settings window shows the multi-record page, which sets the size while it is in use.
    virtual void ShowMultiRecordPage() = 0;
    // Multi-record switched off because the trigger went off: its page shows it, refused.
    virtual void ShowMultiRecordSwitchedOff() = 0;
    // The marker page's place buttons raised: placing a marker ended for another tool.
    virtual void ShowMarkerPlacingEnded() = 0;
    // The antialiased display starts again without the afterglow of what it showed.
    virtual void ResetHiQualityDisplay() = 0;

    // ===== What a check shows while it goes on (CheckView) =====
    virtual void ShowPacketNumber(int packets) = 0;
    virtual void ChannelPairChanged() = 0;

    // ===== Loading and saving a configuration =====
    // The texts in this language (0 English, 1 Russian).
    virtual void ApplyLanguage(int language) = 0;
    // The main, settings and tool windows placed and shown as the configuration asks.
    virtual void PlaceRequestedWindows() = 0;
    // The burst button offered as PackMode says, the board's record to be made again.
    virtual void ApplyBurstMode() = 0;
    // The packet size (its index in the board's list) and number the multi-record controls take.
    virtual void ShowStoredPackets(int sizeIndex, int number) = 0;
    // Multi-record as MultiRecord says; refused with a message without a trigger.
    virtual void ApplyMultiRecordState() = 0;
    // The impedance on every channel, with its couplings, gains and range.
    virtual void ApplyImpedance(int impedance) = 0;
    // The records of the configuration loaded shown in the controls Refresh does not show.
    virtual void ShowLoadedSettings(LoadedSettings which) = 0;
    // The run toggled once everything posted so far has run.
    virtual void PostRunToggle() = 0;
    // The windows' places taken into the records, for a save.
    virtual void RecordWindowPlaces() = 0;
};
