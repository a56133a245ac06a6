#pragma once
#include "ui/controls/ControlEvents.h"

#include <QSpinBox>

// OnChange fires on every change of Position, also when code sets it.
class TUpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
    void SetRange(int min, int max) { setRange(min, max); }

    TNotifyEvent OnChange;
};
