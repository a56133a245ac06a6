#pragma once
// The items a list control shows, in order, for comparing with what a test expects.
#include "ui/controls/RadioGroup.h"
#include "ui/controls/ShowRecord.h"

#include <QStringList>

inline QStringList Items(const TRadioGroup* group)
{
    QStringList items;
    for (int i = 0; i < group->ItemCount(); ++i)
        items << group->Item(i);
    return items;
}
