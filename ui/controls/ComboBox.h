#pragma once
#include "ui/controls/ControlEvents.h"

#include <QComboBox>
#include <QString>

// OnChange fires only on a user's choice; setting ItemIndex or Text in code fires nothing.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr, bool editable = false);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    int ItemCount() const { return count(); }
    QString Item(int index) const { return itemText(index); }
    // The number an item starts with (gain lists, channel numbers); 0 when it starts with none.
    int ItemNumber(int index) const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& text) { addItem(text); }
    void ClearItems() { clear(); }
    QString Text() const { return currentText(); }
    void SetText(const QString& text);

    TNotifyEvent OnChange;
};
