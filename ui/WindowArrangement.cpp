// The main window's layout on resizing and the three tool windows beside it: the settings
// window shown at the first resize, arranging the windows on the screen, and the pop-up
// menu the tool windows share.
#include "ui/WindowArrangement.h"

#include "engine/state/WindowSettings.h"
#include "ui/WindowPlacement.h"
#include "ui/settings/ControlTag.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <optional>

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

// Below the lower bound the lower one, else above the upper one the upper one.
int Bound(int value, int lower, int upper)
{
    if (value < lower)
        return lower;
    return value > upper ? upper : value;
}

void PlaceToolWindow(QWidget* window, const std::optional<std::array<int, 4>>& rect)
{
    if (!rect)
        return;
    const auto& r = *rect;
    const QSize screen = PrimaryScreenGeometry().size();
    const QSize minimum = window->minimumSize();
    const QRect saved(r[0], r[1], Bound(r[2], std::max(40, minimum.width()), 2 * screen.width()),
                      Bound(r[3], std::max(20, minimum.height()), 2 * screen.height()));
    const QRect placed = WithTitleBarOnScreen(window, saved);
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    window->move(placed.topLeft());
    window->resize(placed.size());
}

}  // namespace

WindowArrangement::WindowArrangement(WindowSettings& records, const ArrangedWindows& windows)
    : records_(records), windows_(windows), settings_(windows.settings), params_(windows.params),
      markers_(windows.markers)
{
    menu_ = new QMenu(windows_.main);
    menu_->setObjectName("PopupMenu1");
    stayOnTop_ = menu_->addAction("&Stay on top");
    stayOnTop_->setObjectName("Satyontop1");
    stayOnTop_->setCheckable(true);
    hide_ = menu_->addAction("&Hide");
    hide_->setObjectName("Hide1");
    arrange_ = menu_->addAction("&Arrange");
    arrange_->setObjectName("Arrange1");
    connect(stayOnTop_, &QAction::triggered, this, [this] { StayOnTopClick(); });
    connect(hide_, &QAction::triggered, this, [this] { HideClick(); });
    connect(arrange_, &QAction::triggered, this, [this] { ArrangeWindows(false); });
    windows_.acquisitionBar->installEventFilter(this);
}

bool WindowArrangement::eventFilter(QObject*, QEvent* event)
{
    // A caption, a list, a value shown in full or a board's gain button that changes a group's
    // width changes the room without a resize.
    if (event->type() == QEvent::LayoutRequest)
        ShareToolBarRoom();
    return false;
}

std::vector<ControlText> WindowArrangement::LanguageTexts() const
{
    return {
        {stayOnTop_, {"&Stay on top", "&Поверх всех окон"}},
        {hide_, {"&Hide", "&Скрыть"}},
        {arrange_, {"&Arrange", "&Расставить"}},
    };
}

void WindowArrangement::Resized()
{
    if (records_.FirstResize && settings_) {
        ShowWithOwner(settings_);
        // After this show has asked for the main window's mapping: the window manager then
        // stacks the tool windows above it.
        QMetaObject::invokeMethod(
            windows_.main, [main = windows_.main] { ShowWindowsWaitingFor(main); }, Qt::QueuedConnection);
        toolBarWidthDue_ = true;
        records_.FirstResize = 0;
    }
    ShareToolBarRoom();
}

void WindowArrangement::Moved()
{
    // The tool bars' captions are final only after the start-up, and the window may grow to hold
    // them only once framed: under X11 a window resized before would lose its frame's position.
    const QMainWindow& main = *windows_.main;
    if (toolBarWidthDue_ && main.frameGeometry().size() != main.size()) {
        toolBarWidthDue_ = false;
        FollowToolBarWidth();
    }
}

void WindowArrangement::SetWindowLimits()
{
    QMainWindow& main = *windows_.main;
    const int frame = 2 * main.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    records_.MinFormWidth = frame + std::max(AcquisitionBarOwnWidth(), windows_.viewBar->sizeHint().width());
    records_.MinFormHeight = windows_.acquisitionBar->sizeHint().height() + windows_.viewBar->sizeHint().height()
        + windows_.statusBar->sizeHint().height() + 200;
    main.setMinimumSize(records_.MinFormWidth, records_.MinFormHeight);
}

int WindowArrangement::AcquisitionBarOwnWidth() const
{
    int width = windows_.acquisitionBar->sizeHint().width();
    for (const QWidget* group : {windows_.rateGroup, windows_.sizeGroup})
        width -= LaidOutWidth(group) - OwnWidth(group);
    return width;
}

void WindowArrangement::ReleaseToolBarGroups()
{
    for (QWidget* group : {windows_.rateGroup, windows_.sizeGroup}) {
        group->setMinimumWidth(0);
        group->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void WindowArrangement::ShareToolBarRoom()
{
    if (windows_.acquisitionBar->orientation() != Qt::Horizontal) {
        ReleaseToolBarGroups();
        return;
    }
    QWidget* rate = windows_.rateGroup;
    QWidget* size = windows_.sizeGroup;
    // The room is measured against the groups' own widths, whatever an earlier share gave them.
    const int spare = windows_.acquisitionBar->width() - AcquisitionBarOwnWidth();
    int rateExtra = 2 * spare / 3;
    int sizeExtra = spare - rateExtra;
    // Short of room, what one group cannot give up comes off the other.
    const int rateLeast = rate->minimumSizeHint().width() - OwnWidth(rate);
    const int sizeLeast = size->minimumSizeHint().width() - OwnWidth(size);
    if (rateExtra < rateLeast) {
        sizeExtra += rateExtra - rateLeast;
        rateExtra = rateLeast;
    }
    if (sizeExtra < sizeLeast) {
        rateExtra += sizeExtra - sizeLeast;
        sizeExtra = sizeLeast;
    }
    // A group is set only when its width changes: the share then settles the tool bar's layout
    // instead of asking for another.
    const auto grow = [](QWidget* group, int extra) {
        const int width = std::max(OwnWidth(group) + extra, group->minimumSizeHint().width());
        if (group->minimumWidth() != width || group->maximumWidth() != width)
            group->setFixedWidth(width);
    };
    grow(rate, rateExtra);
    grow(size, sizeExtra);
}

void WindowArrangement::FollowToolBarWidth()
{
    QMainWindow& main = *windows_.main;
    // The window's own width: the one it had before a language's tool bars widened it, unless it
    // has been resized since.
    const int own = widenedWidth_ && main.width() == widenedWidth_ ? ownWidth_ : main.width();
    const int before = main.width();
    const QRect frameBefore = PlacedFrame(&main);
    SetWindowLimits();
    ShareToolBarRoom();
    if (main.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const int wanted = std::max(own, records_.MinFormWidth);
    if (wanted != main.width())
        main.resize(wanted, main.height());
    ownWidth_ = own;
    widenedWidth_ = wanted > own ? wanted : 0;
    KeepToolWindowsOff(ToolWindows(), frameBefore, frameBefore.adjusted(0, 0, wanted - before, 0),
                       AvailableArea(&main));
}

QList<QWidget*> WindowArrangement::ToolWindows() const
{
    QList<QWidget*> windows;
    for (QWidget* window : {settings_.data(), params_.data(), markers_.data()})
        if (window)
            windows.append(window);
    return windows;
}

// Positions are those of the windows' frames. Every window comes back at least at its
// minimum size and with its whole title bar on a screen.
void WindowArrangement::PlaceRequestedWindows()
{
    QMainWindow* main = windows_.main;
    const ConfigRequest& asked = records_.Requested;
    const QSize screen = PrimaryScreenGeometry().size();
    if (asked.MainWindowRect) {
        const auto& r = *asked.MainWindowRect;
        const QRect saved(r[0], r[1], Bound(r[2], records_.MinFormWidth, 2 * screen.width()),
                          Bound(r[3], records_.MinFormHeight, 2 * screen.height()));
        const QRect placed = WithTitleBarOnScreen(main, saved);
        if (main->isMaximized())
            main->showNormal();
        main->move(placed.topLeft());
        main->resize(placed.size());
    }
    if (asked.MainWindowMaximised)
        main->setWindowState(*asked.MainWindowMaximised ? (main->windowState() | Qt::WindowMaximized)
                                                        : (main->windowState() & ~Qt::WindowMaximized));
    if (asked.SetupWindowPos && settings_) {
        const QPoint at((*asked.SetupWindowPos)[0], (*asked.SetupWindowPos)[1]);
        settings_->move(WithTitleBarOnScreen(settings_, QRect(at, LaidOutSize(settings_))).topLeft());
    }
    if (params_) {
        PlaceToolWindow(params_, asked.ParamWindowRect);
        if (asked.ParamWindowShown)
            *asked.ParamWindowShown ? ShowWithOwner(params_) : HideWindow(params_);
    }
    if (markers_) {
        PlaceToolWindow(markers_, asked.MarkerWindowRect);
        if (asked.MarkersWindowShown)
            *asked.MarkersWindowShown ? ShowWithOwner(markers_) : HideWindow(markers_);
    }
}

void WindowArrangement::PlaceWindowsNotPlacedYet()
{
    QMainWindow& main = *windows_.main;
    const QRect area = AvailableArea(&main);
    if (!main.testAttribute(Qt::WA_Moved) && !main.testAttribute(Qt::WA_WState_Created))
        main.move(area.topLeft());
    // Each window goes where it first would and off the windows placed before it, by the
    // configuration or here, so that none covers another where the screen has room for them all.
    QList<QRect> placed{PlacedFrame(&main)};
    for (QWidget* window : ToolWindows()) {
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
    if (settings_ && !settings_->testAttribute(Qt::WA_Moved)) {
        const int left = std::min(placed.front().right() + 1 + kWindowGap,
                                  area.right() + 1 - PlacedFrame(settings_).width() - kWindowGap);
        place(settings_, QPoint(std::max(area.left(), left), main.y()));
    }
    // The parameters and markers windows, shown later, wait at the top right corner.
    int right = area.right() + 1;
    for (QWidget* window : {params_.data(), markers_.data()}) {
        if (!window || window->testAttribute(Qt::WA_Moved))
            continue;
        right -= PlacedFrame(window).width() + kWindowGap;
        place(window, QPoint(std::max(area.left(), right), area.top()));
    }
}

void WindowArrangement::ArrangeWindows(bool showToolWindows)
{
    QMainWindow& main = *windows_.main;
    QWidget* settings = settings_;
    QWidget* params = params_;
    // A window the window manager has not framed yet is placed before it is shown, and with
    // the main window's frame as the guess of its own.
    const QSize decoration = Decoration(&main, QSize());
    const auto framed = [&](QWidget* window) { return LaidOutSize(window) + Decoration(window, decoration); };
    const bool settingsVisible = settings && (showToolWindows || settings->isVisible());
    const bool paramsVisible = params && (showToolWindows || params->isVisible());
    WindowArrangementInput input;
    input.area = AvailableArea(&main);
    input.mainMinimum = QSize(records_.MinFormWidth, records_.MinFormHeight);
    input.main = main.frameGeometry().size();
    input.settingsVisible = settingsVisible;
    input.settings = settingsVisible ? framed(settings) : QSize();
    input.paramsVisible = paramsVisible;
    input.params = paramsVisible ? framed(params) : QSize();
    const ArrangedFrames arrangement = ArrangeWindowFrames(input);
    if (arrangement.arranged) {
        ShowNormally(&main);
        SetFrameRect(&main, arrangement.main, decoration);
        if (settingsVisible)
            settings->move(arrangement.settings.topLeft());
        if (paramsVisible) {
            ShowNormally(params);
            SetFrameRect(params, arrangement.params, decoration);
        }
    }
    if (settingsVisible)
        ShowPlaced(settings);
    if (paramsVisible)
        ShowPlaced(params);
}

void WindowArrangement::RecordWindowPlaces()
{
    const QMainWindow& main = *windows_.main;
    records_.MainWindowMaximised = main.isMaximized() ? 1 : 0;
    if (!records_.MainWindowMaximised)
        RecordRect(records_.MainWindowRect, &main);
    RecordRect(records_.ParamWindowRect, params_);
    RecordRect(records_.MarkerWindowRect, markers_);
    if (settings_) {
        records_.SetupWindowPos[0] = settings_->x();
        records_.SetupWindowPos[1] = settings_->y();
    }
    records_.ParamWindowShown = params_ && params_->isVisible() ? 1 : 0;
    records_.MarkersWindowShown = markers_ && markers_->isVisible() ? 1 : 0;
}

void WindowArrangement::ShowSettingsWindow()
{
    if (!settings_)
        return;
    ShowPlaced(settings_);
    settings_->raise();
    settings_->activateWindow();
}

void WindowArrangement::ShowParametersWindow()
{
    if (!params_)
        return;
    ShowPlaced(params_);
    params_->raise();
}

void WindowArrangement::GiveToolWindowMenus()
{
    GiveToolWindowMenu(settings_, 0);
    GiveToolWindowMenu(markers_, 1);
    GiveToolWindowMenu(params_, 2);
}

void WindowArrangement::GiveToolWindowMenu(QWidget* window, int tag)
{
    if (!window)
        return;
    SetControlTag(window, tag);
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, this, [this, window](const QPoint& at) {
        PopupMenuFor(window);
        menu_->popup(window->mapToGlobal(at));
    });
}

void WindowArrangement::PopupMenuFor(QWidget* target)
{
    const int tag = target ? ControlTag(target) : -1;
    if (tag < 0 || tag >= kToolWindowCount) {
        menuTarget_ = nullptr;
        return;
    }
    menuTarget_ = target;
    stayOnTop_->setChecked(records_.StayOnTop[tag] != 0);
}

void WindowArrangement::StayOnTopClick()
{
    QWidget* target = menuTarget_;
    menuTarget_ = nullptr;
    if (!target)
        return;
    const int tag = ControlTag(target);
    records_.StayOnTop[tag] = records_.StayOnTop[tag] ? 0 : 1;
    // Changing the flag hides the window; it comes back where it was.
    const bool visible = target->isVisible();
    target->setWindowFlag(Qt::WindowStaysOnTopHint, records_.StayOnTop[tag] != 0);
    if (visible)
        target->show();
}

void WindowArrangement::HideClick()
{
    if (menuTarget_)
        menuTarget_->hide();
    menuTarget_ = nullptr;
}
