// The autosave file state the settings window keeps: the file each block goes into, below the
// base name typed on the file page.
#include "engine/AutoSave.h"
#include "ui/SettingsWindowForm.h"

void TSettingsWindowForm::GetAutoSaveState(SaveDataAsReadyStruct& state) const
{
    state = AutoSaveFile;
}

void TSettingsWindowForm::ResetAutoSaveFile()
{
    AutoSaveFile.file = -1;
}

void TSettingsWindowForm::CloseAutoSaveFile()
{
    ::CloseAutoSaveFile(AutoSaveFile);
}

QString TSettingsWindowForm::AutoSaveBaseName() const
{
    return Edit1->Text();
}

void TSettingsWindowForm::OpenNextAutoSaveFile(SaveDataAsReadyStruct& state)
{
    if (::OpenNextAutoSaveFile(AutoSaveFile, AutoSaveBaseName().toStdString()))
        state = AutoSaveFile;
}
