// The start-up of the main window: components bound, displays set up, boards listed, the
// second-copy guard, the start configuration and the first board.
#include "Classes/mlog.h"
#include "engine/ComponentProblem.h"
#include "engine/ConfigRanges.h"
#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "platform/system_info.h"
#include "engine/ConfigKeys.h"
#include "ui/InputPageControls.h"
#include "ui/MainWindowForm.h"
#include "ui/toolbar/PlotToolControls.h"
#include "ui/StatusTexts.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/SecondCopyGuard.h"
#include "ui/WindowArrangement.h"
#include "ui/toolbar/RunGroup.h"
#include "ui/toolbar/TriggerBar.h"

#include <QApplication>
#include <QDate>
#include <QPalette>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kDisplayFont = "Courier New Cyr";

COLORREF ToColorRef(const QColor& color)
{
    return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8)
        | (static_cast<COLORREF>(color.blue()) << 16);
}

// The timer and sync pages wait for a board that has them; both markers start as a cross
// in a circle.
void ResetSettingsPages(TSettingsWindowForm& s)
{
    s.SetPageVisible(s.TabSheetTimer, false);
    s.SetPageVisible(s.TabSheetSync, false);
    s.State.MarkerTypes = {0, 0};
}

// The version in four parts, "major.minor.patch.build"; missing parts are 0.
std::string FourPartVersion(const std::string& version)
{
    std::string text = version.empty() ? "0" : version;
    for (auto parts = std::count(text.begin(), text.end(), '.') + 1; parts < 4; ++parts)
        text += ".0";
    return text;
}

}  // namespace

TMainWindowForm::StartupResult TMainWindowForm::Start()
{
    if (LogEnabled)
        DeleteLogFile();
    try {
        State.ParamsChanged = 0;
        State.FirstResize = 1;
        SetDefaultAutoSavePath();
        Settings->StoredPacketNumber = 1;
        Settings->StoredPacketSizeIndex = 0;
        session_.BindDataAndTrelixLibraries();
        InstallStartHandlers();
        ResetSettingsPages(*Settings);
        State.VersionText = FourPartVersion(ProgramVersion());
        InstallToolWindows();
        arrangement_->SetWindowLimits();
        if (!session_.BindDisplayLibraries()) {
            MessageBox(Handle(), NoDisplayLibraryText(State.Language), AppTitle, MB_ICONSTOP);
            hide();
            return StartupResult::Failed;
        }
        SetUpDisplays();
        ShowSpectrumLibrary(session_.BindSpectrumLibrary());
        const int boards = session_.DiscoverBoards();
        ResetStartControls();
        bool anotherCopyRuns = false;
        if (!RunSecondCopyGuard(Handle(), State.FileMapping, anotherCopyRuns))
            return StartupResult::Declined;
        const int loaded = session_.LoadStartConfiguration(!anotherCopyRuns, StartConfigArgument());
        ShowStoredPacketValues();
        // A window no configuration sized opens at its minimum width. Sized and placed here,
        // before the board's set-up notice gives the window its native window: resizing or
        // moving it between then and its first show would lose the frame meaning of its position.
        if (!testAttribute(Qt::WA_Resized))
            resize(State.MinFormWidth, std::max(height(), State.MinFormHeight));
        arrangement_->PlaceWindowsNotPlacedYet();
        // The board of the other copy is never set up here, whichever board is chosen.
        if (loaded < 2 && boards > 0)
            session_.DoDeviceChange(!anotherCopyRuns);
        // The stand-in board's status must not hide why the configured one is missing, why the
        // start configuration was not used, nor which file it was read from.
        if (loaded == 1 && State.ConfiguredBoard.Holding() && !anotherCopyRuns)
            session_.ReportBoardNotLoaded(State.ConfiguredBoard.Device());
        else if (loaded > 0 && State.StartFileNotice)
            status_->SetEngineStatusText(State.StartFileNotice);
        if (loaded == 0 && State.ConfigLoadNotice)
            status_->SetEngineStatusText(State.ConfigLoadNotice);
        RadioLanguage();
        if (anotherCopyRuns) {
            State.BoardWithOtherCopy = 1;
            status_->SetEngineStatusText(BoardHeldStatus());
            status_->SetCaption(BoardHeldCaption());
        }
    } catch (...) {
        TraceLine("\r\nException in %s", "Start");
        return StartupResult::Failed;
    }
    return StartupResult::Ready;
}

void TMainWindowForm::SetDefaultAutoSavePath()
{
    const QDate today = QDate::currentDate();
    const std::string path = WritableDirectory(UserFolder::Data) + "Data/" + std::to_string(today.day()) + "."
        + std::to_string(today.month()) + "." + std::to_string(today.year()) + "/data";
    State.AutoSaveState.base = path;
    Settings->TabSheetFile->Show(State);
}

void TMainWindowForm::SetUpDisplays()
{
    const QPalette colours = palette();
    State.DisplayStyle = {0x40000000,
                          8,
                          8,
                          10,
                          ToColorRef(colours.color(QPalette::Button)),
                          ToColorRef(colours.color(QPalette::Dark)),
                          ToColorRef(colours.color(QPalette::Button)),
                          ToColorRef(colours.color(QPalette::ButtonText)),
                          0x640000,
                          0xC0000000u,
                          kDisplayFont,
                          6,
                          6,
                          Handle()};
    // The plot draws the cells the Grid page shows, and the configuration saves the same.
    State.XCells = State.DisplayStyle.XCells = key_range::XCells.Default();
    State.YCells = State.DisplayStyle.YCells = key_range::YCells.Default();
    Settings->Grid->Show(State);
    int zoomPercent = 50;
    DisplayScheme scheme{3, 0x80C080, {0, 0, 0}};
    for (ILUPANEL* display : {State.Display, State.DisplayAA}) {
        if (!display)
            continue;
        display->SetStyle(&State.DisplayStyle);
        display->Param(DISP_ZOOM_PERCENT, &zoomPercent);
        display->Param(DISP_SCHEME, &scheme);
    }
    // With the antialiased display alone it is the one in use.
    ToolBar3->OfferHiQuality(State.Display && State.DisplayAA);
    if (State.DisplayAA && !State.Display)
        State.HiQuality = 1;
    plotTools_->Show();
}

void TMainWindowForm::ShowSpectrumLibrary(bool bound)
{
    if (bound)
        return;
    ToolBar3->OfferSpectrum(false);
    Settings->SetPageVisible(Settings->Window, false);
    Settings->Grid->OfferDbFloor(false);
}

void TMainWindowForm::ResetStartControls()
{
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        State.SyncOffset[i] = 0;
        State.ChannelPrehistory[i] = 0;
    }
    State.SyncLevel = 0;
    inputPage_->SwitchStartModesOff();
    if (State.UseTimerRecord)
        session_.TimerUseChosen(false);
    State.TestAfterSetup = 0;
    Settings->Device->Show(State);
    State.SingleStep = 0;
    RunButtons->Show(State);
    State.DbFloor = key_range::FFTMin.Default();
    Settings->Grid->Show(State);
    RunButtons->OfferRun(false);
    Settings->TabSheetFile->EnableConfigLoad(true);
}

void TMainWindowForm::InstallStartHandlers()
{
    TSettingsWindowForm* s = Settings;
    InstallAcquisitionSettingsHandlers();
    InstallConfigurationTexts();
    s->TabSheetFile->OnOpenClicked = [this] { OpenDataFile(nullptr); };
    s->TabSheetFile->OnSaveClicked = [this] { BitBtnSaveClick(nullptr); };
    s->InterfaceTab->OnLanguageChosen = [this](int language) {
        State.ChosenLanguage = language;
        RadioLanguage();
        Refresh();
    };
    s->TabSheetInfoView->OnShowExtraClicked = [this] { arrangement_->ShowParametersWindow(); };
}

void TMainWindowForm::InstallToolWindows()
{
    arrangement_->GiveToolWindowMenus();
    Settings->PageControl1->setCurrentIndex(0);
}
