/*
 * Turns key presses into character codes for OnKeyPress, reporting both Return and keypad Enter as
 * 13, and runs OnChange on each text change.
 */
#include "ui/controls/Edit.h"

#include <QKeyEvent>

namespace {

constexpr int kEnterKey = 13;

// The character code a key types, 0 for a key that types none.
int KeyCode(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return kEnterKey;
    const QString text = event->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { FireEvent(OnChange, this); });
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = KeyCode(event);
    // A key goes on to the line edit unchanged when there is no handler or the key types nothing;
    // Enter is swallowed only when a handler has taken it.
    if (OnKeyPress && key != 0) {
        OnKeyPress(this, key);
        if (key == kEnterKey) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
