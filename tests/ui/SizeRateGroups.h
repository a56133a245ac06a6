#pragma once
// The upper tool bar's size and rate groups of a window, found by name and used as a person
// uses them: the slider moved, the group double clicked to swap slider and box, a value typed
// into the box and confirmed with Enter, a remembered value picked from its list.
#include "tests/support/controls.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/TrackBar.h"

#include <QLineEdit>
#include <QTest>

inline TGroupBox* SizeGroupBox(const QWidget* window)
{
    return Control<TGroupBox>(window, "GroupBoxSize");
}

inline TGroupBox* RateGroupBox(const QWidget* window)
{
    return Control<TGroupBox>(window, "GroupBoxFreq");
}

inline TTrackBar* SizeSlider(const QWidget* window)
{
    return Control<TTrackBar>(window, "TrackBarSize");
}

inline TTrackBar* RateSlider(const QWidget* window)
{
    return Control<TTrackBar>(window, "TrackBarFreq");
}

inline TComboBox* SizeBox(const QWidget* window)
{
    return Control<TComboBox>(window, "ComboBoxSize");
}

inline TComboBox* RateBox(const QWidget* window)
{
    return Control<TComboBox>(window, "ComboBoxFreq");
}

// The group's slider and box swapped, as a double click on the group does.
inline void Swap(TGroupBox* group)
{
    QTest::mouseDClick(group, Qt::LeftButton);
}

// The text typed over the box's text and confirmed with Enter.
inline void TypeAndEnter(TComboBox* box, const QString& text)
{
    box->lineEdit()->setText(text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}
