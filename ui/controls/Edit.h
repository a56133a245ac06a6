#pragma once
#include "ui/controls/ControlEvents.h"

#include <QLineEdit>

#include <functional>

// OnChange fires on every change of Text, also when code sets it. OnKeyPress fires for a
// key that types a character, with its code (Enter 13, Esc 27, Backspace 8); an Enter it
// receives goes no further (the dialog's default button does not take it too).
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }

    TNotifyEvent OnChange;
    std::function<void(QObject* sender, int key)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
