#pragma once
#include "ui/controls/ControlEvents.h"

#include <QCheckBox>

// OnClick fires whenever Checked changes, also when code sets it.
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& caption = {}, QWidget* parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

    TNotifyEvent OnClick;
};
