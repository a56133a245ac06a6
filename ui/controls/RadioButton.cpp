/*
 * Passes on only a toggle to checked; becoming unchecked runs nothing.
 */
#include "ui/controls/RadioButton.h"

TRadioButton::TRadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            FireEvent(OnClick, this);
    });
}
