/*
 * Implements the session's view by handing each request to the TMainWindowForm it was given.
 * Timers, posted messages and message boxes go to the window's handle, and status texts go to its
 * status object. The run state goes to RunButtons. Board, channel, size-and-rate and page requests
 * go to the form's own methods or to its sub-controls: the input page, display controls,
 * acquisition pages, settings window and arrangement. Apart from the window reference, the only
 * state it keeps is the hot-plug notice object, which it builds on first use.
 */
#include "ui/MainWindowView.h"

#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "ui/AboutWindow.h"
#include "ui/AcquisitionPagesControls.h"
#include "ui/BoardSetup.h"
#include "ui/ChannelControls.h"
#include "ui/DisplayControls.h"
#include "ui/HotPlugHandling.h"
#include "ui/InputPageControls.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/SizeRateControls.h"
#include "ui/StatusTexts.h"
#include "ui/WindowArrangement.h"
#include "ui/ViewPagesControls.h"
#include "ui/controls/ShowRecord.h"
#include "ui/toolbar/RunGroup.h"

#include <QMetaObject>

// Made before the window's session and records: it keeps the window only.
MainWindowView::MainWindowView(TMainWindowForm& window) : window_(window) {}

// Defaulted here rather than in the header so that the unique_ptr's destructor sees the complete
// HotPlugNotices type; the header only forward-declares it.
MainWindowView::~MainWindowView() = default;

// Built on the first call from the window and its State.Language as they are at that moment. Every
// later call returns the same object, which lives as long as this view.
HotPlugNotices& MainWindowView::HotPlug()
{
    if (!hotPlug_)
        hotPlug_ = std::make_unique<HotPlugNotices>(window_, window_.State.Language);
    return *hotPlug_;
}

HWND MainWindowView::WindowHandle() const
{
    return window_.Handle();
}

// Timers are keyed by id on the window's handle, so KillTimer with the same id is what stops one.
void MainWindowView::SetTimer(UINT_PTR id, UINT ms)
{
    ::SetTimer(window_.Handle(), id, ms);
}

void MainWindowView::KillTimer(UINT_PTR id)
{
    ::KillTimer(window_.Handle(), id);
}

// Only posts WM_CONTINUE with start as its wParam and returns at once; the window acts on it when
// it handles the message.
void MainWindowView::PostContinuation(WPARAM start)
{
    PostMessage(window_.Handle(), WM_CONTINUE, start, 0);
}

// A queued invocation runs work from the window's event loop after the current call returns, even
// when called on the window's own thread; the functor is moved in.
void MainWindowView::Queue(std::function<void()> work)
{
    QMetaObject::invokeMethod(&window_, std::move(work), Qt::QueuedConnection);
}

// Returns the message box's result for the buttons chosen by flags.
int MainWindowView::ShowMessage(const std::string& text, const std::string& caption, UINT flags)
{
    return MessageBox(window_.Handle(), text, caption, flags);
}

// pause picks between the two engine-status calls of the status object; what each does differently
// lies there.
void MainWindowView::ShowStatus(const LocalizedText& text, bool pause)
{
    if (pause)
        window_.Status().ShowEngineStatus(text);
    else
        window_.Status().SetEngineStatusText(text);
}

void MainWindowView::ShowCycleStatus(const LocalizedText& text, bool pause)
{
    window_.Status().ShowCycleStatus(text, pause);
}

void MainWindowView::ClearCycleStatus()
{
    window_.Status().ClearCycleStatus();
}

void MainWindowView::WithdrawStatus(const LocalizedText& text)
{
    window_.Status().WithdrawStatus(text);
}

// The button's look follows running in the current language, and the run controls are enabled only
// while stopped. A stop also schedules a repaint of the whole window.
void MainWindowView::ShowRunState(bool running)
{
    window_.RunButtons->ShowRunning(running, window_.State.Language);
    window_.SetRunControlsEnabled(!running);
    if (!running)
        window_.update();
}

void MainWindowView::ShowReadyLamp(bool lit)
{
    window_.RunButtons->ShowLamp(lit);
}

// When running is no longer allowed, the button first goes back to its stopped look so it cannot
// stay showing a run, and only then is the run offer withdrawn.
void MainWindowView::ShowRunAllowed(bool allowed)
{
    if (!allowed)
        window_.RunButtons->ShowRunning(false, window_.State.Language);
    window_.RunButtons->OfferRun(allowed);
}

void MainWindowView::FitStatusPanels()
{
    window_.Status().FitStatusPanels();
}

void MainWindowView::ShowCaption(const std::string& caption)
{
    window_.Status().SetCaption(QString::fromStdString(caption));
}

void MainWindowView::Refresh()
{
    window_.Refresh();
}

void MainWindowView::InvalidatePlot()
{
    window_.InvalidatePlot();
}

void MainWindowView::EnsureBlockPainted()
{
    window_.EnsureBlockPainted();
}

// Unlike InvalidatePlot, which only schedules a paint, this paints the central widget immediately.
// Both do nothing while there is no central widget.
void MainWindowView::RepaintPlot()
{
    if (QWidget* plot = window_.centralWidget())
        plot->repaint();
}

void MainWindowView::UpdateWindow()
{
    window_.update();
}

// After a block is forgotten, the marker readouts go back to their empty values, markers window
// included, and the parameters window gets a null picture. Status panel 0 is cleared only while
// the frame rate is shown there, and the plot is scheduled for repaint.
void MainWindowView::ShowBlockForgotten()
{
    ClearMarkersInfo(window_.State);
    if (window_.ParamsWindow)
        window_.ParamsWindow->ShowPicture({});
    if (window_.State.ShowFrameRate)
        window_.StatusBar1->SetPanelText(0, QString());
    window_.InvalidatePlot();
}

// Refills the settings window's device page from State, as ShowResourceChoice also does.
void MainWindowView::ShowBoardList()
{
    window_.Settings->Device->Show(window_.State);
}

void MainWindowView::ShowSetupNotice(bool shown)
{
    ShowBoardSetupNotice(window_, shown, window_.State.Language);
}

void MainWindowView::ShowConnectionSpeed(const std::string& speed)
{
    // Panel 2 of the status bar holds the connection speed text.
    window_.StatusBar1->SetPanelText(2, QString::fromStdString(speed));
}

void MainWindowView::ShowBoardCaption()
{
    // Does nothing while there is no about window.
    if (AboutWindow)
        AboutWindow->SetLanguage(window_.State.Language);
}

void MainWindowView::ShowResourceChoice()
{
    window_.Settings->Device->Show(window_.State);
}

void MainWindowView::WarnBoardAway()
{
    // The connect question is deferred through Queue, so this returns before the dialog appears.
    // It captures this, so the view must still exist when the queued call runs.
    Queue([this] { AskToConnectBoard(window_, window_.State.Language); });
}

void MainWindowView::ShowHotPlugNotice(HotPlugNotice notice)
{
    HotPlug().Show(notice);
}

void MainWindowView::ShowHotPlugWindow()
{
    HotPlug().ShowWindow();
}

void MainWindowView::ClearDeviceLists()
{
    window_.ClearDeviceLists();
}

void MainWindowView::ShowBoardResources(const BoardResources& resources)
{
    window_.ShowBoardResources(resources);
}

void MainWindowView::ShowBoardRange(float range)
{
    window_.ShowBoardRange(range);
}

void MainWindowView::ShowInputKinds()
{
    // Any nonzero HasDifferential offers the differential input kinds.
    window_.inputPage_->ShowInputKinds(window_.State.HasDifferential != 0);
}

void MainWindowView::ClearAcquisitionControls()
{
    window_.ClearAcquisitionControls();
}

void MainWindowView::ShowPacketLists()
{
    window_.ShowPacketLists();
}

void MainWindowView::ShowBoardChannels(int listed)
{
    window_.ShowBoardChannels(listed);
}

void MainWindowView::EnableChannelLists()
{
    window_.EnableChannelLists();
}

void MainWindowView::BuildGainFrames()
{
    window_.BuildGainFrames();
}

void MainWindowView::DropGainRows()
{
    window_.DropGainRows();
}

void MainWindowView::ShowRateSlider(int tickFrequency)
{
    window_.SizeAndRate().ShowRateSlider(tickFrequency);
}

void MainWindowView::ShowSizeSlider()
{
    window_.SizeAndRate().ShowSizeSlider();
}

void MainWindowView::ShowBoardPagesReset()
{
    window_.ShowBoardPagesReset();
}

void MainWindowView::ShowTimerAndChannelPages(std::uint32_t caps)
{
    window_.ShowTimerAndChannelPages(caps);
}

void MainWindowView::ShowTriggerPages(std::uint32_t caps)
{
    window_.ShowTriggerPages(caps);
}

void MainWindowView::ShowExtendedControls(const std::uint8_t* ext)
{
    window_.ShowExtendedControls(ext);
}

void MainWindowView::ShowInputPage(bool offered)
{
    window_.inputPage_->ShowInputPage(offered);
}

// The channel glyph is redrawn for the sync channel only when ChannelToolType is 0, and always
// before the acquisition pages show the sync page.
void MainWindowView::ShowSyncPage()
{
    if (window_.State.ChannelToolType == 0)
        window_.DrawChannelGlyph(window_.State.SyncChannel);
    window_.acquisitionPages_->ShowSyncPage();
}

void MainWindowView::ShowAppliedChannels(int first, int count)
{
    window_.ShowChannelMenuItems(first, count);
    window_.ShowGainRows(first, count);
}

void MainWindowView::ShowSizeAndRate(int size, float rate)
{
    window_.SizeAndRate().ShowSizeAndRate(size, rate);
}

void MainWindowView::ShowChannelControls()
{
    window_.Channels().Show();
}

void MainWindowView::ShowChannelRange(int first, int last)
{
    window_.Settings->SetChannelRange(first, last);
}

// The channel selection page is visible only for RateMode above 1: 2 shows it, while 0 or 1 hides
// it. Its contents are refilled from State only when the rate mode changed, not on every call.
void MainWindowView::ShowChannelSelectionPage(bool rateModeChanged)
{
    TSettingsWindowForm& settings = *window_.Settings;
    settings.SetPageVisible(settings.PageChannelSelection, window_.State.RateMode > 1);
    if (rateModeChanged)
        settings.PageChannelSelection->Show(window_.State);
}

void MainWindowView::ShowSizeSliderPosition()
{
    window_.SizeAndRate().ShowSizeSliderPosition();
}

void MainWindowView::ShowRateSliderRange()
{
    window_.SizeAndRate().ShowRateSliderRange();
}

void MainWindowView::ShowSizeSliderRange()
{
    window_.SizeAndRate().ShowSizeSliderRange();
}

void MainWindowView::ShowAutoSaveSettings()
{
    window_.displayControls_->ShowAutoSaveSettings();
}

void MainWindowView::ShowInputRanges()
{
    window_.displayControls_->ShowInputRanges();
}

void MainWindowView::ShowChannelColours()
{
    window_.RecolorChannelMenu();
    window_.UpdateChannelGlyph();
}

void MainWindowView::ShowMultiRecordPage()
{
    TSettingsWindowForm& settings = *window_.Settings;
    // Brings the multi-record tab to the front of the settings window's page control.
    settings.PageControl1->setCurrentWidget(settings.TabSheetMultiRecord);
}

void MainWindowView::ShowMultiRecordSwitchedOff()
{
    // The use-multi box is shown unticked before the window applies its multi-record state.
    ShowChecked(window_.Settings->CheckBoxUseMult, false);
    window_.ApplyMultiRecordState();
}

void MainWindowView::ShowMarkerPlacingEnded()
{
    window_.viewPages_->ShowMarkerPlacingEnded();
}

void MainWindowView::ResetHiQualityDisplay()
{
    window_.ResetHiQualityDisplay();
}

void MainWindowView::ShowPacketNumber(int packets)
{
    window_.Settings->TrackBarPacketNumber->SetPosition(packets);
}

void MainWindowView::ChannelPairChanged()
{
    window_.inputPage_->ChannelPairChanged();
}

void MainWindowView::ApplyLanguage(int language)
{
    window_.ApplyLanguage(language);
}

void MainWindowView::PlaceRequestedWindows()
{
    window_.Arrangement().PlaceRequestedWindows();
}

void MainWindowView::ApplyBurstMode()
{
    window_.inputPage_->ApplyBurstMode();
}

void MainWindowView::ShowStoredPackets(int sizeIndex, int number)
{
    window_.ShowStoredPackets(sizeIndex, number);
}

void MainWindowView::ApplyMultiRecordState()
{
    window_.ApplyMultiRecordState();
}

void MainWindowView::ApplyImpedance(int impedance)
{
    window_.inputPage_->ApplyImpedance(impedance);
}

void MainWindowView::ShowLoadedSettings(LoadedSettings which)
{
    window_.ShowLoadedSettings(which);
}

// Posts WM_RUN_TOGGLE with zero parameters; the toggle happens when the window handles the
// message, not during this call.
void MainWindowView::PostRunToggle()
{
    PostMessage(window_.Handle(), WM_RUN_TOGGLE, 0, 0);
}

void MainWindowView::RecordWindowPlaces()
{
    window_.Arrangement().RecordWindowPlaces();
}
