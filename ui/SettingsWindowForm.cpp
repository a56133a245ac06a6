// The settings window's construction, its life as a tool window, its texts and the helpers
// its handlers share. The pages and their handlers are in ui/settings/.
#include "ui/SettingsWindowForm.h"

#include "engine/ComponentProblem.h"
#include "engine/ConfigRanges.h"
#include "engine/session/SessionView.h"
#include "platform/qt/dialogs.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/PreviewDisplay.h"
#include "ui/settings/SettingsIcons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

#include <functional>
#include <new>

namespace {

// The message loop ends as soon as it runs; until then construction finishes normally.
void TellApplicationToTerminate()
{
    // The lambda is posted to the application object's queue; when the loop processes it, exit(1)
    // makes the event loop return 1.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

}  // namespace

void TSettingsWindowForm::AddPage(QWidget* page, const char* caption, int image)
{
    // Tabs appear in the order AddPage is called. The page and its picture index are kept in
    // TabImageIndexes so that RefreshTabImages can put the picture back after ImageList1 changes.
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

    // The last argument indexes kByImageIndex in DrawTabImages: Device passes 10, which is
    // SettingsPicture::Device. Indexes 9 and 11 are not passed in this list.
    Device = AddNamedPage(new DevicePage, "Device", "Device", 10);
    TabSheetInput = AddNamedPage(new InputPage, "TabSheetInput", "Input", 0);
    TabSheetAxis = AddNamedPage(new AxisPage, "TabSheetAxis", "Axis", 1);
    TabSheetMarker = AddNamedPage(new MarkerPage, "TabSheetMarker", "Markers", 2);
    Window = AddNamedPage(new FftPage, "Window", "FFT", 3);
    TabSheetInfoView = AddNamedPage(new InfoViewPage, "TabSheetInfoView", "Info View", 4);
    TabSheetFile = AddNamedPage(new FilePage, "TabSheetFile", "File", 5);
    TabSheetLupan = AddNamedPage(new ColorPage, "TabSheetLupan", "Colors", 6);
    TabSheetTimer = AddNamedPage(new TimerPage, "TabSheetTimer", "Timer", 7);
    TabSheetSync = AddNamedPage(new SyncPage, "TabSheetSync", "Sync", 8);
    BuildMultiRecordPage();
    BuildGainsPage();
    Grid = AddNamedPage(new GridPage, "Grid", "Grid", 12);
    InterfaceTab = AddNamedPage(new InterfacePage, "InterfaceTab", "Interface", 13);
    PageChannelSelection = AddNamedPage(new ChannelSelectionPage, "PageChannelSelection", "Channel selection", 14);
    // ImageList1 must be drawn before RefreshTabImages reads it, and every page must already be
    // added so that TabImageIndexes is complete.
    DrawTabImages();
    RefreshTabImages();

    // An out-of-range lamp time from the records is replaced by the range's default before any
    // page shows it.
    if (!key_range::ShowTime.Holds(State.ReadyLampTime))
        State.ReadyLampTime = key_range::ShowTime.Default();

    // If the channel boxes cannot be allocated, the constructor stops here. The schemes, texts,
    // handlers and preview are never set up, and the queued exit ends the program.
    try {
        PageChannelSelection->CreateBoxes();
    } catch (const std::bad_alloc&) {
        ReportControlCreationFailure();
        return;
    }
    SetupColorSchemes();
    // English is the starting language. Its SetLanguageTexts already shows the device page from
    // State once before the Show call below.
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
    // The preview's display object, bound through PreviewSlot, is given back when the window goes.
    ReleasePreviewDisplay(Preview, PreviewSlot);
}

void TSettingsWindowForm::ReportControlCreationFailure()
{
    // All three languages are written at once, because this runs before SetLanguage has chosen
    // one.
    MessageBox(nullptr,
               "Не хватило памяти для создания\nодного из компонентов приложения\n"
               "There have not been enough memory\nto create some application's component\n"
               "Es mangelte am Gedächtnis für die\nBildung eines der Komponenten der Anlage",
               "Configure", MB_OK | MB_ICONERROR);
    TellApplicationToTerminate();
}

void TSettingsWindowForm::closeEvent(QCloseEvent* event)
{
    // The user's close only hides the window; the main window shows it again. A close asked
    // by the program (the application shutting down) is not refused.
    if (event->spontaneous()) {
        // Ignoring the event keeps the window and its controls alive, so the main window can show
        // it again.
        event->ignore();
        hide();
        return;
    }
    QDialog::closeEvent(event);
}

void TSettingsWindowForm::ConnectOwnHandlers()
{
    // QRect's right and bottom are inclusive, so the edges are built from width and height
    // instead: a rect at (10, 20) of 100 by 50 gives {10, 20, 110, 70}.
    TabSheetLupan->OnDrawPreview = [this](QPainter* painter, const QRect& rect, int scheme) {
        DrawSchemePreview(painter, {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()},
                          scheme);
    };
    // The typed milliseconds are stored into State as given.
    InterfaceTab->OnLampTimeTyped = [this](int milliseconds) { State.ReadyLampTime = milliseconds; };
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // Only a switch to the multi-record tab runs its enter handler; other tab changes do
        // nothing here.
        if (PageControl1->widget(index) == TabSheetMultiRecord)
            Report("TabSheetMultiRecordEnter",
                   std::function<void()>([this] { TabSheetMultiRecordEnter(TabSheetMultiRecord); }));
    });
}

void TSettingsWindowForm::Show(const MainWindowState& state)
{
    // Each page only reads state here. TabSheetMultiRecord and Gains have no Show call.
    Device->Show(state);
    TabSheetInput->Show(state);
    TabSheetAxis->Show(state);
    Window->Show(state);
    Grid->Show(state);
    InterfaceTab->Show(state);
    TabSheetFile->Show(state);
    TabSheetLupan->Show(state);
    TabSheetTimer->Show(state);
    TabSheetSync->Show(state);
    PageChannelSelection->Show(state);
    TabSheetInfoView->Show(state);
    TabSheetMarker->Show(state);
}

void TSettingsWindowForm::SetChannelRange(int first, int last)
{
    const auto inRange = [](int channel) { return channel >= 0 && channel < MAX_CHANNELS; };
    // If either end lies outside 0..MAX_CHANNELS-1, the offered range stays as it is.
    if (!inRange(first) || !inRange(last))
        return;
    // The check runs before the swap, so after (2, 5) a call with (5, 2) goes on and sets the same
    // range again.
    if (first == InfoShownFirst && last == InfoShownLast)
        return;
    if (first > last)
        std::swap(first, last);
    InfoShownFirst = first;
    InfoShownLast = last;
    TabSheetInfoView->OfferChannels(first, last);
    TabSheetMarker->OfferSnapChannels(first, last);
    // Each snap channel is an item index into the marker page's new list; an index past its end
    // becomes item 0.
    for (int& item : State.SnapChannelItem)
        if (item < 0 || item >= TabSheetMarker->SnapItemCount())
            item = 0;
    TabSheetMarker->Show(State);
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
    // The array's order is the image index order that AddPage's callers use, so entry i of
    // ImageList1 is picture i. Reordering it means changing those callers too.
    for (SettingsPicture picture : kByImageIndex)
        ImageList1.push_back(DrawSettingsPicture(picture));
    ImageList3 = {DrawSettingsPicture(SettingsPicture::Device), DrawSettingsPicture(SettingsPicture::DeviceOther)};
}

void TSettingsWindowForm::RefreshTabImages()
{
    for (const auto& [page, image] : TabImageIndexes) {
        // An image index outside ImageList1, such as a negative one, leaves the tab with an empty
        // icon.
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
    Window->SetLanguage(language);
    Grid->SetLanguage(language);
    TabSheetFile->SetLanguage(language);
    TabSheetLupan->SetLanguage(language);
    TabSheetInfoView->SetLanguage(language);
    TabSheetMarker->SetLanguage(language);
}

void TSettingsWindowForm::SetLanguageTexts()
{
    // The range list's numbers carry the language's decimal point.
    Device->Show(State);
    for (const ControlText& text : OwnLanguageTexts())
        ApplyControlText(text, Language);
}
