#pragma once
// A record field that follows a control: it takes the control's value now and after every
// change, whoever makes it (the user, a handler, the configuration's loading, a driver
// change), so that the field always says what the control shows. For controls whose own
// event fires on the user's changes only, or whose handler the main window installs late.
#include "ui/controls/ComboBox.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/TrackBar.h"

#include <QAbstractButton>

#include <cstdint>

inline void FollowIndex(TRadioGroup* group, int& field)
{
    field = group->ItemIndex();
    QObject::connect(group, &TRadioGroup::ItemIndexChanged, group, [&field](int index) { field = index; });
}

inline void FollowIndex(TComboBox* combo, int& field)
{
    field = combo->ItemIndex();
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [&field](int index) { field = index; });
}

inline void FollowPosition(TTrackBar* bar, int& field)
{
    field = bar->Position();
    QObject::connect(bar, &QSlider::valueChanged, bar, [&field](int position) { field = position; });
}

// Down or checked: 1, else 0.
inline void FollowDown(QAbstractButton* button, std::uint8_t& field)
{
    field = button->isChecked() ? 1 : 0;
    QObject::connect(button, &QAbstractButton::toggled, button, [&field](bool down) { field = down ? 1 : 0; });
}
