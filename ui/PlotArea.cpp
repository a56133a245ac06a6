#include "ui/PlotArea.h"

#include "engine/state/MainWindowState.h"

#include <QMouseEvent>
#include <QPainter>

TPlotArea::TPlotArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
    // The display follows the cursor also while no button is held.
    setMouseTracking(true);
}

void TPlotArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter_ = &painter;
    if (OnPaint)
        OnPaint();
    painter_ = nullptr;
}

void TPlotArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(event->buttons(), at.x(), at.y());
}

void TPlotArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(event->button(), at.x(), at.y());
}

void TPlotArea::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(event->button(), at.x(), at.y());
}

// The second press of a double click arrives here instead of as a press: it is a press
// first, then the double click.
void TPlotArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    if (OnDoubleClick)
        OnDoubleClick();
}

ILUPANEL* DisplayInUse(const MainWindowState& state)
{
    if (state.DisplayAA && (state.HiQuality || !state.Display))
        return state.DisplayAA;
    return state.Display;
}

bool PointInRectOpen(const RECT& rect, int x, int y)
{
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

TPlotArea* PlotAreaOf(const QWidget& window)
{
    return window.findChild<TPlotArea*>();
}
