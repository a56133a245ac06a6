#pragma once
// A list's items shown from the records: rebuilt only where they differ, so that a list shown
// again keeps what a person has opened or typed, and telling no handler.
#include "ui/controls/ComboBox.h"

#include <QSignalBlocker>
#include <QStringList>

inline QStringList Items(const TComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->ItemCount(); ++i)
        items << combo->Item(i);
    return items;
}

inline void ShowItems(TComboBox* combo, const QStringList& items)
{
    if (Items(combo) == items)
        return;
    const QSignalBlocker quiet(combo);
    combo->SetItems(items);
}
