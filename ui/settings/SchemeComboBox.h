#pragma once
// The colour-scheme list: every item, in the list and in the closed box, is drawn by the
// settings window (a number and a small preview plot of the scheme).
#include "ui/controls/ComboBox.h"

#include <QRect>

#include <functional>

class QPainter;

class TSchemeComboBox : public TComboBox {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 84;

    explicit TSchemeComboBox(QWidget* parent = nullptr);

    // Draws item index into rect; selected when it is highlighted in the list.
    std::function<void(QPainter* painter, int index, const QRect& rect, bool selected)> OnDrawItem;

protected:
    void paintEvent(QPaintEvent* event) override;
};
