#pragma once
#include <QWidget>

class TMainWindowForm;

// The plot area: its paint is the main window's OnPaint.
class TPlotArea : public QWidget {
    Q_OBJECT
public:
    explicit TPlotArea(TMainWindowForm* form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMainWindowForm* form_;
};
