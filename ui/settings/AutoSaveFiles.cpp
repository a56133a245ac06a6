// The autosave file the settings window opens for each block, below the base name its file
// page holds.
#include "engine/AutoSave.h"
#include "ui/SettingsWindowForm.h"

void TSettingsWindowForm::OpenNextAutoSaveFile()
{
    ::OpenNextAutoSaveFile(State.AutoSaveState, State.AutoSaveState.base);
}
