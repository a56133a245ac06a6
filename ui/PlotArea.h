#pragma once
#include "quorvi/WinTypes.h"

#include <QWidget>

#include <functional>

class ILUPANEL;
class QPainter;
struct MainWindowState;

// The plot area: its paint and its mouse events are handed to the window that owns it, the mouse
// in the plot's own coordinates. The paint's callback draws with the painter that is active
// during the paint event.
class TPlotArea : public QWidget {
    Q_OBJECT
public:
    explicit TPlotArea(QWidget* parent);

    std::function<void()> OnPaint;
    std::function<void(Qt::MouseButtons buttons, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;
    std::function<void()> OnDoubleClick;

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
    QPainter* painter_ = nullptr;
};

// The display object that paints and takes the mouse first; the other is its partner.
ILUPANEL* DisplayInUse(const MainWindowState& state);
// True strictly inside the rectangle (its edges excluded).
bool PointInRectOpen(const RECT& rect, int x, int y);

// The plot area of the window, null before it is built.
TPlotArea* PlotAreaOf(const QWidget& window);
