#pragma once
// The items a list control shows, in order, for comparing with what a test expects.
#include "ui/controls/ComboBox.h"
#include "ui/controls/RadioGroup.h"

#include <QStringList>

inline QStringList Items(const TComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->ItemCount(); ++i)
        items << combo->Item(i);
    return items;
}

inline QStringList Items(const TRadioGroup* group)
{
    QStringList items;
    for (int i = 0; i < group->ItemCount(); ++i)
        items << group->Item(i);
    return items;
}
