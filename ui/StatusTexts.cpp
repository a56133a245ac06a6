#include "ui/StatusTexts.h"

#include "platform/sleep.h"
#include "ui/QtText.h"
#include "ui/controls/StatusBar.h"

#include <QWidget>

StatusTexts::StatusTexts(TStatusBar& bar, QWidget& window, const int& language)
    : bar_(bar), window_(window), language_(language)
{
}

void StatusTexts::SetEngineStatusText(const QString& text)
{
    const int width = bar_.TextWidth(text) + bar_.TextWidth("0000");
    bar_.SetPanelWidth(1, width);
    bar_.SetPanelText(1, text);
    cycleStatusShown_ = false;
}

void StatusTexts::SetEngineStatusText(const LocalizedText& text)
{
    const QString shown = QText(text, language_);
    SetEngineStatusText(shown);
    statusShown_[1] = {text, shown};
}

void StatusTexts::ShowEngineStatus(const QString& text)
{
    SetEngineStatusText(text);
    StatusPause();
}

void StatusTexts::ShowEngineStatus(const LocalizedText& text)
{
    SetEngineStatusText(text);
    StatusPause();
}

void StatusTexts::ShowCycleStatus(const LocalizedText& text, bool pause)
{
    SetEngineStatusText(text);
    cycleStatusShown_ = true;
    if (pause)
        StatusPause();
}

void StatusTexts::ClearCycleStatus()
{
    if (!cycleStatusShown_)
        return;
    SetEngineStatusText(QString());
    statusShown_[1] = {};
}

void StatusTexts::WithdrawStatus(const LocalizedText& text)
{
    if (bar_.PanelText(1) != QText(text, language_))
        return;
    SetEngineStatusText(QString());
    statusShown_[1] = {};
}

void StatusTexts::SetStatusPanelText(int panel, const LocalizedText& text)
{
    if (panel == 1) {
        SetEngineStatusText(text);
        return;
    }
    const QString shown = QText(text, language_);
    bar_.SetPanelText(panel, shown);
    if (panel == 0)
        statusShown_[0] = {text, shown};
}

void StatusTexts::FitStatusPanels()
{
    // Panel 0 stretches over what panels 1 and 2 leave; a fixed width would not follow the
    // window and would push the other panels out of the bar.
    const int margin = bar_.TextWidth("0000");
    bar_.SetPanelWidth(1, bar_.TextWidth(bar_.PanelText(1)) + margin);
    bar_.SetPanelWidth(2, bar_.TextWidth(bar_.PanelText(2)) + margin);
}

void StatusTexts::SetCaption(const QString& caption)
{
    window_.setWindowTitle(caption);
    captionShown_ = {};
}

void StatusTexts::SetCaption(const LocalizedText& caption)
{
    const QString shown = QText(caption, language_);
    window_.setWindowTitle(shown);
    captionShown_ = {caption, shown};
}

// A text is made again only while it is still what the panel or caption shows: a later text
// written there in another way (the frame rate, a file name) stays.
void StatusTexts::ShowLocalizedTextsAgain()
{
    const bool cycleStatus = cycleStatusShown_;
    for (int panel = 0; panel < 2; ++panel) {
        const ShownText& text = statusShown_[panel];
        if (text.make && bar_.PanelText(panel) == text.shown)
            SetStatusPanelText(panel, text.make);
    }
    cycleStatusShown_ = cycleStatus;
    if (captionShown_.make && window_.windowTitle() == captionShown_.shown)
        SetCaption(captionShown_.make);
}
