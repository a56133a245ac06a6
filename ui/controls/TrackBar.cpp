/*
 * A horizontal slider with ticks below; every value change runs OnChange.
 */
#include "ui/controls/TrackBar.h"

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, [this] { FireEvent(OnChange, this); });
}
