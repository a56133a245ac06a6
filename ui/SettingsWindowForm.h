#pragma once
// The settings window: its controls hold most of the program's settings, which the main
// window reads and writes directly and on most of which it installs its own handlers (the
// controls' On... members). The window's own handlers, the autosave file state, the channel
// selection boxes and the colour schemes with their preview live here and in ui/settings/.
#include "engine/state/MainWindowState.h"
#include "platform/qt/dialogs.h"
#include "quorvi/IComponentFactory.h"
#include "quorvi/ILUPANEL.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/PageControl.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDown.h"
#include "ui/settings/AxisPage.h"
#include "ui/settings/ChannelSelectionPage.h"
#include "ui/settings/ColorPage.h"
#include "ui/settings/ColorSchemes.h"
#include "ui/settings/DevicePage.h"
#include "ui/settings/FftPage.h"
#include "ui/settings/FilePage.h"
#include "ui/settings/GridPage.h"
#include "ui/settings/InfoViewPage.h"
#include "ui/settings/InputPage.h"
#include "ui/settings/InterfacePage.h"
#include "ui/settings/MarkerPage.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/SyncPage.h"
#include "ui/settings/TimerPage.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TMainWindowForm;
class QPainter;

class TSettingsWindowForm : public QDialog {
    Q_OBJECT
public:
    // Builds every page; binds the colour preview's display object (ui/settings/PreviewDisplay.h).
    // Without one the program cannot go on: the message is shown, the window hidden and the
    // application told to quit. state holds the choices the window keeps in records (colour
    // schemes, marker settings, scales); it outlives the window.
    explicit TSettingsWindowForm(MainWindowState& state, QWidget* owner = nullptr);
    ~TSettingsWindowForm() override;

    // ===== Operations used by the main window =====
    // Every page shows the records, telling no callback.
    void Show(const MainWindowState& state);
    // 0 English, 1 Russian, 2 German (which shows the English texts); other values are ignored.
    void SetLanguage(int language);
    // ui/settings/SettingsTexts.cpp: the texts of the controls in English and Russian that the
    // main window's language switch writes, and those that SetLanguage writes.
    std::vector<ControlText> LanguageTexts();
    std::vector<ControlText> OwnLanguageTexts();
    // Channels offered in the measurement-view list and for marker snapping; a snap channel no
    // longer offered goes back to "auto".
    void SetChannelRange(int first, int last);
    // Opens the file the next block goes into (State.AutoSaveState).
    void OpenNextAutoSaveFile();

    // A page's tab shown or hidden (the main window adapts the pages to the board).
    void SetPageVisible(QWidget* page, bool visible);
    bool IsPageVisible(QWidget* page) const;
    // Puts the pictures of ImageList1 back on the tabs after the main window changed one.
    void RefreshTabImages();

    // ===== Colour schemes =====
    // Copies 40 colours into a scheme of State.ColorSchemes, the selected one when scheme is
    // negative; an index outside 0..9 changes nothing.
    void SetSchemeColors(const ColorScheme& colors, int scheme);
    // The screen defaults, taken from the system's colours at construction.
    const ColorScheme& ScreenDefaults() const { return ScreenColors; }
    // A scheme's preview, its curve in the colour of the colour page's preview channel.
    void DrawSchemePreview(QPainter* dc, const RECT& rect, int scheme);

    // ===== The window's own handlers =====
    void TabSheetMultiRecordEnter(QObject* sender);

    // ===== Hooks the main window fills with its own methods =====
    // PacketSizeChange, run when the multi-record page is entered.
    TNotifyEvent OnMultiRecordEnter;

    // ===== Pages and controls =====
    TPageControl* PageControl1;

    DevicePage* Device;

    InputPage* TabSheetInput;

    AxisPage* TabSheetAxis;

    MarkerPage* TabSheetMarker;

    FftPage* Window;

    InfoViewPage* TabSheetInfoView;

    FilePage* TabSheetFile;

    ColorPage* TabSheetLupan;

    TimerPage* TabSheetTimer;

    SyncPage* TabSheetSync;

    QWidget* TabSheetMultiRecord;
    TCheckBox* CheckBoxUseMult;
    QLabel* LabelPacketSize;
    TComboBox* ComboBoxPacketSizeList;
    QLabel* LabelPacketNumber;
    TTrackBar* TrackBarPacketNumber;
    TEdit* EditPacketNumber;
    TBitBtn* ButtonPacketNumber;

    QWidget* Gains;
    QGroupBox* GroupBoxGains;
    QLabel* LabelGains;
    TComboBox* ComboBoxGainsValue;
    QListWidget* ListBoxGains;

    GridPage* Grid;

    InterfacePage* InterfaceTab;

    ChannelSelectionPage* PageChannelSelection;

    // Tab pictures (entry i is the picture of the tab whose image index is i) and the two
    // pictures of the device tab for the two board families.
    std::vector<QPixmap> ImageList1;
    std::vector<QPixmap> ImageList3;
    // The autosave path dialog.

    // ===== State =====
    MainWindowState& State;
    int InfoShownFirst = -1;
    int InfoShownLast = -1;
    ILUPANEL* Preview = nullptr;
    FactorySlot PreviewSlot;
    DisplayStyleRecord PreviewStyle = {0,        3,        3,          4,       0xC0C0C0, 0x808080, 0xC0C0C0,
                                       0x000000, 0x640000, 0x40000000, nullptr, 6,        5,        nullptr};
    int Language = 0;
    int StoredPacketNumber = 1;
    int StoredPacketSizeIndex = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TMainWindowForm* MainForm() const;
    // Runs a handler so that no exception leaves a slot.

    void BuildMultiRecordPage();
    void BuildGainsPage();
    void ConnectOwnHandlers();
    void DrawTabImages();

    void SetupColorSchemes();
    bool BindPreview();
    void SetLanguageTexts();
    // The memory message of a control that could not be made; the application is told to quit.
    void ReportControlCreationFailure();

    ColorScheme ScreenColors{};
    std::array<float, 32> PreviewSamples{};
    // A page's tab, with its caption and the index of its picture.
    void AddPage(QWidget* page, const char* caption, int image);
    // A page view named as its member (tests find it by that name), added as its tab.
    template <class Page> Page* AddNamedPage(Page* page, const char* name, const char* caption, int image)
    {
        AddPage(settings_layout::Named(page, name), caption, image);
        return page;
    }
    std::vector<std::pair<QWidget*, int>> TabImageIndexes;
};
