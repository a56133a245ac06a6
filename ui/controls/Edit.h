#pragma once
#include "ui/controls/ControlEvents.h"

#include <QLineEdit>

// OnChange fires on every change of Text, also when code sets it.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }

    TNotifyEvent OnChange;
};
