/*
 * Hands all item painting to the OnDrawItem callback. The delegate paints rows of the open list,
 * and paintEvent paints the current item into the closed box's edit field over the style's empty
 * frame. Rows are ItemHeight tall, and with OnDrawItem unset both the rows and the closed box stay
 * blank.
 */
#include "ui/settings/SchemeComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

class SchemeItemDelegate : public QStyledItemDelegate {
public:
    explicit SchemeItemDelegate(TSchemeComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!combo_->OnDrawItem)
            return;
        // Saving and restoring keeps pen, brush or clip changes made by the callback from leaking
        // into later rows.
        painter->save();
        combo_->OnDrawItem(painter, index.row(), option.rect, option.state & QStyle::State_Selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TSchemeComboBox::ItemHeight};
    }

private:
    TSchemeComboBox* combo_;
};

}  // namespace

TSchemeComboBox::TSchemeComboBox(QWidget* parent) : TComboBox(parent)
{
    setItemDelegate(new SchemeItemDelegate(this));
    setMaxVisibleItems(3);
    setMinimumHeight(ItemHeight + 6);
    setMinimumWidth(220);
}

void TSchemeComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Cleared so the style draws no item text under the callback's picture.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (OnDrawItem && currentIndex() >= 0) {
        painter.save();
        OnDrawItem(&painter, currentIndex(), field, false);
        painter.restore();
    }
}
