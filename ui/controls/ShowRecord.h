#pragma once
// Showing a record's value in its control without running the control's handler or the
// fields that follow it: the record already holds the value, and a handler run by the showing
// would take it back from the control (and do its work a second time).
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDown.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QStringList>

inline void ShowChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker quiet(button);
    button->setChecked(checked);
}

// A latching button down or up as its group latches it (a button down raises the group's others).
inline void ShowDown(TSpeedButton* button, bool down)
{
    const QSignalBlocker quiet(button);
    button->SetDown(down);
}

inline void ShowItem(TComboBox* combo, int index)
{
    const QSignalBlocker quiet(combo);
    combo->SetItemIndex(index);
}

inline QStringList Items(const TComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->ItemCount(); ++i)
        items << combo->Item(i);
    return items;
}

// The list holds the items, rebuilt only where they differ, so that a list shown again keeps
// what a person has opened or typed.
inline void ShowItems(TComboBox* combo, const QStringList& items)
{
    if (Items(combo) == items)
        return;
    const QSignalBlocker quiet(combo);
    combo->SetItems(items);
}

// The same, with the index-th item chosen.
inline void ShowItems(TComboBox* combo, const QStringList& items, int index)
{
    ShowItems(combo, items);
    ShowItem(combo, index);
}

inline void ShowIndex(TRadioGroup* group, int index)
{
    group->ShowItemIndex(index);
}

inline void ShowUpDown(TUpDown* upDown, int position)
{
    const QSignalBlocker quiet(upDown);
    upDown->SetPosition(position);
}

inline void ShowSlider(TTrackBar* bar, int position)
{
    const QSignalBlocker quiet(bar);
    bar->SetPosition(position);
}

inline void ShowSliderRange(TTrackBar* bar, int min, int max, int position)
{
    const QSignalBlocker quiet(bar);
    bar->setRange(min, max);
    bar->SetPosition(position);
}

inline void ShowText(TEdit* edit, const QString& text)
{
    const QSignalBlocker quiet(edit);
    edit->SetText(text);
}
