/*
 * Wires the box's toggled signal to OnClick, with the box as sender.
 */
#include "ui/controls/CheckBox.h"

TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, [this] { FireEvent(OnClick, this); });
}
