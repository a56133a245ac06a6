#include "ui/controls/GroupBox.h"

#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

void TGroupBox::SetWidestTitles(const QStringList& titles)
{
    if (titles == widestTitles_)
        return;
    widestTitles_ = titles;
    updateGeometry();
}

QSize TGroupBox::minimumSizeHint() const
{
    QSize hint = QGroupBox::minimumSizeHint();
    // As the group box measures its own title: the text and a blank, framed by the style.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    for (const QString& title : widestTitles_) {
        const QSize text(metrics.horizontalAdvance(title) + metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height());
        hint.setWidth(std::max(hint.width(), style()->sizeFromContents(QStyle::CT_GroupBox, &option, text, this).width()));
    }
    return hint;
}
