#pragma once
// The main window: its widgets, timers and handlers, and the view of the session it owns, whose
// measurement state (State) it shows. Its methods are defined in the ui/ file of their topic.
#include "engine/session/Session.h"
#include "engine/state/MainWindowState.h"
#include "engine/texts/LocalText.h"
#include "quorvi/MarkerStyle.h"
#include "quorvi/WinTypes.h"
#include "ui/LanguageTexts.h"
#include "ui/MainWindowView.h"
#include "ui/SettingsWindowForm.h"
#include "ui/StartConfiguration.h"
#include "ui/controls/StatusBar.h"

#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BoardPagesControls;
class ChannelControls;
class InputPageControls;
class StatusTexts;
class ClosingAnswers;
class ConfigurationButtons;
class OffsetScrollBar;
class PlotToolControls;
class RateGroup;
class RunGroup;
class SizeGroup;
class SizeRateControls;
class TriggerBar;
class TParamForm;
class TFormGains;
class AcquisitionPagesControls;
class WindowArrangement;

// Window messages of the main window; the session's own come with SessionView.h.
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;

// A message as the message map receives it.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

class ViewPagesControls;
class DisplayControls;

class TMainWindowForm : public QMainWindow {
    Q_OBJECT
    // The view shows the window's parts as the session asks.
    friend class MainWindowView;
    // Declared first: the session refers to the view, State into the session.
    MainWindowView view_;
    Session session_;

public:
    explicit TMainWindowForm(QWidget* parent = nullptr);
    ~TMainWindowForm() override;

    HWND Handle() const { return handle_; }
    // The session the window shows, and the window as the session's view.
    Session& session() { return session_; }
    SessionView& View() { return view_; }
    // The status bar's panels and the caption.
    StatusTexts& Status() { return *status_; }
    // The tool bar's channel, view and gain groups; the lower tool bar and the scroll bar.
    ChannelControls& Channels() { return *channelControls_; }
    PlotToolControls& PlotTools() { return *plotTools_; }

    // --- Message map and window (ui/MainWindowDispatch.cpp) ---
    void Dispatch(TMessage& message);
    void Resizing(Qt::WindowStates state);
    void WMSysCommand(TMessage& message);

    // The plot repainted when the event loop comes to it (ui/Refresh.cpp).
    void InvalidatePlot();

    // --- Steps the cycle and the check call, each in the file of its topic ---
    void OnPaint();                                   // ui/Painting.cpp
    void ShowChannelMenuItems(int first, int count);  // ui/ChannelSelector.cpp
    void ShowGainRows(int first, int count);          // ui/ChannelSelector.cpp

    // --- The board's controls, set-up, capabilities, input settings and hot plug, as shown ---
    // ui/BoardControls.cpp
    void ClearDeviceLists();
    void ShowBoardResources(const BoardResources& resources);
    void ShowBoardRange(float range);
    void ClearAcquisitionControls();
    void ShowPacketLists();
    void ShowBoardChannels(int listed);
    void EnableChannelLists();
    void BuildGainFrames();
    // The gain rows and the per-channel gain lists go with the gain list they came from.
    void DropGainRows();
    // The device page's tab picture of the board family (DeviceMode); a picture that cannot be
    // copied leaves every tab without one and the switch off (DeviceTabImageOk).
    void SwitchDeviceTabImage();
    // The multi-record page shows the packet size and number that the configuration stored.
    void ShowStoredPacketValues();
    // ui/CapabilitySettings.cpp
    void ShowBoardPagesReset();
    void ShowTimerAndChannelPages(std::uint32_t caps);
    void ShowTriggerPages(std::uint32_t caps);
    void ShowExtendedControls(const std::uint8_t* ext);
    void AdaptControlsToExtendedCaps(const std::uint8_t* ext);
    void AdaptControlsWithoutExtendedCaps();

    // --- Settings-window handlers of acquisition and trigger ---
    // ui/MultiRecordHandlers.cpp: the offsets' slider buttons and Enter in their edits, and the
    // Multi record page. Installs the handlers below on the settings window and brings the
    // multi-record controls into line with the check box.
    void InstallAcquisitionSettingsHandlers();
    // The record fields kept by the pages' list boxes follow the boxes' items.
    void FollowChoiceLists();
    // ui/MultiRecordHandlers.cpp
    void UpdateMultiRecordState(QObject* sender);
    // Multi-record as MultiRecord says, refused (with a message) without a trigger, applied.
    void ApplyMultiRecordState();
    void PacketSizeChange(QObject* sender);
    // The packet number a person chose on the page's slider or the pop-up slider.
    void PacketNumberChosen(int number, bool fromPopup);
    void PacketNumberKeyPress(QObject* sender, int key);
    void PacketNumberSliderClick(QObject* sender);

    // --- Program start, second-copy guard and shut-down ---
    // ui/ProgramStart.cpp: the start-up after the constructor built the controls. The caller
    // ends the program unless the result is Ready.
    enum class StartupResult { Ready, Declined, Failed };
    StartupResult Start();
    void SetUpDisplays();
    // The spectrum controls as the spectrum library is there or not.
    void ShowSpectrumLibrary(bool bound);
    void SetDefaultAutoSavePath();
    void ResetStartControls();
    void InstallStartHandlers();
    // The tool windows get their menu; the settings window opens at its first page.
    void InstallToolWindows();
    // ui/ShutDown.cpp
    void FormClose();
    void ReleaseEverything();
    // A termination signal ends the program as the close box does. Nobody may be there to
    // answer a question: open ones are closed unanswered and later ones answered so unseen
    // (ClosingAnswers). Every event loop is left, so that the close runs once the loops of
    // the open questions have returned: main closes the window after its loop.
    void EndOnSignal(int signal);
    bool EndingOnSignal() const { return closingAnswers_ != nullptr; }
    // The desktop's log-out asks the program to save before the session ends it (or the
    // log-out is cancelled and the program goes on): the configuration is saved as a close
    // saves it, without a box that a person logging out would not see.
    void SaveConfigurationForLogOut();
    // ui/LanguageSwitch.cpp: English or Russian, as ChosenLanguage says and the fonts allow;
    // every window's texts follow.
    void RadioLanguage();
    // Every text in the language (0 English, 1 Russian); -1 keeps the texts as they are.
    void ApplyLanguage(int language);
    // The captions, menu items and hints of the main window's controls.
    std::vector<ControlText> LanguageTexts();

    // --- Child windows: arrangement, pop-up menu, parameters window ---
    // The tool windows' places, the window's limits and the room in its tool bar.
    WindowArrangement& Arrangement() { return *arrangement_; }
    QToolButton* ButtonSetup = nullptr;
    QToolButton* ButtonArrange = nullptr;

    // --- Processing, measurements, markers and painting ---
    // ui/MarkersWindow.cpp
    // A marker's place button put down or raised by a person; without a block it stays up.
    void PlaceMarkerClick(int marker, bool down);
    void UpdateMarkersInfo(const short* data1, const short* data2, MarkerStyle* list);
    void UpdateMarkersInfoScaled(const float* data, int count, float* axes, MarkerStyle* marker2, MarkerStyle* marker1,
                                 int channels);
    void UpdateMarkersInfoUnbound(MarkerStyle* list);
    // ui/Painting.cpp
    void GetSyncMarkerPos();
    void UpdateFpsText();
    void ResetHiQualityDisplay();
    // A block that no paint event will show (hidden or minimised window) is painted
    // without a device, so that its continuation is still posted.
    void EnsureBlockPainted();

    // --- The plot under the mouse and picture export ---
    // ui/MouseHandling.cpp: x and y in the plot's coordinates.
    void OnMouseMove(Qt::MouseButtons buttons, int x, int y);
    void OnMouseDown(Qt::MouseButton button, int x, int y);
    void FormMouseUp(Qt::MouseButton button, int x, int y);
    void OnDblClick();
    void SetSyncLevelFromCursor();
    // marker 1 or 2; channel counted in the block's channel order.
    void SetMarkerChannel(int marker, int channel);

    // --- Data files: saving and reading ---
    // ui/SaveData.cpp: the block on screen or one channel's spectrum through the writer.
    void WriteToDisk(const FileDialogRequest& dialog);
    // The settings window's Save button and its dialog.
    void BitBtnSaveClick(QObject* sender);
    FileDialogRequest DataSaveDialog() const;
    void GetChannelScale(int channel, float* step, float* offset);
    // An error box with the program's title.
    void ShowDataFileError(const std::string& text);
    // ui/ReadDataFile.cpp: a raw or WAV file shown and measured as an acquired block.
    void OpenDataFile(QObject* sender);
    void ReadDataFile(const FileDialogRequest& dialog);
    // --- Configuration: what a load applies and shows (ui/ConfigurationLoad.cpp) ---
    void ShowStoredPackets(int sizeIndex, int number);
    void ShowLoadedSettings(LoadedSettings which);

    // ===== Dialogs and pop-ups the window owns =====
    TSettingsWindowForm* Settings = nullptr;
    TParamForm* ParamsWindow = nullptr;
    TFormGains* GainsPopup = nullptr;

    // The session's measurement state, which the window shows.
    MainWindowState& State;

    // ===== Controls of the main window =====
    QToolBar* ToolBar1;
    TriggerBar* ToolBar3;
    TStatusBar* StatusBar1;
    OffsetScrollBar* ScrollBar2;
    RunGroup* RunButtons;
    // The size and rate groups as the session and the load show them.
    SizeRateControls& SizeAndRate() { return *sizeRate_; }
    QToolButton* ToolButton8;
    QToolButton* TBChanType;

    // ===== Main-window controls: acquisition parameters, tool bar, keyboard =====
    // ui/MainWindowForm.cpp: the channel tool, the tool bars' pictures and hints, the keys.
    void BindMainWindowControls();
    // ui/ChannelSelector.cpp
    void BindChannelSelector();
    void BuildChannelMenu();
    void RecolorChannelMenu();
    void DrawChannelGlyph(int channel);
    static void DrawColorBox(QPainter& canvas, const QRect& rect, COLORREF colour);
    int* CurrentChannelSlot();
    void UpdateChannelGlyph();
    void ChannelMenuClick(QAction* item);
    void ToolButton8Click(QObject* sender);
    void TBChanTypeClick(QObject* sender);
    void MI_CC_Click(QAction* item);
    // ui/BoardControls.cpp: a gain chosen in the per-channel gains pop-up.
    void ChannelGainChange(QObject* sender);
    // The channel tool's pictures; TBChanType shows its chosen image.
    void ShowToolBarPictures();
    void ShowChosenImages();
    // ui/LanguageSwitch.cpp: tool tips and status-bar texts of the tool-bar buttons in Language.
    void ApplyToolBarHints();
    // ui/Refresh.cpp: the records shown in the plot, the captions and status bar, the settings
    // pages and the tool windows; what changes a record while stopped shows it through Refresh.
    void Refresh();
    // The plot repainted at once while stopped; while running the next block repaints.
    void RefreshPlot();
    void RefreshToolWindows();
    // ui/KeyboardShortcuts.cpp
    // True when the key was one of the program's short cuts.
    bool FormShortCut(int key);
    void ShowAboutWindow();
    // The tool bars' menu, with the "About" item.
    QMenu* createPopupMenu() override;
    void ButtonHelpClick(QObject* sender);
    static COLORREF ContrastTextColor(COLORREF colour);
    // Picture sourceIndex of source replaces picture targetIndex of target, its top-left
    // pixel's colour made transparent; false when either index lies outside its list or the
    // picture is empty.
    static bool CopyImageListBitmap(const std::vector<QPixmap>& source, int sourceIndex, std::vector<QPixmap>& target,
                                    int targetIndex);
    QMenu* PopupMenu3 = nullptr;
    QMenu* PopupMenu4 = nullptr;
    QAction* MI_CCTN = nullptr;
    QAction* MI_CCTD = nullptr;
    QAction* MI_CCTDD = nullptr;
    QImage ChannelGlyph;  // picture of ToolButton8: the channel's colour and number
    int TBChanTypeImage = 4;
    // The status bar shows the hint of the control under the mouse while the frame rate is off.
    std::uint8_t StatusAutoHint = 1;
    void InstallShortCuts();

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Program start, second-copy guard and shut-down
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar1();
    void BuildToolBar3();
    void PlaceScrollBesidePlot();
    void SetRunControlsEnabled(bool enabled);

    HWND handle_ = nullptr;
    bool closed_ = false;  // closeEvent ran FormClose; another close ends nothing twice
    std::unique_ptr<ClosingAnswers> closingAnswers_;
    std::unique_ptr<AcquisitionPagesControls> acquisitionPages_;
    std::unique_ptr<ViewPagesControls> viewPages_;
    std::unique_ptr<DisplayControls> displayControls_;
    // The File page's buttons that save and restore a configuration under a chosen name.
    std::unique_ptr<ConfigurationButtons> configurationButtons_;
    std::unique_ptr<PlotToolControls> plotTools_;
    std::unique_ptr<ChannelControls> channelControls_;
    SizeGroup* sizeGroup_ = nullptr;
    RateGroup* rateGroup_ = nullptr;
    std::unique_ptr<SizeRateControls> sizeRate_;
    std::unique_ptr<BoardPagesControls> boardPages_;
    std::unique_ptr<InputPageControls> inputPage_;
    std::unique_ptr<StatusTexts> status_;
    std::unique_ptr<WindowArrangement> arrangement_;
};

// ===== Module-level state of the main window's unit =====
extern TMainWindowForm* MainWindowForm;
extern HMODULE ProgramInstance;
