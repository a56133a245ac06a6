#pragma once
#include "ui/controls/ControlEvents.h"

#include <QRadioButton>

// OnClick fires when the button becomes checked, also when code checks it.
class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TRadioButton(const QString& caption = {}, QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

    TNotifyEvent OnClick;
};
