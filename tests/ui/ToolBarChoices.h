#pragma once
// The upper tool bar's channel range and gain chosen in a window as a person chooses them.
#include "tests/support/controls.h"
#include "ui/controls/ComboBox.h"

#include <QString>

// The last channel is chosen first, so that the first channel's choice reports the whole range.
inline void ChooseChannels(const QWidget* window, int from, int to)
{
    Choose(Control<TComboBox>(window, "ComboBoxCh1"), to);
    Choose(Control<TComboBox>(window, "ComboBoxCh"), from);
}

// The gain list's item showing this gain.
inline void ChooseCommonGain(const QWidget* window, const QString& gain)
{
    auto* gains = Control<TComboBox>(window, "ComboBoxGain");
    Choose(gains, gains->findText(gain));
}
