#include "ui/controls/StatusBar.h"

#include <QFontMetrics>

TStatusBar::TStatusBar(int panels, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < panels; ++i) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The first panel takes the width that the others leave.
        addWidget(label, i == 0 ? 1 : 0);
        label->setMinimumWidth(0);
        panels_.push_back(label);
    }
}

QString TStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? panels_[panel]->text() : QString();
}

void TStatusBar::SetPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < PanelCount())
        panels_[panel]->setText(text);
}

int TStatusBar::PanelWidth(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? panels_[panel]->width() : 0;
}

void TStatusBar::SetPanelWidth(int panel, int width)
{
    if (panel >= 0 && panel < PanelCount() && panels_[panel]->width() != width)
        panels_[panel]->setFixedWidth(width > 0 ? width : 0);
}

int TStatusBar::TextWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}
