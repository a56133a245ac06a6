#pragma once
// Small builders of the settings pages: a page is a column of group boxes and rows.
#include "engine/ConfigRanges.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/UpDown.h"
#include "ui/settings/SettingsIcons.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace settings_layout {

// A page whose controls stack from the top.
inline void StackFromTop(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
}

inline QWidget* NewPage()
{
    auto* page = new QWidget;
    StackFromTop(page);
    return page;
}

// A control named as the member that holds it, so that tests find it as a person sees it.
template <class Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Adds a widget to a page, row or group in order, before a closing stretch.
template <class Control> Control* Place(QWidget* parent, Control* control)
{
    auto* layout = static_cast<QBoxLayout*>(parent->layout());
    const bool stretched = layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem();
    layout->insertWidget(stretched ? layout->count() - 1 : layout->count(), control);
    return control;
}

inline QGroupBox* Group(QWidget* parent, const QString& caption, bool horizontal = false)
{
    auto* group = new QGroupBox(caption);
    if (horizontal)
        new QHBoxLayout(group);
    else
        new QVBoxLayout(group);
    return Place(parent, group);
}

// A plain row of controls inside a page or group.
inline QWidget* Row(QWidget* parent)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    return Place(parent, row);
}

inline TRadioGroup* RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int index)
{
    auto* group = Place(parent, new TRadioGroup(caption));
    group->SetItems(items);
    group->SetItemIndex(index);
    return group;
}

inline TComboBox* Combo(QWidget* parent, const QStringList& items, bool editable = false)
{
    auto* combo = Place(parent, new TComboBox(nullptr, editable));
    combo->SetItems(items);
    return combo;
}

inline QLabel* Label(QWidget* parent, const QString& text)
{
    return Place(parent, new QLabel(text));
}

inline TUpDown* UpDown(QWidget* parent, int min, int max, int step)
{
    auto* upDown = Place(parent, new TUpDown);
    upDown->SetRange(min, max);
    upDown->setSingleStep(step);
    return upDown;
}

// An up-down over a configuration key's range and step.
inline TUpDown* UpDown(QWidget* parent, const ConfigRange& range)
{
    return UpDown(parent, range.Min(), range.Max(), range.step);
}

// A small button that opens a pop-up slider for the value beside it: its picture, no words.
inline TBitBtn* SliderButton(QWidget* parent)
{
    auto* button = Place(parent, new TBitBtn(QString()));
    button->setMaximumWidth(16);
    button->setIcon(DrawSettingsPicture(SettingsPicture::Slider));
    return button;
}

}  // namespace settings_layout
