#pragma once
#include "ui/controls/ControlEvents.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

// A titled group of radio buttons chosen by index. OnClick fires whenever ItemIndex
// changes, also when code sets it; -1 means no item is chosen.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption = {}, QWidget* parent = nullptr);

    int ItemIndex() const { return buttons_.checkedId(); }
    void SetItemIndex(int index);
    // Shows the item as chosen without firing OnClick or ItemIndexChanged: for showing a
    // record that already holds the choice.
    void ShowItemIndex(int index);
    int ItemCount() const { return static_cast<int>(buttons_.buttons().size()); }
    QString Item(int index) const;
    // The item's text in place; the selection and the events stay as they are.
    void SetItem(int index, const QString& text);
    void SetItems(const QStringList& items);

    TNotifyEvent OnClick;

signals:
    // ItemIndex after any change, -1 included; for a record that follows the group whoever
    // sets it, beside the handler in OnClick.
    void ItemIndexChanged(int index);

private:
    QButtonGroup buttons_;
};
