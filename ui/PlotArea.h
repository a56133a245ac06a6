#pragma once
#include <QWidget>

class QPainter;
class TMainWindowForm;

// The plot area: its paint is the main window's OnPaint, which draws with the painter
// that is active during the paint event.
class TPlotArea : public QWidget {
    Q_OBJECT
public:
    explicit TPlotArea(TMainWindowForm* form);

    // The painter of the paint event in progress, null outside one.
    QPainter* ActivePainter() const { return painter_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMainWindowForm* form_;
    QPainter* painter_ = nullptr;
};
