#include "ui/PlotArea.h"

#include "ui/MainWindowForm.h"

#include <QMouseEvent>
#include <QPainter>

TPlotArea::TPlotArea(TMainWindowForm* form) : QWidget(form), form_(form)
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
    form_->OnPaint();
    painter_ = nullptr;
}

void TPlotArea::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    form_->OnMouseMove(event->buttons(), at.x(), at.y());
}

void TPlotArea::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    form_->OnMouseDown(event->button(), at.x(), at.y());
}

void TPlotArea::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    form_->FormMouseUp(event->button(), at.x(), at.y());
}

// The second press of a double click arrives here instead of as a press: it is a press
// first, then the double click.
void TPlotArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    form_->OnDblClick();
}

TPlotArea* PlotAreaOf(const TMainWindowForm& form)
{
    return form.findChild<TPlotArea*>();
}
