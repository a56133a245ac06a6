#include "ui/PlotArea.h"

#include "ui/MainWindowForm.h"

#include <QPainter>

TPlotArea::TPlotArea(TMainWindowForm* form) : QWidget(form), form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
}

void TPlotArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter_ = &painter;
    form_->OnPaint();
    painter_ = nullptr;
}
