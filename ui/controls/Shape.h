#pragma once
#include "quorvi/WinTypes.h"

#include <QWidget>

// A small rounded square filled with one colour (COLORREF 0x00BBGGRR).
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    COLORREF BrushColor() const { return brush_; }
    void SetBrushColor(COLORREF color) { brush_ = color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF brush_ = 0xC0C0C0;
};
