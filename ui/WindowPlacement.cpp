#include "ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QVariant>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr const char* kWaitingForOwner = "ShowWithOwner";

// Below the lower bound the lower one, else above the upper one the upper one.
int Bound(int value, int lower, int upper)
{
    if (value < lower)
        return lower;
    return value > upper ? upper : value;
}

// Watches a window until the window manager has framed it, and puts its frame back where it was
// placed when a resize in between (a layout settling after the first show, e.g. with longer
// texts of another language) made the window take that place for its inside.
class FramePositionKeeper : public QObject {
public:
    FramePositionKeeper(QWidget* window, QPoint frameAt) : QObject(window), frameAt_(frameAt)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Paint;
        if (placed && window->frameGeometry().size() != window->size()) {
            window->removeEventFilter(this);
            deleteLater();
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
    for (QWidget* window : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!window->property(kWaitingForOwner).toBool())
            continue;
        window->setProperty(kWaitingForOwner, QVariant());
        ShowPlaced(window);
    }
}

QSize Decoration(const QWidget* window, QSize decorationGuess)
{
    const QSize decoration = window->frameGeometry().size() - window->size();
    return decoration.isEmpty() ? decorationGuess : decoration;
}

void SetFrameRect(QWidget* window, const QRect& frame, QSize decorationGuess)
{
    const QSize decoration = Decoration(window, decorationGuess);
    window->move(frame.topLeft());
    window->resize(frame.size() - decoration);
}

QRect AvailableArea(const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect PrimaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect KeptOnScreens(const QRect& rect, const QList<QRect>& screens, const QRect& primary, int margin,
                    int verticalMargin)
{
    for (const QRect& screen : screens) {
        const QRect common = screen.intersected(rect);
        if (common.width() >= margin && common.height() >= verticalMargin)
            return rect;
    }
    QRect placed = rect;
    placed.moveLeft(primary.left() + Bound(rect.left() - primary.left(), margin - rect.width(),
                                           primary.width() - margin));
    placed.moveTop(primary.top() + Bound(rect.top() - primary.top(), verticalMargin - rect.height(),
                                         primary.height() - verticalMargin));
    return placed;
}

QRect KeptOnScreen(const QRect& rect, int margin, int verticalMargin)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    return KeptOnScreens(rect, screens, PrimaryScreenGeometry(), margin, verticalMargin);
}

WindowArrangement ArrangeWindowFrames(const WindowArrangementInput& input)
{
    WindowArrangement result;
    const QRect& area = input.area;
    const int w = area.width();
    const int h = area.height();
    if (w < input.mainMinimum.width() || h < input.mainMinimum.height())
        return result;
    result.arranged = true;
    int mainHeight = h;
    if (input.settingsVisible) {
        result.settings = QRect(QPoint(area.left(), area.top() + h - input.settings.height()), input.settings);
        mainHeight = h - input.settings.height();
    }
    int mainWidth = input.main.width();
    if (input.paramsVisible) {
        int paramsWidth = input.params.width();
        if (w < paramsWidth + mainWidth) {
            if (w - mainWidth < kArrangedParamsMinWidth)
                mainWidth = std::max(w - kArrangedParamsMinWidth, input.mainMinimum.width());
            paramsWidth = std::max(w - mainWidth, kArrangedParamsMinWidth);
        } else {
            mainWidth = w - paramsWidth;
        }
        // On a screen too narrow for both the parameters window overlaps the main window
        // rather than leaving the screen.
        const int left = std::min(area.left() + mainWidth, area.left() + w - paramsWidth);
        result.params = QRect(left, area.top(), paramsWidth, mainHeight);
    } else {
        mainWidth = w;
    }
    result.main = QRect(area.left(), area.top(), mainWidth, mainHeight);
    return result;
}
