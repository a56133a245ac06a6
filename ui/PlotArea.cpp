#include "ui/PlotArea.h"

#include "ui/MainWindowForm.h"

TPlotArea::TPlotArea(TMainWindowForm* form) : QWidget(form), form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
}

void TPlotArea::paintEvent(QPaintEvent*)
{
    form_->OnPaint();
}
