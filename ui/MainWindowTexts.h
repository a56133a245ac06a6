#pragma once
// Texts of the main window that its code chooses by language, beside the table of its
// controls' texts (TMainWindowForm::LanguageTexts in ui/MainWindowTexts.cpp).
#include "engine/texts/LocalText.h"

extern const LocalText RunButtonCaption;   // ButtonRun while stopped
extern const LocalText StopButtonCaption;  // ButtonRun while running
extern const LocalText ViewAllChannels;    // item 0 of ComboBoxView
extern const LocalText AboutMenuItem;      // the "About" item of the tool bars' menu
// The data file dialogs; the save dialog's filter index 1..5 is dat, wav, asc, txt, csv.
extern const LocalText SaveDialogFilter;
extern const LocalText OpenDialogFilter;
