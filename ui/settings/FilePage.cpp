/*
 * Builds the file page: a row with data Save/Open and configuration Save/Restore buttons, then an
 * autosave row with an enable box, a base-name edit and a browse button, and a one-file box below.
 * Every click or edit goes through Report to a public callback. The page itself only gates the
 * autosave box on whether the base-name edit is empty, and keeps a dialog request in SaveDialog1.
 * Show copies the autosave fields of a MainWindowState in, and the Enable methods switch the
 * buttons from outside.
 */
#include "ui/settings/FilePage.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

FilePage::FilePage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* row = Row(this);
    GroupBoxFileData = Named(Group(row, "Data", true), "GroupBoxFileData");
    BitBtnSave = Named(Place(GroupBoxFileData, new TBitBtn("Save")), "BitBtnSave");
    BitBtnOpen = Named(Place(GroupBoxFileData, new TBitBtn("Open")), "BitBtnOpen");
    GBCfgOptions = Named(Group(row, "Configuration options", true), "GBCfgOptions");
    BitBtnSaveCfg = Named(Place(GBCfgOptions, new TBitBtn("Save Cfg")), "BitBtnSaveCfg");
    BitBtnLoadCfg = Named(Place(GBCfgOptions, new TBitBtn("Restore Cfg")), "BitBtnLoadCfg");

    QWidget* autoSave = Row(this);
    CheckBox6 = Named(Place(autoSave, new TCheckBox("Save data as ready")), "CheckBox6");
    // Starts disabled because the edit starts empty; the Edit1 change handler and Show enable it
    // once a base name exists.
    CheckBox6->setEnabled(false);
    Edit1 = Named(Place(autoSave, new TEdit), "Edit1");
    Edit1->setMinimumWidth(220);
    Button4 = Named(Place(autoSave, new TBitBtn("...")), "Button4");
    CheckBox7 = Named(Place(this, new TCheckBox("To one file")), "CheckBox7");

    // ChooseAutoSaveFile copies this request for each dialog, so the extension and filter set here
    // are reused every time.
    SaveDialog1.defaultExtension = "";
    SaveDialog1.filter = "All files (*)";

    BitBtnSave->OnClick = [this](QObject*) { Report("BitBtnSaveClick", OnSaveClicked); };
    BitBtnOpen->OnClick = [this](QObject*) { Report("BitBtnOpenClick", OnOpenClicked); };
    BitBtnSaveCfg->OnClick = [this](QObject*) { Report("BitBtnSaveCfgClick", OnSaveConfigClicked); };
    BitBtnLoadCfg->OnClick = [this](QObject*) { Report("BitBtnLoadCfgClick", OnLoadConfigClicked); };
    CheckBox6->OnClick = [this](QObject*) { Report("CheckBox6Click", OnAutoSaveSwitched, CheckBox6->Checked()); };
    CheckBox7->OnClick = [this](QObject*) { Report("CheckBox7Click", OnOneFileSwitched, CheckBox7->Checked()); };
    Edit1->OnChange = [this](QObject*) {
        // Enabled whenever the text is non-empty; clearing the edit disables the box but does not
        // clear its tick.
        CheckBox6->setEnabled(!Edit1->Text().isEmpty());
        Report("Edit1Change", OnAutoSaveBaseTyped, Edit1->Text().toStdString());
    };
    Button4->OnClick = [this](QObject*) { ChooseAutoSaveFile(); };
}

void FilePage::Show(const MainWindowState& state)
{
    const QString base = QString::fromStdString(state.AutoSaveState.base);
    // Rewritten only when it differs, so a Show that arrives while a person is typing leaves the
    // edit as it is.
    if (Edit1->Text() != base)
        ShowText(Edit1, base);
    // Same gating as the edit handler, applied here so a base that arrives through the state is
    // treated alike.
    CheckBox6->setEnabled(!base.isEmpty());
    ShowChecked(CheckBox6, state.AutoSave != 0);
    ShowChecked(CheckBox7, state.AutoSaveState.toOneFile);
}

void FilePage::EnableFileButtons(bool enabled)
{
    // Restore Cfg is in this list, so EnableFileButtons(true) turns it back on even after
    // EnableConfigLoad(false); call EnableConfigLoad afterwards to keep it off.
    for (TBitBtn* button : {BitBtnSave, BitBtnOpen, BitBtnSaveCfg, BitBtnLoadCfg})
        button->setEnabled(enabled);
}

void FilePage::EnableConfigLoad(bool enabled)
{
    BitBtnLoadCfg->setEnabled(enabled);
}

void FilePage::ChooseAutoSaveFile()
{
    // Works on a copy, so a given-up dialog leaves SaveDialog1 unchanged; the edit's current text
    // seeds the dialog's file name.
    FileDialogRequest request = SaveDialog1;
    request.fileName = Edit1->Text().toStdString();
    // Both outcomes report under the same event name and callback; only the path passed differs.
    if (!GetSaveFileName(request)) {
        Report("Button4Click", OnAutoSaveFileChosen, std::string());
        return;
    }
    SaveDialog1.fileName = request.fileName;
    Report("Button4Click", OnAutoSaveFileChosen, request.fileName);
}

std::vector<ControlText> FilePage::LanguageTexts()
{
    // CheckBox6 and CheckBox7 each appear twice, once for the caption and once with Hint for the
    // tool tip; the caption here replaces CheckBox6's constructor text.
    constexpr TextPart Hint = TextPart::Hint;
    return {
        {this, {"File", "Файл"}, TextPart::PageCaption},
        {GroupBoxFileData, {"Data", "Данные"}},
        {GBCfgOptions, {"Configuration options", "Параметры конфигурации"}},
        {CheckBox6, {"AutoSave", "Автосохранение"}},
        {CheckBox6, {"Activate autosave", "Включить автосохранение"}, Hint},
        {CheckBox7, {"Save to one file", "Сохранять в один файл"}},
        {CheckBox7, {"Save to one file", "Сохранять в один файл"}, Hint},
        {BitBtnSave, {"Save", "Сохранить"}},
        {BitBtnOpen, {"Open", "Открыть"}},
        {BitBtnSaveCfg, {"Save Cfg", "Сохр конф"}},
        {BitBtnLoadCfg, {"Restore Cfg", "Восст конф"}},
        {Button4, {"Set the file name for saving", "Установить имя файла для сохранения"}, Hint},
    };
}

void FilePage::SetLanguage(int language)
{
    constexpr TextPart Hint = TextPart::Hint;
    // The Save, Open, configuration and autosave-edit hints are written straight to their controls
    // for the chosen language.
    const ControlText hints[] = {
        {BitBtnSave,
         {"Save data|Save the block or spectrum on screen to a file",
          "Сохранить данные|Сохранить блок или спектр с экрана в файл"},
         Hint},
        {BitBtnOpen, {"Open data|Show a saved data file", "Открыть данные|Показать сохранённый файл данных"}, Hint},
        {BitBtnSaveCfg,
         {"Save configuration|Save every setting to a file of your choice",
          "Сохранить конфигурацию|Сохранить все настройки в выбранный файл"},
         Hint},
        {BitBtnLoadCfg,
         {"Restore configuration|Load every setting from a saved file",
          "Восстановить конфигурацию|Загрузить все настройки из сохранённого файла"},
         Hint},
        {Edit1,
         {"Autosave file|Base name of the autosave files; the blocks are numbered after it",
          "Файл автосохранения|Основа имени файлов автосохранения; блоки нумеруются после неё"},
         Hint},
    };
    for (const ControlText& hint : hints)
        ApplyControlText(hint, language);
}
