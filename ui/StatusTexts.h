#pragma once
// The main window's status bar and caption. A text given as a LocalizedText is remembered with
// what it showed, so that the language switch shows it again in the new language while it is
// still what the panel or caption shows.
#include "engine/texts/LocalText.h"

#include <QString>

class QWidget;
class TStatusBar;

class StatusTexts {
public:
    // language: the records' language, read at each text.
    StatusTexts(TStatusBar& bar, QWidget& window, const int& language);

    // Panel 1, sized to the text.
    void SetEngineStatusText(const QString& text);
    void SetEngineStatusText(const LocalizedText& text);
    // The same, then a pause so that the text is seen.
    void ShowEngineStatus(const QString& text);
    void ShowEngineStatus(const LocalizedText& text);
    // Panel 1 telling what holds only until the next block comes (a failure, a wait, the board
    // away); the block clears it, so that the status bar never keeps what is no longer true.
    void ShowCycleStatus(const LocalizedText& text, bool pause);
    void ClearCycleStatus();
    // Panel 1 cleared while it still shows this text.
    void WithdrawStatus(const LocalizedText& text);
    void SetStatusPanelText(int panel, const LocalizedText& text);
    // Panels 1 and 2 sized to their texts, panel 0 over the rest.
    void FitStatusPanels();
    // The window caption; a LocalizedText one follows the language.
    void SetCaption(const QString& caption);
    void SetCaption(const LocalizedText& caption);
    // The panels and the caption that still show a LocalizedText, made again in the language.
    void ShowLocalizedTextsAgain();

private:
    struct ShownText {
        LocalizedText make;
        QString shown;
    };
    TStatusBar& bar_;
    QWidget& window_;
    const int& language_;
    ShownText statusShown_[2];       // panels 0 and 1
    bool cycleStatusShown_ = false;  // panel 1 shows a text of ShowCycleStatus
    ShownText captionShown_;
};
