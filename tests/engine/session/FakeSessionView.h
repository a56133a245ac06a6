/*
 * Records each call from a Session as one text line in told, keeps the ids of live timers, and
 * counts the messages shown. Work the session queues and continuations it posts share one
 * first-in, first-out queue. Nothing in that queue runs until the test calls Pump. Session must be
 * set before a continuation is pumped, because the queued lambda calls it. The load-related
 * overrides write into session->State as the window would.
 */
#pragma once
// A session's view with no window: it notes what it is told, keeps the timers set, and holds the
// work queued and the continuations posted until the test pumps them, in the order they came.
#include "engine/session/Session.h"
#include "engine/session/SessionView.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Overrides that have nothing worth checking are left empty on purpose, so only the calls tests
// look for appear in told.
class FakeSessionView : public SessionView {
public:
    // The session a posted continuation goes to.
    Session* session = nullptr;
    // Everything the view was told, one line a call: "ShowRunState 1", "ShowStatus Device ...".
    std::vector<std::string> told;
    // SetTimer inserts and KillTimer erases, so setting an id twice leaves one entry.
    std::set<UINT_PTR> timers;
    // This counts ShowMessage calls only.
    int messages = 0;

    // A line must match whole, for example "ShowRunState 1".
    bool Told(const std::string& line) const { return std::find(told.begin(), told.end(), line) != told.end(); }
    // Runs what was queued and posted, and what that queues and posts in turn.
    void Pump()
    {
        // The emptiness check is repeated after each item, so work queued while pumping runs in
        // the same Pump. A chain that keeps queuing work keeps Pump from returning.
        while (!queue_.empty()) {
            // The item is taken off the queue before it runs, so work it queues lands behind it
            // and it never runs twice.
            std::function<void()> work = std::move(queue_.front());
            queue_.pop_front();
            work();
        }
    }

    HWND WindowHandle() const override { return nullptr; }
    void SetTimer(UINT_PTR id, UINT) override { timers.insert(id); }
    void KillTimer(UINT_PTR id) override { timers.erase(id); }
    void PostContinuation(WPARAM start) override
    {
        // This captures this and start. Session is read only when the item is pumped.
        queue_.push_back([this, start] { session->ContinueAcquisition(start); });
    }
    void Queue(std::function<void()> work) override { queue_.push_back(std::move(work)); }
    int ShowMessage(const std::string& text, const std::string&, UINT) override
    {
        ++messages;
        // The comma operator records the line and then returns 1 on every call.
        return Tell("ShowMessage " + text), 1;
    }
    // The line holds text(0).
    void ShowStatus(const LocalizedText& text, bool) override { Tell("ShowStatus " + text(0)); }
    void ShowCycleStatus(const LocalizedText& text, bool) override { Tell("ShowCycleStatus " + text(0)); }
    void ClearCycleStatus() override { Tell("ClearCycleStatus"); }
    void WithdrawStatus(const LocalizedText& text) override { Tell("WithdrawStatus " + text(0)); }
    // std::to_string on a bool gives "1" or "0".
    void ShowRunState(bool running) override { Tell("ShowRunState " + std::to_string(running)); }
    void ShowReadyLamp(bool lit) override { Tell("ShowReadyLamp " + std::to_string(lit)); }
    void ShowRunAllowed(bool allowed) override { Tell("ShowRunAllowed " + std::to_string(allowed)); }
    void FitStatusPanels() override { }
    void ShowCaption(const std::string& caption) override { Tell("ShowCaption " + caption); }
    void Refresh() override { Tell("Refresh"); }
    void InvalidatePlot() override { Tell("InvalidatePlot"); }
    void EnsureBlockPainted() override { }
    void RepaintPlot() override { }
    void UpdateWindow() override { }
    void ShowBlockForgotten() override { Tell("ShowBlockForgotten"); }
    void ShowBoardList() override { Tell("ShowBoardList"); }
    void ShowSetupNotice(bool shown) override { Tell("ShowSetupNotice " + std::to_string(shown)); }
    void ShowConnectionSpeed(const std::string& speed) override { Tell("ShowConnectionSpeed " + speed); }
    void ShowBoardCaption() override { }
    void ShowResourceChoice() override { }
    void WarnBoardAway() override { Tell("WarnBoardAway"); }
    void ShowHotPlugNotice(HotPlugNotice notice) override
    {
        // The enum's integer value indexes this list, so the names follow HotPlugNotice's order.
        static const char* const names[] = {"Away", "Initialising", "Reconnected", "ReinitFailed"};
        Tell(std::string("ShowHotPlugNotice ") + names[static_cast<int>(notice)]);
    }
    void ShowHotPlugWindow() override { Tell("ShowHotPlugWindow"); }
    void ClearDeviceLists() override { }
    void ShowBoardResources(const BoardResources&) override { Tell("ShowBoardResources"); }
    // std::to_string on a float prints six decimals, so 2.5 gives "ShowBoardRange 2.500000".
    void ShowBoardRange(float range) override { Tell("ShowBoardRange " + std::to_string(range)); }
    void ShowInputKinds() override { }
    void ClearAcquisitionControls() override { }
    void ShowPacketLists() override { }
    void ShowBoardChannels(int listed) override { Tell("ShowBoardChannels " + std::to_string(listed)); }
    void EnableChannelLists() override { }
    void BuildGainFrames() override { }
    void DropGainRows() override { }
    void ShowRateSlider(int) override { }
    void ShowSizeSlider() override { }
    void ShowBoardPagesReset() override { }
    void ShowTimerAndChannelPages(std::uint32_t) override { }
    void ShowTriggerPages(std::uint32_t) override { }
    void ShowSyncPage() override { }
    void ShowExtendedControls(const std::uint8_t*) override { }
    void ShowInputPage(bool) override { }
    void ShowAppliedChannels(int, int) override { }
    void ShowSizeAndRate(int size, float) override { Tell("ShowSizeAndRate " + std::to_string(size)); }
    void ShowChannelControls() override { }
    void ShowChannelRange(int, int) override { }
    void ShowChannelSelectionPage(bool) override { }
    void ShowSizeSliderPosition() override { }
    void ShowRateSliderRange() override { }
    void ShowSizeSliderRange() override { }
    void ShowAutoSaveSettings() override { }
    void ShowInputRanges() override { }
    void ShowChannelColours() override { }
    void ShowMultiRecordPage() override { Tell("ShowMultiRecordPage"); }
    void ShowMultiRecordSwitchedOff() override { Tell("ShowMultiRecordSwitchedOff"); }
    void ShowMarkerPlacingEnded() override { }
    void ResetHiQualityDisplay() override { }
    void ShowPacketNumber(int) override { }
    void ChannelPairChanged() override { }
    // The records the window's steps of a load change, changed as the window changes them.
    void ApplyLanguage(int language) override
    {
        Tell("ApplyLanguage " + std::to_string(language));
        // The language is recorded in the session's state as well as in told.
        session->State.Language = language;
    }
    void PlaceRequestedWindows() override { Tell("PlaceRequestedWindows"); }
    // Only the reinit flag is set; no line is recorded.
    void ApplyBurstMode() override { session->State.ReinitRequired = 1; }
    void ShowStoredPackets(int sizeIndex, int number) override
    {
        MainWindowState& state = session->State;
        // An index is kept only when it is at least 0 and below both PacketSizeCount and
        // kMaxListEntries. With a count of 3, index 2 is kept and index 3 becomes -1.
        state.PacketSizeIndex = sizeIndex >= 0 && sizeIndex < std::min(state.PacketSizeCount, kMaxListEntries) ? sizeIndex : -1;
        state.PacketNumber = number;
    }
    void ApplyMultiRecordState() override
    {
        MainWindowState& state = session->State;
        // Multi-record is switched off when sync is off. Reinit is requested either way.
        if (state.MultiRecord && !state.SyncOn)
            state.MultiRecord = 0;
        state.ReinitRequired = 1;
    }
    void ApplyImpedance(int impedance) override
    {
        MainWindowState& state = session->State;
        std::fill(std::begin(state.InputImpedance), std::end(state.InputImpedance), impedance);
        state.DefaultImpedance = impedance;
        // Any nonzero impedance also zeroes every coupling entry.
        if (impedance != 0)
            std::fill(std::begin(state.InputCoupling), std::end(state.InputCoupling), 0);
        // The session is told last, after the state already holds the new impedance.
        session->ImpedanceGainsChosen(impedance);
    }
    void ShowLoadedSettings(LoadedSettings which) override
    {
        Tell(which == LoadedSettings::Whole ? "ShowLoadedSettings Whole" : "ShowLoadedSettings BoardAcquisition");
    }
    void PostRunToggle() override { Tell("PostRunToggle"); }
    void RecordWindowPlaces() override { }

private:
    void Tell(const std::string& line) { told.push_back(line); }

    // Queued work and posted continuations share this one queue, so their order relative to each
    // other is kept.
    std::deque<std::function<void()>> queue_;
};
