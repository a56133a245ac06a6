/*
 * Declares the main window's implementation of SessionView, which is final so that no other view
 * derives from it. Each override forwards one session request to the TMainWindowForm it was built
 * with. The view holds that window only by reference, so the window must outlive it. The hot-plug
 * notice object is the only thing it owns, and it is made on first need.
 */
#pragma once
// The main window as the session's view: each request handed to the part of the window that shows
// it (the status bar, the run group, the pages, the tool bars, the tool windows). What each
// request means is said in SessionView.
#include "engine/session/SessionView.h"

#include <memory>

// Only forward-declared, which is why the destructor is declared here and defined in the .cpp file
// where the type is complete.
class HotPlugNotices;
class TMainWindowForm;

class MainWindowView final : public SessionView {
public:
    // Keeps a reference to window and nothing else; it can be built before the window's session
    // and records exist.
    explicit MainWindowView(TMainWindowForm& window);
    ~MainWindowView() override;

    // The form's native handle, the same one the timer, message and posting calls below use.
    HWND WindowHandle() const override;
    void SetTimer(UINT_PTR id, UINT ms) override;
    void KillTimer(UINT_PTR id) override;
    void PostContinuation(WPARAM start) override;
    // work runs later from the window's event loop, not during the call.
    void Queue(std::function<void()> work) override;
    int ShowMessage(const std::string& text, const std::string& caption, UINT flags) override;
    void ShowStatus(const LocalizedText& text, bool pause) override;
    void ShowCycleStatus(const LocalizedText& text, bool pause) override;
    void ClearCycleStatus() override;
    void WithdrawStatus(const LocalizedText& text) override;
    void ShowRunState(bool running) override;
    void ShowReadyLamp(bool lit) override;
    void ShowRunAllowed(bool allowed) override;
    void FitStatusPanels() override;
    void ShowCaption(const std::string& caption) override;
    void Refresh() override;
    void InvalidatePlot() override;
    void EnsureBlockPainted() override;
    void RepaintPlot() override;
    void UpdateWindow() override;
    void ShowBlockForgotten() override;
    void ShowBoardList() override;
    void ShowSetupNotice(bool shown) override;
    void ShowConnectionSpeed(const std::string& speed) override;
    void ShowBoardCaption() override;
    void ShowResourceChoice() override;
    void WarnBoardAway() override;
    void ShowHotPlugNotice(HotPlugNotice notice) override;
    void ShowHotPlugWindow() override;
    void ClearDeviceLists() override;
    void ShowBoardResources(const BoardResources& resources) override;
    void ShowBoardRange(float range) override;
    void ShowInputKinds() override;
    void ClearAcquisitionControls() override;
    void ShowPacketLists() override;
    void ShowBoardChannels(int listed) override;
    void EnableChannelLists() override;
    void BuildGainFrames() override;
    void DropGainRows() override;
    void ShowRateSlider(int tickFrequency) override;
    void ShowSizeSlider() override;
    void ShowBoardPagesReset() override;
    void ShowTimerAndChannelPages(std::uint32_t caps) override;
    void ShowTriggerPages(std::uint32_t caps) override;
    void ShowExtendedControls(const std::uint8_t* ext) override;
    void ShowInputPage(bool offered) override;
    void ShowSyncPage() override;
    void ShowAppliedChannels(int first, int count) override;
    void ShowSizeAndRate(int size, float rate) override;
    void ShowChannelControls() override;
    void ShowChannelRange(int first, int last) override;
    void ShowChannelSelectionPage(bool rateModeChanged) override;
    void ShowSizeSliderPosition() override;
    void ShowRateSliderRange() override;
    void ShowSizeSliderRange() override;
    void ShowAutoSaveSettings() override;
    void ShowInputRanges() override;
    void ShowChannelColours() override;
    void ShowMultiRecordPage() override;
    void ShowMultiRecordSwitchedOff() override;
    void ShowMarkerPlacingEnded() override;
    void ResetHiQualityDisplay() override;
    void ShowPacketNumber(int packets) override;
    void ChannelPairChanged() override;
    void ApplyLanguage(int language) override;
    void PlaceRequestedWindows() override;
    void ApplyBurstMode() override;
    void ShowStoredPackets(int sizeIndex, int number) override;
    void ApplyMultiRecordState() override;
    void ApplyImpedance(int impedance) override;
    void ShowLoadedSettings(LoadedSettings which) override;
    // Asks for a run toggle through a posted message instead of toggling directly.
    void PostRunToggle() override;
    void RecordWindowPlaces() override;
private:
    // Made on the first notice.
    HotPlugNotices& HotPlug();

    // Not owned; every request goes through this reference.
    TMainWindowForm& window_;
    // Null until HotPlug() is first called.
    std::unique_ptr<HotPlugNotices> hotPlug_;
};
