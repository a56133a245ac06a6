// The main window's construction of its own controls, its handle and the module-level
// state of its unit.
#include "ui/MainWindowForm.h"

#include "platform/qt/messages.h"
#include "platform/qt/window_handles.h"
#include "ui/AcquisitionPagesControls.h"
#include "ui/BoardPagesControls.h"
#include "ui/ChannelControls.h"
#include "ui/InputPageControls.h"
#include "ui/ClosingAnswers.h"
#include "ui/DisplayControls.h"
#include "ui/ViewPagesControls.h"
#include "ui/ConfigurationButtons.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowTexts.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/PictureExport.h"
#include "ui/PlotArea.h"
#include "ui/PopupSliders.h"
#include "ui/ProgramIcons.h"
#include "ui/QtText.h"
#include "ui/SizeRateControls.h"
#include "ui/StatusTexts.h"
#include "ui/WindowArrangement.h"
#include "ui/toolbar/OffsetScrollBar.h"
#include "ui/toolbar/PlotToolControls.h"
#include "ui/toolbar/RunGroup.h"
#include "ui/toolbar/SizeRateGroups.h"
#include "ui/toolbar/ToolBarParts.h"
#include "ui/toolbar/TriggerBar.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QProxyStyle>

// The first main window constructed sets this pointer, and its destructor clears it only if the
// pointer still names it.
TMainWindowForm* MainWindowForm = nullptr;
std::string StartConfigPath;
HMODULE ProgramInstance = nullptr;

namespace {

// The main window's own style: its docks sit against the plot.
class WindowWithoutDockGap : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // A zero separator extent removes the gap between the docks and the central plot; every
        // other metric comes from the base style.
        if (metric == PM_DockWidgetSeparatorExtent)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QToolButton* PictureButton(QWidget* group, const char* picture)
{
    // The group must already have a layout, since its layout() is used without a check.
    auto* button = new QToolButton(group);
    button->setIcon(ProgramIcon(picture));
    button->setIconSize(QSize(24, 24));
    group->layout()->addWidget(button);
    return button;
}

}  // namespace

// Members start in declaration order: the view takes the window, the session takes the view, and
// State binds to the session's state. The body builds the tool bars, the plot, the scroll dock,
// the status bar, the settings window with its page controllers, and the tool windows, then the
// arrangement and the bindings. Each step needs the objects built before it.
TMainWindowForm::TMainWindowForm(QWidget* parent)
    : QMainWindow(parent), view_(*this), session_(view_), State(session_.State)
{
    setWindowTitle(QString::fromStdString(AppTitle));
    // A later window never replaces the one already registered.
    if (!MainWindowForm)
        MainWindowForm = this;
    handle_ = RegisterWindow(this);
    // Stored as 1 or 0 for the language switch, which needs a Cyrillic font to show Russian.
    State.CyrillicCharset = CyrillicFontAvailable() ? 1 : 0;

    BuildToolBar1();
    // The break puts ToolBar3 on its own row below ToolBar1.
    addToolBarBreak();
    BuildToolBar3();

    auto* plot = new TPlotArea(this);
    // The plot forwards its paint and mouse events to the window's handlers.
    plot->OnPaint = [this] { OnPaint(); };
    plot->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int y) { OnMouseMove(buttons, x, y); };
    plot->OnMouseDown = [this](Qt::MouseButton button, int x, int y) { OnMouseDown(button, x, y); };
    plot->OnMouseUp = [this](Qt::MouseButton button, int x, int y) { FormMouseUp(button, x, y); };
    plot->OnDoubleClick = [this] { OnDblClick(); };
    setCentralWidget(plot);
    ScrollBar2 = new OffsetScrollBar(this);
    PlaceScrollBesidePlot();
    // ToolBar3 and ScrollBar2 must exist here, since PlotToolControls takes both by reference.
    plotTools_ = std::make_unique<PlotToolControls>(session_, *ToolBar3, *ScrollBar2);

    StatusBar1 = new TStatusBar(3, this);
    setStatusBar(StatusBar1);
    status_ = std::make_unique<StatusTexts>(*StatusBar1, *this, State.Language);

    // The settings window comes before the page controllers, which hold references to its pages.
    Settings = new TSettingsWindowForm(State, this);
    configurationButtons_ = std::make_unique<ConfigurationButtons>(session_, view_, *Settings->TabSheetFile);
    acquisitionPages_ = std::make_unique<AcquisitionPagesControls>(
        session_, *Settings->TabSheetTimer, *Settings->TabSheetSync, *Settings->PageChannelSelection);
    boardPages_ = std::make_unique<BoardPagesControls>(session_, *Settings->Device);
    displayControls_ = std::make_unique<DisplayControls>(
        session_,
        DisplayPages{*Settings->Grid, *Settings->TabSheetAxis, *Settings->Device, *Settings->Window,
                     *Settings->TabSheetLupan, *Settings->TabSheetFile},
        Settings->ScreenDefaults());
    inputPage_ = std::make_unique<InputPageControls>(session_, *Settings->TabSheetInput, *Settings->PageControl1,
                                                     [this] { SizeAndRate().ShowRateBox(); });
    Settings->InterfaceTab->OnShowLampChanged = [this](bool show) {
        // The lamp check box stores its state in State, and the run group is shown again from it.
        State.ShowReady = show ? 1 : 0;
        RunButtons->Show(State);
    };
    SwitchDeviceTabImage();
    ParamsWindow = new TParamForm(this);
    viewPages_ = std::make_unique<ViewPagesControls>(session_, view_, *Settings->TabSheetInfoView,
                                                     *Settings->TabSheetMarker, *ParamsWindow);
    Settings->TabSheetMarker->OnPlaceClicked = [this](int marker, bool down) { PlaceMarkerClick(marker, down); };
    FormMarkersWindow = new TFormMarkersWindow(State.MarkersInfoText, this);
    // Built after ParamsWindow and FormMarkersWindow, because it takes every window it arranges.
    arrangement_ =
        std::make_unique<WindowArrangement>(State,
                                            ArrangedWindows{this, ToolBar1, rateGroup_, sizeGroup_, ToolBar3,
                                                            StatusBar1, Settings, ParamsWindow, FormMarkersWindow});
    BindMainWindowControls();
}

// The settings window's pages reach the main window that owns it through this.
TMainWindowForm* TSettingsWindowForm::MainForm() const
{
    // Null when the settings window has no parent or the parent is not a TMainWindowForm.
    return qobject_cast<TMainWindowForm*>(parentWidget());
}

TMainWindowForm::~TMainWindowForm()
{
    DetachPopupSliders();
    ReleaseEverything();
    // Stops the same four timer ids that Dispatch handles, then unregisters the handle.
    for (UINT_PTR timer : {TIMER_ACQUISITION, TIMER_HOTPLUG, TIMER_READY_LAMP, TIMER_BLOCK_WAIT})
        ::KillTimer(handle_, timer);
    UnregisterWindow(handle_);
    if (MainWindowForm == this)
        MainWindowForm = nullptr;
}

// The scroll bar runs down the plot's right side, from the tool bars to the status bar: a
// fixed dock without a title, which neither moves nor shows in the tool bars' menu, and
// without the resize gap a dock keeps from the plot.
void TMainWindowForm::PlaceScrollBesidePlot()
{
    auto* noGap = new WindowWithoutDockGap;
    // Parented to the window so the style is deleted with it, since setStyle does not take
    // ownership.
    noGap->setParent(this);
    setStyle(noGap);
    auto* side = new QDockWidget(this);
    side->setObjectName("ScrollBar2Side");
    // An empty widget as the title bar hides the dock's title.
    side->setTitleBarWidget(new QWidget(side));
    side->setFeatures(QDockWidget::NoDockWidgetFeatures);
    side->setWidget(ScrollBar2);
    // The fixed width equals the scroll bar's size hint, so the dock cannot be resized.
    side->setFixedWidth(ScrollBar2->sizeHint().width());
    // Hidden from the tool bars' menu, so the dock cannot be closed from there.
    side->toggleViewAction()->setVisible(false);
    addDockWidget(Qt::RightDockWidgetArea, side);
}

void TMainWindowForm::BuildToolBar1()
{
    // The title is what the tool bars' menu lists; the object name keeps the form's name.
    ToolBar1 = addToolBar("Acquisition");
    ToolBar1->setObjectName("ToolBar1");
    auto* setup = new QWidget(ToolBar1);
    setup->setObjectName("Setup");
    setup->setLayout(new QHBoxLayout);
    setup->layout()->setContentsMargins(2, 0, 2, 0);
    ButtonSetup = PictureButton(setup, "settings");
    ButtonArrange = PictureButton(setup, "arrange");
    ButtonSetup->setObjectName("ButtonSetup");
    ButtonArrange->setObjectName("ButtonArrange");
    // Both buttons go through arrangement_, which the constructor creates only after this method
    // returns.
    connect(ButtonSetup, &QToolButton::clicked, this, [this] { arrangement_->ShowSettingsWindow(); });
    connect(ButtonArrange, &QToolButton::clicked, this, [this] { arrangement_->ArrangeWindows(true); });
    ToolBar1->addWidget(setup);
    RunButtons = new RunGroup(*ToolBar1);
    RunButtons->OnRunClicked = [this] { session_.ToggleRun(); };
    // The single-step choice is stored straight into State.
    RunButtons->OnSingleStepChosen = [this](bool down) { State.SingleStep = down; };

    sizeGroup_ = new SizeGroup(*ToolBar1);
    rateGroup_ = new RateGroup(*ToolBar1);
    // Shows the initial state of both groups.
    sizeRate_ = std::make_unique<SizeRateControls>(session_, *sizeGroup_, *rateGroup_);
    sizeRate_->Show();

    GainsPopup = new TFormGains(this);
    // The gains pop-up is created first, because ChannelControls takes it by reference.
    channelControls_ = std::make_unique<ChannelControls>(session_, *ToolBar1, *GainsPopup);
}

// The channel tool's buttons stand in front of the trigger bar's; the pictures are the
// window's to take.
void TMainWindowForm::BuildToolBar3()
{
    ToolBar3 = new TriggerBar(this);
    addToolBar(ToolBar3);
    // Taken before any insertion, so both buttons land in front of the bar's existing actions, in
    // the loop's order. On an empty bar value(0) gives null, and insertWidget then appends.
    QAction* first = ToolBar3->actions().value(0);
    ToolButton8 = new QToolButton(ToolBar3);
    TBChanType = new QToolButton(ToolBar3);
    ToolButton8->setObjectName("ToolButton8");
    TBChanType->setObjectName("TBChanType");
    for (QToolButton* button : {ToolButton8, TBChanType})
        ToolBar3->insertWidget(first, button);
    // Both export handlers pass the plot, State and the view to the export functions.
    ToolBar3->OnCopyPictureClicked = [this] { CopyPictureToClipboard(PlotAreaOf(*this), State, view_); };
    ToolBar3->OnSavePictureClicked = [this] { SavePictureToFile(PlotAreaOf(*this), State, view_); };
}

void TMainWindowForm::SetRunControlsEnabled(bool enabled)
{
    // One switch for picture export, the device test and the file buttons. The differential option
    // is touched only when the board has differential inputs and otherwise stays as it is.
    ToolBar3->OfferPictureExport(enabled);
    Settings->Device->EnableTest(enabled);
    Settings->TabSheetFile->EnableFileButtons(enabled);
    if (State.HasDifferential)
        Settings->TabSheetInput->OfferDifferential(enabled);
}

bool TMainWindowForm::event(QEvent* event)
{
    // A posted window message is unpacked into a TMessage, dispatched, and its result copied back,
    // and the event counts as handled.
    if (event->type() == WindowMessageEvent::EventType()) {
        auto* windowMessage = static_cast<WindowMessageEvent*>(event);
        TMessage message{windowMessage->message, windowMessage->wParam, windowMessage->lParam, 0};
        Dispatch(message);
        windowMessage->result = message.Result;
        return true;
    }
    // The status bar shows the hint of the control under the mouse only while it is asked to.
    if (event->type() == QEvent::StatusTip && !StatusAutoHint)
        return true;
    return QMainWindow::event(event);
}

void TMainWindowForm::BindMainWindowControls()
{
    // Called at the end of the constructor, once every control these steps touch exists.
    BindChannelSelector();
    ShowToolBarPictures();
    ApplyToolBarHints();
    InstallShortCuts();
}
