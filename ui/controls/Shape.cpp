/*
 * Paints a fixed 16-pixel rounded square in the brush colour.
 */
#include "ui/controls/Shape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent)
{
    setFixedSize(16, 16);
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Red is the low byte: 0x0000FF paints pure red.
    painter.setBrush(QColor(brush_ & 0xFF, (brush_ >> 8) & 0xFF, (brush_ >> 16) & 0xFF));
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 4, 4);
}
