/*
 * A spin box whose every value change runs OnChange with itself as sender.
 */
#include "ui/controls/UpDown.h"

TUpDown::TUpDown(QWidget* parent) : QSpinBox(parent)
{
    connect(this, &QSpinBox::valueChanged, this, [this] { FireEvent(OnChange, this); });
}
