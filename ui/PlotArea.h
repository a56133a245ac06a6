#pragma once
#include "quorvi/WinTypes.h"

#include <QWidget>

class QPainter;
class TMainWindowForm;

// The plot area: its paint is the main window's OnPaint, which draws with the painter
// that is active during the paint event; its mouse events are the main window's mouse
// handlers, in the plot's own coordinates.
class TPlotArea : public QWidget {
    Q_OBJECT
public:
    explicit TPlotArea(TMainWindowForm* form);

    // The painter of the paint event in progress, null outside one.
    QPainter* ActivePainter() const { return painter_; }
    // The rectangle the display paints into and measures the mouse in.
    RECT PlotRect() const { return {0, 0, width(), height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TMainWindowForm* form_;
    QPainter* painter_ = nullptr;
};

// The plot area of the main window, null before it is built.
TPlotArea* PlotAreaOf(const TMainWindowForm& form);
