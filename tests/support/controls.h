#pragma once
// Reaching a window's controls as a person does: found by their names (every control's Qt
// objectName is its member name), then clicked, chosen, typed into or moved.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include <stdexcept>
#include <string>

// The control named `name` below root; a missing one fails the test that asks for it.
template <class T> T* Control(const QWidget* root, const char* name)
{
    T* control = root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!control)
        throw std::runtime_error(std::string("no control named ") + name);
    return control;
}

// The box or latching button clicked when it does not show `down` already.
inline void ClickTo(QAbstractButton* button, bool down)
{
    if (button->isChecked() != down)
        button->click();
}

// The item chosen from the list, as a person picks it.
inline void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The group's index-th button clicked (a radio group, or a box of radio buttons).
inline void Choose(const QWidget* group, int index)
{
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
    if (index < 0 || index >= buttons.size())
        throw std::runtime_error("no radio button " + std::to_string(index));
    buttons[index]->click();
}

// The text typed over what the field held.
inline void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// The number typed over what the spin box held, and Enter.
inline void Type(QAbstractSpinBox* spin, int value)
{
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Enter);
}

// The slider dragged to the position.
inline void Slide(QSlider* slider, int position)
{
    slider->setSliderPosition(position);
}
