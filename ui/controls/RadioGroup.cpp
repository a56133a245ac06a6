/*
 * Builds a titled column of radio buttons whose ids in a button group are their indexes. Each
 * toggle in the group emits ItemIndexChanged, and a button becoming checked also runs OnClick.
 * SetItems and ShowItemIndex block the group's signals, so neither emits either event.
 */
#include "ui/controls/RadioGroup.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    setLayout(new QVBoxLayout);
    // Moving from one item to another toggles two buttons, so ItemIndexChanged can be emitted
    // twice, each time with ItemIndex as it then stands; OnClick runs once, for the checked
    // button.
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        emit ItemIndexChanged(ItemIndex());
        if (checked)
            FireEvent(OnClick, this);
    });
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index == ItemIndex())
        return;
    // An index with no button, such as -1, unchecks the chosen one instead.
    QAbstractButton* button = buttons_.button(index);
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button; lift exclusivity for the moment.
    buttons_.setExclusive(false);
    if (QAbstractButton* checked = buttons_.checkedButton())
        checked->setChecked(false);
    buttons_.setExclusive(true);
}

void TRadioGroup::ShowItemIndex(int index)
{
    const QSignalBlocker quiet(&buttons_);
    SetItemIndex(index);
}

QString TRadioGroup::Item(int index) const
{
    QAbstractButton* button = buttons_.button(index);
    return button ? button->text() : QString();
}

void TRadioGroup::SetItem(int index, const QString& text)
{
    if (QAbstractButton* button = buttons_.button(index))
        button->setText(text);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    // Blocked, the rebuild emits no event; afterwards no new button is checked, so ItemIndex is
    // -1.
    const QSignalBlocker blocker(&buttons_);
    for (QAbstractButton* button : buttons_.buttons()) {
        buttons_.removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        layout()->addWidget(button);
        buttons_.addButton(button, i);
    }
}
