// The file page: saving and opening data and configurations, and the autosave path.
#include "engine/AutoSave.h"
#include "ui/SettingsWindowForm.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

void TSettingsWindowForm::BuildFilePage()
{
    TabSheetFile = NewPage();
    PageControl1->addTab(TabSheetFile, "File");
    TabImageIndexes.emplace_back(TabSheetFile, 5);

    QWidget* row = Row(TabSheetFile);
    GroupBoxFileData = Group(row, "Data", true);
    BitBtnSave = Place(GroupBoxFileData, new TBitBtn("Save"));
    BitBtnOpen = Place(GroupBoxFileData, new TBitBtn("Open"));
    GBCfgOptions = Group(row, "Configuration options", true);
    BitBtnSaveCfg = Place(GBCfgOptions, new TBitBtn("Save Cfg"));
    BitBtnLoadCfg = Place(GBCfgOptions, new TBitBtn("Restore Cfg"));

    QWidget* autoSave = Row(TabSheetFile);
    CheckBox6 = Place(autoSave, new TCheckBox("Save data as ready"));
    CheckBox6->setEnabled(false);
    Edit1 = Place(autoSave, new TEdit);
    Edit1->setMinimumWidth(220);
    Button4 = Place(autoSave, new TBitBtn("..."));
    CheckBox7 = Place(TabSheetFile, new TCheckBox("To one file"));

    SaveDialog1.defaultExtension = "";
    SaveDialog1.filter = "All files (*)";
}

void TSettingsWindowForm::CheckBox6Click(QObject*)
{
    if (OnSaveDataAsReadyChange)
        OnSaveDataAsReadyChange(CheckBox6->Checked(), 0);
}

void TSettingsWindowForm::CheckBox7Click(QObject*)
{
    State.AutoSaveState.toOneFile = CheckBox7->Checked();
    if (OnSaveDataAsReadyChange)
        OnSaveDataAsReadyChange(State.AutoSave, 0);
}

void TSettingsWindowForm::Button4Click(QObject*)
{
    FileDialogRequest request = SaveDialog1;
    request.fileName = Edit1->Text().toStdString();
    if (!GetSaveFileName(request)) {
        Edit1->SetText(QString());
        State.AutoSaveState.enabled = false;
        CheckBox6->SetChecked(false);
        CheckBox6->setEnabled(false);
        return;
    }
    SaveDialog1.fileName = request.fileName;
    State.AutoSaveState.enabled = true;
    Edit1->SetText(QString::fromStdString(request.fileName));
    State.AutoSaveState.path = request.fileName;
    State.AutoSaveState.counter = 0;
    CloseAutoSaveFile(State.AutoSaveState);
    CheckBox6->setEnabled(true);
}

void TSettingsWindowForm::Edit1Change(QObject*)
{
    State.AutoSaveState.base = Edit1->Text().toStdString();
    if (!Edit1->Text().isEmpty()) {
        CheckBox6->setEnabled(true);
        return;
    }
    CheckBox6->setEnabled(false);
    CheckBox6->SetChecked(false);
}
