// The settings window's construction, its life as a tool window, its texts and the helpers
// its handlers share. The pages and their handlers are in ui/settings/.
#include "ui/SettingsWindowForm.h"
#include "engine/ConfigRanges.h"
#include "ui/QtText.h"

#include "Classes/mlog.h"
#include "engine/Capabilities.h"
#include "engine/ComponentProblem.h"
#include "engine/session/SessionView.h"
#include "platform/qt/dialogs.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/PreviewDisplay.h"
#include "ui/settings/SettingsIcons.h"
#include "ui/settings/SettingsTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>
#include <new>

namespace {

constexpr LocalText kChannelWord{" Channel", " Канал"};
constexpr LocalText kFilters[3] = {{"OFF", "Выкл."}, {"High Pass", "ФВЧ"}, {"Low Pass", "ФНЧ"}};
constexpr LocalText kHysteresis[2] = {{"OFF", "Выкл."}, {"ON", "Вкл."}};
constexpr LocalText kParamNames[5] = {
    {"Min", "Мин"}, {"Max", "Макс"}, {"Avg", "Среднее"}, {"RMS", "СКО"}, {"Ueff", "Uэфф"}};

// The message loop ends as soon as it runs; until then construction finishes normally.
void TellApplicationToTerminate()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

}  // namespace

void TSettingsWindowForm::AddPage(QWidget* page, const char* caption, int image)
{
    PageControl1->addTab(page, caption);
    TabImageIndexes.emplace_back(page, image);
}

TSettingsWindowForm::TSettingsWindowForm(MainWindowState& state, QWidget* owner)
    : QDialog(owner, Qt::Tool), State(state)
{
    setWindowTitle("Setup");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1 = new TPageControl(this);
    PageControl1->setUsesScrollButtons(true);
    PageControl1->setElideMode(Qt::ElideNone);
    layout->addWidget(PageControl1);

    Device = settings_layout::Named(new DevicePage, "Device");
    AddPage(Device, "Device", 10);
    BuildInputPage();
    TabSheetAxis = settings_layout::Named(new AxisPage, "TabSheetAxis");
    AddPage(TabSheetAxis, "Axis", 1);
    BuildMarkerPage();
    Window = settings_layout::Named(new FftPage, "Window");
    AddPage(Window, "FFT", 3);
    BuildInfoViewPage();
    TabSheetFile = settings_layout::Named(new FilePage, "TabSheetFile");
    AddPage(TabSheetFile, "File", 5);
    TabSheetLupan = settings_layout::Named(new ColorPage, "TabSheetLupan");
    AddPage(TabSheetLupan, "Colors", 6);
    BuildTimerPage();
    BuildSyncPage();
    BuildMultiRecordPage();
    BuildGainsPage();
    Grid = settings_layout::Named(new GridPage, "Grid");
    AddPage(Grid, "Grid", 12);
    InterfaceTab = settings_layout::Named(new InterfacePage, "InterfaceTab");
    AddPage(InterfaceTab, "Interface", 13);
    BuildChannelSelectionPage();
    DrawTabImages();
    RefreshTabImages();

    if (!key_range::ShowTime.Holds(State.ReadyLampTime))
        State.ReadyLampTime = key_range::ShowTime.Default();
    for (TComboBox* mode : {CBMode0, CBMode1, CBMode2})
        mode->SetItemIndex(2);

    try {
        CreateInfoBoxes();
        CreateChannelSelectBoxes();
    } catch (const std::bad_alloc&) {
        ReportControlCreationFailure();
        return;
    }
    CBSnapMkr1->SetItemIndex(0);
    CBSnapMkr2->SetItemIndex(0);
    SetupColorSchemes();
    SetLanguage(0);
    ConnectOwnHandlers();
    Show(State);

    // Last, so that a missing display library leaves a complete window behind while the
    // application winds down.
    if (!BindPreview()) {
        MessageBox(nullptr, NoDisplayLibraryText(State.Language), AppTitle, MB_OK | MB_ICONERROR);
        hide();
        TellApplicationToTerminate();
    }
}

TSettingsWindowForm::~TSettingsWindowForm()
{
    ReleasePreviewDisplay(Preview, PreviewSlot);
}

void TSettingsWindowForm::ReportControlCreationFailure()
{
    MessageBox(nullptr,
               "Не хватило памяти для создания\nодного из компонентов приложения\n"
               "There have not been enough memory\nto create some application's component\n"
               "Es mangelte am Gedächtnis für die\nBildung eines der Komponenten der Anlage",
               "Configure", MB_OK | MB_ICONERROR);
    TellApplicationToTerminate();
}

void TSettingsWindowForm::Guarded(const char* handler, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& error) {
        LOG_LINE("\r\nException in %s: %s", handler, error.what());
    } catch (...) {
        LOG_LINE("\r\nException in %s", handler);
    }
}

void TSettingsWindowForm::closeEvent(QCloseEvent* event)
{
    // The user's close only hides the window; the main window shows it again. A close asked
    // by the program (the application shutting down) is not refused.
    if (event->spontaneous()) {
        event->ignore();
        hide();
        return;
    }
    QDialog::closeEvent(event);
}

void TSettingsWindowForm::ConnectOwnHandlers()
{
    const auto bind = [this](const char* name, void (TSettingsWindowForm::*handler)(QObject*)) {
        return [this, name, handler](QObject* sender) { Guarded(name, [&] { (this->*handler)(sender); }); };
    };
    TabSheetLupan->OnDrawPreview = [this](QPainter* painter, const QRect& rect, int scheme) {
        DrawSchemePreview(painter, {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()},
                          scheme);
    };
    connect(PMMarker1Type, &QMenu::aboutToShow, this,
            [this] { Guarded("PMMarker1TypePopup", [this] { PMMarker1TypePopup(); }); });
    connect(PMMarker2Type, &QMenu::aboutToShow, this,
            [this] { Guarded("PMMarker2TypePopup", [this] { PMMarker2TypePopup(); }); });
    for (QMenu* menu : {PMMarker1Type, PMMarker2Type})
        connect(menu, &QMenu::triggered, this,
                [this](QAction* item) { Guarded("PMMarkerTypeItemClick", [&] { PMMarkerTypeItemClick(item); }); });
    CheckBoxSnapToChannel1->OnClick = bind("OnClickSnapToChannel", &TSettingsWindowForm::OnClickSnapToChannel);
    CheckBoxSnapToChannel2->OnClick = bind("OnClickSnapToChannel", &TSettingsWindowForm::OnClickSnapToChannel);
    InterfaceTab->OnShowLampChanged = [this](bool show) { State.ShowReady = show ? 1 : 0; };
    InterfaceTab->OnLampTimeTyped = [this](int milliseconds) { State.ReadyLampTime = milliseconds; };
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheetMultiRecord)
            Guarded("TabSheetMultiRecordEnter", [this] { TabSheetMultiRecordEnter(TabSheetMultiRecord); });
    });
    SyncroInputBox->OnChange = bind("SyncroInputBoxChange", &TSettingsWindowForm::SyncroInputBoxChange);
    for (TCheckBox* box : InfoParamBoxes)
        box->OnClick = bind("ParamBoxClick", &TSettingsWindowForm::ParamBoxClick);
    for (TCheckBox* box : ChannelSelectBoxes)
        box->OnClick = bind("ChannelSelectBoxClick", &TSettingsWindowForm::ChannelSelectBoxClick);
}

void TSettingsWindowForm::Show(const MainWindowState& state)
{
    Device->Show(state);
    TabSheetAxis->Show(state);
    Window->Show(state);
    Grid->Show(state);
    InterfaceTab->Show(state);
    TabSheetFile->Show(state);
    TabSheetLupan->Show(state);
}

void TSettingsWindowForm::SetPageVisible(QWidget* page, bool visible)
{
    PageControl1->SetPageVisible(page, visible);
}

bool TSettingsWindowForm::IsPageVisible(QWidget* page) const
{
    return PageControl1->IsPageVisible(page);
}

void TSettingsWindowForm::DrawTabImages()
{
    static constexpr SettingsPicture kByImageIndex[] = {
        SettingsPicture::Input,       SettingsPicture::Axis,      SettingsPicture::Markers,
        SettingsPicture::Fft,         SettingsPicture::InfoView,  SettingsPicture::File,
        SettingsPicture::Colors,      SettingsPicture::Timer,     SettingsPicture::Sync,
        SettingsPicture::MultiRecord, SettingsPicture::Device,    SettingsPicture::Gains,
        SettingsPicture::Grid,        SettingsPicture::Interface, SettingsPicture::ChannelSelection,
    };
    ImageList1.clear();
    for (SettingsPicture picture : kByImageIndex)
        ImageList1.push_back(DrawSettingsPicture(picture));
    ImageList3 = {DrawSettingsPicture(SettingsPicture::Device), DrawSettingsPicture(SettingsPicture::DeviceOther)};
}

void TSettingsWindowForm::RefreshTabImages()
{
    for (const auto& [page, image] : TabImageIndexes) {
        const bool known = image >= 0 && image < static_cast<int>(ImageList1.size());
        PageControl1->SetPageIcon(page, known ? QIcon(ImageList1[image]) : QIcon());
    }
}

// ===== Texts =====

void TSettingsWindowForm::SetLanguage(int language)
{
    if (language < 0 || language > 2)
        return;
    Language = language;
    SetLanguageTexts();
    SetViewPageHints(language);
    Window->SetLanguage(language);
    Grid->SetLanguage(language);
    TabSheetFile->SetLanguage(language);
    TabSheetLupan->SetLanguage(language);
}

void TSettingsWindowForm::SetLanguageTexts()
{
    for (int i = 0; i < static_cast<int>(InfoChannelBoxes.size()); ++i)
        InfoChannelBoxes[i]->setText(QString::number(i) + QText(kChannelWord, Language));
    for (int i = 0; i < static_cast<int>(InfoParamBoxes.size()); ++i)
        InfoParamBoxes[i]->setText(QText(kParamNames[i], Language));

    for (TComboBox* combo : {CBSnapMkr1, CBSnapMkr2}) {
        if (combo->ItemCount() == 0)
            combo->AddItem(QString());
        combo->setItemText(0, SnapAutoText());
    }

    FillExtSyncLists();
    Device->ShowDecimalPoints(Language);

    for (const ControlText& text : OwnLanguageTexts())
        ApplyControlText(text, Language);

    // The impedance hint follows the main window's language, as its handler writes it.
    if (const LocalText* hint = ImpedanceHint(State.DefaultImpedance))
        RadioGroupInResistance->setToolTip(QText(*hint, State.Language));
}

void TSettingsWindowForm::FillExtSyncLists()
{
    const std::uint8_t* ext = State.ExtCaps;
    QStringList filters;
    for (const int filter : OfferedInputFilters(ext))
        filters << QText(kFilters[filter], Language);
    const QStringList hysteresis{QText(kHysteresis[0], Language), QText(kHysteresis[1], Language)};

    const auto refill = [](TComboBox* combo, const QStringList& items) {
        const int previous = std::max(combo->ItemIndex(), 0);
        combo->SetItems(items);
        combo->SetItemIndex(previous);
    };
    refill(ComboBoxExCb1, filters);
    refill(ComboBoxExCb3, hysteresis);
}
