/*
 * Wraps a combo box so that an out-of-range index or unknown text clears the choice, and so that
 * an item can be read as its leading number.
 */
#include "ui/controls/ComboBox.h"

#include <QLineEdit>

#include <cstdlib>

TComboBox::TComboBox(QWidget* parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    connect(this, &QComboBox::activated, this, [this] { FireEvent(OnChange, this); });
}

void TComboBox::SetItemIndex(int index)
{
    // An index of 5 in a list of 3 becomes -1 and leaves nothing chosen.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void TComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
}

void TComboBox::SetText(const QString& text)
{
    if (isEditable()) {
        lineEdit()->setText(text);
        return;
    }
    // findText gives -1 for text not in the list, which clears the choice.
    SetItemIndex(findText(text));
}

int TComboBox::ItemNumber(int index) const
{
    // Example: "12 dB" gives 12, and "auto" gives 0.
    return std::atoi(Item(index).toLatin1().constData());
}
