/*
 * Implements placing top-level windows by their frames: showing a window is deferred, through a
 * property flag, until its owner is shown, and a first show is laid out first and then watched by
 * a FramePositionKeeper until the window manager frames it. While a window has no frame yet,
 * decoration guesses stand in for its frame's size. OffFrames, WithTitleBarOnScreens and
 * ArrangeWindowFrames compute rectangles only, which callers then apply with move, resize or
 * SetFrameRect.
 */
#include "ui/WindowPlacement.h"

#include "engine/ConfigRanges.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QRegion>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Property that marks a window waiting for its owner; ShowWithOwner sets it, and HideWindow and
// ShowWindowsWaitingFor clear it.
constexpr const char* kWaitingForOwner = "ShowWithOwner";
// Until the window manager has framed a window, a generous usual frame stands in for its own.
constexpr int kTitleBarGuess = 32;
constexpr int kBorderGuess = 8;
// Both borders across (16) and the title bar plus the bottom border down (40).
constexpr QSize kDecorationGuess(2 * kBorderGuess, kTitleBarGuess + kBorderGuess);

// Below the lower bound the lower one, else above the upper one the upper one.
int Bound(int value, int lower, int upper)
{
    // The lower bound is checked first, so when lower exceeds upper, values below lower give lower
    // and all others give upper: Bound(5, 10, 3) is 10 and Bound(12, 10, 3) is 3.
    if (value < lower)
        return lower;
    return value > upper ? upper : value;
}

// Watches a window until the window manager has framed it, and puts its frame back where it was
// placed when a resize in between (a layout settling after the first show, e.g. with longer
// texts of another language) made the window take that place for its inside.
class FramePositionKeeper : public QObject {
public:
    // Parented to the window, so it is deleted with a window that is never framed.
    FramePositionKeeper(QWidget* window, QPoint frameAt) : QObject(window), frameAt_(frameAt)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        // A framed window's frame size differs from its client size; until then each Move or Paint
        // is let through unchanged, since the filter always returns false.
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Paint;
        if (placed && window->frameGeometry().size() != window->size()) {
            window->removeEventFilter(this);
            deleteLater();
            // Moves only when the frame ended up elsewhere, so a correctly framed window gets no
            // extra move.
            if (window->frameGeometry().topLeft() != frameAt_)
                window->move(frameAt_);
        }
        return false;
    }

private:
    QPoint frameAt_;
};

}  // namespace

QSize LaidOutSize(QWidget* window)
{
    // A hidden window's pending layout requests are processed and its layout activated, so its
    // size is the laid-out one; a visible window's size is returned as it is.
    if (!window->isVisible()) {
        window->ensurePolished();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (QLayout* layout = window->layout())
            layout->activate();
    }
    return window->size();
}

void ShowPlaced(QWidget* window)
{
    // Only a window with no native window yet that was explicitly moved needs this; one already
    // created or never moved is simply shown.
    if (!window->testAttribute(Qt::WA_WState_Created) && window->testAttribute(Qt::WA_Moved)) {
        const QPoint at = window->pos();
        LaidOutSize(window);
        window->move(at);
        new FramePositionKeeper(window, at);
    }
    window->show();
}

void ShowWithOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    // A window with no owner, or whose owner is shown, is shown at once.
    if (owner && !owner->isVisible()) {
        window->setProperty(kWaitingForOwner, true);
        return;
    }
    ShowPlaced(window);
}

void HideWindow(QWidget* window)
{
    window->setProperty(kWaitingForOwner, QVariant());
    window->hide();
}

void ShowWindowsWaitingFor(QWidget* owner)
{
    // Only direct children are checked, and the flag is cleared before showing, so a second call
    // shows nothing again.
    for (QWidget* window : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!window->property(kWaitingForOwner).toBool())
            continue;
        window->setProperty(kWaitingForOwner, QVariant());
        ShowPlaced(window);
    }
}

QSize Decoration(const QWidget* window, QSize decorationGuess)
{
    // An unframed window's frame equals its inside, so the difference is empty and the guess is
    // used.
    const QSize decoration = window->frameGeometry().size() - window->size();
    return decoration.isEmpty() ? decorationGuess : decoration;
}

void SetFrameRect(QWidget* window, const QRect& frame, QSize decorationGuess)
{
    const QSize decoration = Decoration(window, decorationGuess);
    window->move(frame.topLeft());
    // For example, a frame of 800x600 with a 16x40 decoration gives a client of 784x560.
    window->resize(frame.size() - decoration);
}

QRect AvailableArea(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a 1024x768 area at the origin is assumed.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect PlacedFrame(const QWidget* window)
{
    // The guess holds only a title bar, no borders.
    return QRect(window->pos(), window->size() + Decoration(window, QSize(0, kTitleBarGuess)));
}

QRect OffFrames(const QRect& wanted, const QList<QRect>& taken, const QRect& area, int gap)
{
    // Each step leaves at least one frame behind for good (the place only moves right or down),
    // so there are at most as many steps as frames.
    QRect place = wanted;
    // Example with gap 10: wanted (0,0,100,100) meets taken (0,0,200,50), whose right is 199, so
    // the place moves to x 210; on the next step nothing intersects and that place is returned.
    for (qsizetype step = 0; step <= taken.size(); ++step) {
        QRect met;
        for (const QRect& frame : taken)
            if (frame.intersects(place))
                met |= frame;
        // met stays null only when no frame intersects the place.
        if (met.isNull())
            return place;
        if (met.right() + gap + place.width() <= area.right())
            place.moveLeft(met.right() + 1 + gap);
        else if (met.bottom() + gap + place.height() <= area.bottom())
            place.moveTop(met.bottom() + 1 + gap);
        else
            return wanted;
    }
    return wanted;
}

QRect PrimaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect WithinPlaceRange(const QRect& rect)
{
    // Positions go into key_range::WindowPlace, and sizes are at least 1.
    const ConfigRange& range = key_range::WindowPlace;
    return QRect(Bound(rect.x(), range.Min(), range.Max()), Bound(rect.y(), range.Min(), range.Max()),
                 Bound(rect.width(), 1, range.Max()), Bound(rect.height(), 1, range.Max()));
}

QRect WithTitleBarOnScreens(const QRect& given, int titleHeight, int minimumWidth, const QList<QRect>& screens)
{
    const QRect rect = WithinPlaceRange(given);
    QRegion area;
    for (const QRect& screen : screens)
        area += screen;
    const QRect titleBar(rect.left(), rect.top(), rect.width(), titleHeight);
    // The title bar must lie entirely within the union of the screens; then only the range clamp
    // applies.
    if (screens.isEmpty() || QRegion(titleBar).subtracted(area).isEmpty())
        return rect;
    QRect screen = screens.front();
    long long overlap = 0;
    // The screen with the largest overlap area wins; the product is taken in long long to avoid
    // int overflow, and with no overlap the first screen stays.
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(rect);
        const long long size = static_cast<long long>(common.width()) * common.height();
        if (size > overlap) {
            overlap = size;
            screen = candidate;
        }
    }
    QRect placed = rect;
    // For a 1920-wide screen, a rect 2500 wide with minimumWidth 800 becomes 1920 wide.
    placed.setWidth(std::max(std::min(rect.width(), screen.width()), minimumWidth));
    // The upper bound is never left of the screen, so a rect wider than the screen starts at its
    // left edge; on a screen spanning 0 to 1919, a rect 1000 wide at 1500 moves to 920.
    placed.moveLeft(Bound(rect.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - placed.width())));
    placed.moveTop(Bound(rect.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - placed.height())));
    return placed;
}

QRect WithTitleBarOnScreen(const QWidget* window, const QRect& rect)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    const bool framed = frame != inside;
    // Title height is the gap between the inside's top and the frame's top.
    const int titleHeight = framed ? inside.top() - frame.top() : kTitleBarGuess;
    const QSize decoration = framed ? frame.size() - inside.size() : kDecorationGuess;
    QList<QRect> screens;
    // The primary screen is listed first so that WithTitleBarOnScreens falls back to it.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    const QRect bounded = WithinPlaceRange(rect);
    // Client size and minimum width are turned into frame sizes for the check and turned back at
    // the end.
    const QRect placed = WithTitleBarOnScreens(QRect(bounded.topLeft(), bounded.size() + decoration), titleHeight,
                                               window->minimumWidth() + decoration.width(), screens);
    return QRect(placed.topLeft(), placed.size() - decoration);
}

ArrangedFrames ArrangeWindowFrames(const WindowArrangementInput& input)
{
    ArrangedFrames result;
    const QRect& area = input.area;
    const int w = area.width();
    const int h = area.height();
    // When the area is smaller than the main minimum, the result stays unarranged with empty
    // rects.
    if (w < input.mainMinimum.width() || h < input.mainMinimum.height())
        return result;
    result.arranged = true;
    int mainHeight = h;
    if (input.settingsVisible) {
        // The settings window keeps its size, and the main window's height shrinks by it.
        result.settings = QRect(QPoint(area.left(), area.top() + h - input.settings.height()), input.settings);
        mainHeight = h - input.settings.height();
    }
    int mainWidth = input.main.width();
    if (input.paramsVisible) {
        int paramsWidth = input.params.width();
        // Example: w 1000, main 950, params 300. w minus main is 50, below 120, so main becomes
        // max(880, minimum width) and params 120; with a minimum width of 950, params starts at
        // min(950, 880) = 880 and overlaps.
        if (w < paramsWidth + mainWidth) {
            if (w - mainWidth < kArrangedParamsMinWidth)
                mainWidth = std::max(w - kArrangedParamsMinWidth, input.mainMinimum.width());
            paramsWidth = std::max(w - mainWidth, kArrangedParamsMinWidth);
        } else {
            // With enough room, params keeps its width and main widens to fill the rest.
            mainWidth = w - paramsWidth;
        }
        // On a screen too narrow for both the parameters window overlaps the main window
        // rather than leaving the screen.
        const int left = std::min(area.left() + mainWidth, area.left() + w - paramsWidth);
        result.params = QRect(left, area.top(), paramsWidth, mainHeight);
    } else {
        // Without the parameters window, main takes the whole width.
        mainWidth = w;
    }
    result.main = QRect(area.left(), area.top(), mainWidth, mainHeight);
    return result;
}
