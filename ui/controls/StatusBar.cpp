/*
 * Lays out framed panels in a status bar: the first stretches and may shrink to nothing, while
 * each later panel is fixed at the larger of its asked width and its text's width, refitted
 * whenever either changes.
 */
#include "ui/controls/StatusBar.h"

#include <QFontMetrics>

#include <algorithm>

TStatusBar::TStatusBar(int panels, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < panels; ++i) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (i == 0) {
            // Neither its text nor a width set earlier may hold the window wide.
            label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
            addWidget(label, 1);
        } else {
            addWidget(label, 0);
        }
        panels_.push_back(label);
        // Asked widths start at 0, so a panel fits its text until it is given a width.
        askedWidths_.push_back(0);
    }
}

QString TStatusBar::PanelText(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? panels_[panel]->text() : QString();
}

void TStatusBar::SetPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= PanelCount())
        return;
    panels_[panel]->setText(text);
    FitToText(panel);
}

int TStatusBar::PanelWidth(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? panels_[panel]->width() : 0;
}

void TStatusBar::SetPanelWidth(int panel, int width)
{
    // Panel 0 and out-of-range panels are ignored; a negative width counts as 0.
    if (panel <= 0 || panel >= PanelCount())
        return;
    askedWidths_[panel] = std::max(width, 0);
    FitToText(panel);
}

void TStatusBar::FitToText(int panel)
{
    if (panel <= 0)
        return;
    QLabel* label = panels_[panel];
    // Example: asked 60 with text needing 85, the panel is fixed at 85; when the text shrinks to
    // need 40, it returns to 60.
    const int width = std::max(askedWidths_[panel], label->sizeHint().width());
    if (label->minimumWidth() != width || label->maximumWidth() != width)
        label->setFixedWidth(width);
}

int TStatusBar::TextWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}
