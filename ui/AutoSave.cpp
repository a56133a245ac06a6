// The window half of autosave: each block goes to the file the settings window keeps open,
// and a failure stops autosave with the user told why.
#include "engine/AutoSave.h"

#include "engine/DataFileTexts.h"
#include "ui/MainWindowForm.h"

void TMainWindowForm::AutoSaveBlock()
{
    Settings->OpenNextAutoSaveFile();
    const AutoSaveOutcome outcome = WriteAutoSaveBlock(State);
    if (outcome.stopped)
        StopAutoSave(*outcome.stopped, outcome.failure, outcome.dropBlockFiles);
}

void TMainWindowForm::StopAutoSave(const LocalText& what, const std::string& failure, bool dropBlockFiles)
{
    State.AutoSave = 0;
    Settings->CheckBox6->SetChecked(false);
    if (dropBlockFiles)
        RemoveAutoSaveBlockFiles(State.AutoSaveState.path);
    ShowDataFileError(what.For(State.Language) + failure + AutoSaveKeptText.For(State.Language));
}
