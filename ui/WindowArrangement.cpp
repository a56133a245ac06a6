// The main window's layout on resizing and the three tool windows beside it: the settings
// window shown at the first resize, arranging the windows on the screen, and the pop-up
// menu the tool windows share.
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/ParamForm.h"
#include "ui/WindowPlacement.h"
#include "ui/settings/ControlTag.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace {

constexpr int kToolWindowCount = 3;
// Between windows placed side by side; before the windows have frames it also leaves room for the
// borders the window manager will give them.
constexpr int kWindowGap = 8;

void ShowNormally(QWidget* window)
{
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

// Left and top of the frame, width and height of the client; all 0 without a window.
void RecordRect(int rect[4], const QWidget* window)
{
    const QRect place = window ? QRect(window->pos(), window->size()) : QRect(0, 0, 0, 0);
    rect[0] = place.x();
    rect[1] = place.y();
    rect[2] = place.width();
    rect[3] = place.height();
}

// A group's width as its own contents ask for it.
int OwnWidth(const QWidget* group)
{
    return std::max(group->sizeHint().width(), group->minimumSizeHint().width());
}

// The width the tool bar's layout takes for a group: its own, held within what a share fixed.
int LaidOutWidth(const QWidget* group)
{
    return std::clamp(OwnWidth(group), group->minimumWidth(), group->maximumWidth());
}

// Follows the tool bar whenever it lays out anew: a caption, a list, a value shown in full or a
// board's gain button that changes a group's width changes the room without a resize.
class ToolBarRoomWatch : public QObject {
public:
    ToolBarRoomWatch(TMainWindowForm* form, QToolBar* bar) : QObject(bar), form_(form)
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            form_->ShareToolBarRoom();
        return false;
    }

private:
    TMainWindowForm* form_;
};

// The settings, parameters and markers windows that exist.
QList<QWidget*> ToolWindowsOf(const TMainWindowForm& form)
{
    QList<QWidget*> windows;
    for (QWidget* window : {static_cast<QWidget*>(form.Settings), static_cast<QWidget*>(form.ParamsWindow),
                            static_cast<QWidget*>(FormMarkersWindow)})
        if (window)
            windows.append(window);
    return windows;
}

// A tool window that the main window, grown from frameBefore to frameAfter, now covers moves off
// it; one that the main window covered before stays where the user put it. A hidden window waits
// where it will open off the windows in sight.
void KeepToolWindowsOff(const QList<QWidget*>& windows, const QRect& frameBefore, const QRect& frameAfter,
                        const QRect& area)
{
    QList<QRect> inSight{frameAfter};
    for (QWidget* window : windows) {
        // Laid out in the new language's texts first.
        if (QLayout* layout = window->layout())
            layout->activate();
        const QRect frame = PlacedFrame(window);
        if (!frame.intersects(frameBefore) && frame.intersects(frameAfter))
            window->move(OffFrames(frame, {frameAfter}, area, kWindowGap).topLeft());
        if (window->isVisible())
            inSight.append(PlacedFrame(window));
    }
    for (QWidget* window : windows) {
        if (window->isVisible())
            continue;
        window->move(OffFrames(PlacedFrame(window), inSight, area, kWindowGap).topLeft());
        inSight.append(PlacedFrame(window));
    }
}

}  // namespace

void TMainWindowForm::WMGetMinMaxInfo(TMessage& message)
{
    setMinimumSize(State.MinFormWidth, State.MinFormHeight);
    message.Result = 0;
}

void TMainWindowForm::FormResize()
{
    if (State.FirstResize && Settings) {
        ShowWithOwner(Settings);
        // After this show has asked for the main window's mapping: the window manager then
        // stacks the tool windows above it.
        QMetaObject::invokeMethod(
            this, [this] { ShowWindowsWaitingFor(this); }, Qt::QueuedConnection);
        toolBarWidthDue_ = true;
        State.FirstResize = 0;
    }
    ShareToolBarRoom();
    FitStatusPanels();
    update();
}

void TMainWindowForm::FitStatusPanels()
{
    // Panel 0 stretches over what panels 1 and 2 leave; a fixed width would not follow the
    // window and would push the other panels out of the bar.
    const int margin = StatusBar1->TextWidth("0000");
    StatusBar1->SetPanelWidth(1, StatusBar1->TextWidth(StatusBar1->PanelText(1)) + margin);
    StatusBar1->SetPanelWidth(2, StatusBar1->TextWidth(StatusBar1->PanelText(2)) + margin);
}

int TMainWindowForm::ToolBar1OwnWidth() const
{
    int width = ToolBar1->sizeHint().width();
    for (const QWidget* group : {GroupBoxFreq, GroupBoxSize})
        width -= LaidOutWidth(group) - OwnWidth(group);
    return width;
}

void TMainWindowForm::ReleaseToolBarGroups()
{
    for (QWidget* group : {GroupBoxFreq, GroupBoxSize}) {
        group->setMinimumWidth(0);
        group->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void TMainWindowForm::ShareToolBarRoom()
{
    if (ToolBar1->orientation() != Qt::Horizontal) {
        ReleaseToolBarGroups();
        return;
    }
    // The room is measured against the groups' own widths, whatever an earlier share gave them.
    const int spare = ToolBar1->width() - ToolBar1OwnWidth();
    int freqExtra = 2 * spare / 3;
    int sizeExtra = spare - freqExtra;
    // Short of room, what one group cannot give up comes off the other.
    const int freqLeast = GroupBoxFreq->minimumSizeHint().width() - OwnWidth(GroupBoxFreq);
    const int sizeLeast = GroupBoxSize->minimumSizeHint().width() - OwnWidth(GroupBoxSize);
    if (freqExtra < freqLeast) {
        sizeExtra += freqExtra - freqLeast;
        freqExtra = freqLeast;
    }
    if (sizeExtra < sizeLeast) {
        freqExtra += sizeExtra - sizeLeast;
        sizeExtra = sizeLeast;
    }
    // A group is set only when its width changes: the share then settles the tool bar's layout
    // instead of asking for another.
    const auto grow = [](QWidget* group, int extra) {
        const int width = std::max(OwnWidth(group) + extra, group->minimumSizeHint().width());
        if (group->minimumWidth() != width || group->maximumWidth() != width)
            group->setFixedWidth(width);
    };
    grow(GroupBoxFreq, freqExtra);
    grow(GroupBoxSize, sizeExtra);
}

void TMainWindowForm::WatchToolBarRoom()
{
    new ToolBarRoomWatch(this, ToolBar1);
}

void TMainWindowForm::FollowToolBarWidth()
{
    // The window's own width: the one it had before a language's tool bars widened it, unless it
    // has been resized since.
    const int own = widenedWidth_ && width() == widenedWidth_ ? ownWidth_ : width();
    const int before = width();
    const QRect frameBefore = PlacedFrame(this);
    SetWindowLimits();
    ShareToolBarRoom();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const int wanted = std::max(own, State.MinFormWidth);
    if (wanted != width())
        resize(wanted, height());
    ownWidth_ = own;
    widenedWidth_ = wanted > own ? wanted : 0;
    KeepToolWindowsOff(ToolWindowsOf(*this), frameBefore, frameBefore.adjusted(0, 0, wanted - before, 0),
                       AvailableArea(this));
}

void TMainWindowForm::PlaceWindowsNotPlacedYet()
{
    const QRect area = AvailableArea(this);
    if (!testAttribute(Qt::WA_Moved) && !testAttribute(Qt::WA_WState_Created))
        move(area.topLeft());
    // Each window goes where it first would and off the windows placed before it, by the
    // configuration or here, so that none covers another where the screen has room for them all.
    QList<QRect> placed{PlacedFrame(this)};
    for (QWidget* window : ToolWindowsOf(*this)) {
        LaidOutSize(window);
        if (window->testAttribute(Qt::WA_Moved))
            placed.append(PlacedFrame(window));
    }
    const auto place = [&](QWidget* window, QPoint wanted) {
        window->move(OffFrames(QRect(wanted, PlacedFrame(window).size()), placed, area, kWindowGap).topLeft());
        placed.append(PlacedFrame(window));
    };
    // The settings window to the right of the main window, at the screen's right edge when there is
    // no room.
    if (Settings && !Settings->testAttribute(Qt::WA_Moved)) {
        const int left = std::min(placed.front().right() + 1 + kWindowGap,
                                  area.right() + 1 - PlacedFrame(Settings).width() - kWindowGap);
        place(Settings, QPoint(std::max(area.left(), left), y()));
    }
    // The parameters and markers windows, shown later, wait at the top right corner.
    int right = area.right() + 1;
    for (QWidget* window : {static_cast<QWidget*>(ParamsWindow), static_cast<QWidget*>(FormMarkersWindow)}) {
        if (!window || window->testAttribute(Qt::WA_Moved))
            continue;
        right -= PlacedFrame(window).width() + kWindowGap;
        place(window, QPoint(std::max(area.left(), right), area.top()));
    }
}

void TMainWindowForm::ArrangeWindows()
{
    ArrangeWindowsShowing(false);
}

void TMainWindowForm::ShowAndArrangeWindows()
{
    ArrangeWindowsShowing(true);
}

void TMainWindowForm::ArrangeWindowsShowing(bool showToolWindows)
{
    // A window the window manager has not framed yet is placed before it is shown, and with
    // the main window's frame as the guess of its own.
    const QSize decoration = Decoration(this, QSize());
    const auto framed = [&](QWidget* window) { return LaidOutSize(window) + Decoration(window, decoration); };
    const bool settingsVisible = Settings && (showToolWindows || Settings->isVisible());
    const bool paramsVisible = ParamsWindow && (showToolWindows || ParamsWindow->isVisible());
    WindowArrangementInput input;
    input.area = AvailableArea(this);
    input.mainMinimum = QSize(State.MinFormWidth, State.MinFormHeight);
    input.main = frameGeometry().size();
    input.settingsVisible = settingsVisible;
    input.settings = settingsVisible ? framed(Settings) : QSize();
    input.paramsVisible = paramsVisible;
    input.params = paramsVisible ? framed(ParamsWindow) : QSize();
    const WindowArrangement arrangement = ArrangeWindowFrames(input);
    if (arrangement.arranged) {
        ShowNormally(this);
        SetFrameRect(this, arrangement.main, decoration);
        if (settingsVisible)
            Settings->move(arrangement.settings.topLeft());
        if (paramsVisible) {
            ShowNormally(ParamsWindow);
            SetFrameRect(ParamsWindow, arrangement.params, decoration);
        }
    }
    if (settingsVisible)
        ShowPlaced(Settings);
    if (paramsVisible)
        ShowPlaced(ParamsWindow);
}

void TMainWindowForm::RecordWindowPlaces()
{
    State.MainWindowMaximised = isMaximized() ? 1 : 0;
    if (!State.MainWindowMaximised)
        RecordRect(State.MainWindowRect, this);
    RecordRect(State.ParamWindowRect, ParamsWindow);
    RecordRect(State.MarkerWindowRect, FormMarkersWindow);
    if (Settings) {
        State.SetupWindowPos[0] = Settings->x();
        State.SetupWindowPos[1] = Settings->y();
    }
    State.ParamWindowShown = ParamsWindow && ParamsWindow->isVisible() ? 1 : 0;
    State.MarkersWindowShown = FormMarkersWindow && FormMarkersWindow->isVisible() ? 1 : 0;
}

void TMainWindowForm::ButtonSetupClick(QObject*)
{
    if (!Settings)
        return;
    ShowPlaced(Settings);
    Settings->raise();
    Settings->activateWindow();
}

void TMainWindowForm::ButtonArrangeClick(QObject*)
{
    ShowAndArrangeWindows();
}

void TMainWindowForm::BitBtnShowExtraClick(QObject*)
{
    if (!ParamsWindow)
        return;
    ShowPlaced(ParamsWindow);
    ParamsWindow->raise();
}

void TMainWindowForm::BuildToolWindowMenu()
{
    PopupMenu1 = new QMenu(this);
    Satyontop1 = PopupMenu1->addAction("&Stay on top");
    Satyontop1->setCheckable(true);
    Hide1 = PopupMenu1->addAction("&Hide");
    Arrange1 = PopupMenu1->addAction("&Arrange");
    connect(Satyontop1, &QAction::triggered, this, [this] { Satyontop1Click(Satyontop1); });
    connect(Hide1, &QAction::triggered, this, [this] { Hide1Click(Hide1); });
    connect(Arrange1, &QAction::triggered, this, [this] { Arrange1Click(Arrange1); });
}

void TMainWindowForm::GiveToolWindowMenu(QWidget* window, int tag)
{
    SetControlTag(window, tag);
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, this, [this, window](const QPoint& at) {
        PopupMenu1Popup(window);
        PopupMenu1->popup(window->mapToGlobal(at));
    });
}

void TMainWindowForm::PopupMenu1Popup(QWidget* target)
{
    const int tag = ControlTag(target);
    if (!target || tag < 0 || tag >= kToolWindowCount) {
        PopupTarget = nullptr;
        return;
    }
    PopupTarget = target;
    Satyontop1->setChecked(State.StayOnTop[tag] != 0);
}

void TMainWindowForm::Satyontop1Click(QObject*)
{
    auto* target = qobject_cast<QWidget*>(PopupTarget);
    if (!target)
        return;
    const int tag = ControlTag(target);
    State.StayOnTop[tag] = State.StayOnTop[tag] ? 0 : 1;
    // Changing the flag hides the window; it comes back where it was.
    const bool visible = target->isVisible();
    target->setWindowFlag(Qt::WindowStaysOnTopHint, State.StayOnTop[tag] != 0);
    if (visible)
        target->show();
    PopupTarget = nullptr;
}

void TMainWindowForm::Hide1Click(QObject*)
{
    if (auto* target = qobject_cast<QWidget*>(PopupTarget))
        target->hide();
    PopupTarget = nullptr;
}

void TMainWindowForm::Arrange1Click(QObject*)
{
    ArrangeWindows();
}
