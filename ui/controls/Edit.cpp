#include "ui/controls/Edit.h"

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { FireEvent(OnChange, this); });
}
