#pragma once
// The file page: saving and opening data and configurations, and the autosave path.
#include "engine/state/MainWindowState.h"
#include "platform/qt/dialogs.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Edit.h"

#include <QGroupBox>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class FilePage : public QWidget {
    Q_OBJECT
public:
    explicit FilePage(QWidget* parent = nullptr);

    // AutoSave and AutoSaveState's base and one-file choice, telling no callback; autosave can
    // be switched on only while there is a base to name the files after.
    void Show(const MainWindowState& state);
    // The data and configuration buttons, offered only while no block is being read.
    void EnableFileButtons(bool enabled);
    void EnableConfigLoad(bool enabled);
    // The captions the language switch writes; the hints SetLanguage writes.
    std::vector<ControlText> LanguageTexts();
    void SetLanguage(int language);

    // A person's click on Save, Open, Save Cfg or Restore Cfg.
    std::function<void()> OnSaveClicked;
    std::function<void()> OnOpenClicked;
    std::function<void()> OnSaveConfigClicked;
    std::function<void()> OnLoadConfigClicked;
    // A person's edit: autosave switched, one file for all blocks switched, the base typed, or
    // a file chosen in the dialog ("" when the dialog was given up).
    std::function<void(bool on)> OnAutoSaveSwitched;
    std::function<void(bool oneFile)> OnOneFileSwitched;
    std::function<void(const std::string& base)> OnAutoSaveBaseTyped;
    std::function<void(const std::string& path)> OnAutoSaveFileChosen;

private:
    void ChooseAutoSaveFile();

    QGroupBox* GroupBoxFileData;
    TBitBtn* BitBtnSave;
    TBitBtn* BitBtnOpen;
    QGroupBox* GBCfgOptions;
    TBitBtn* BitBtnSaveCfg;
    TBitBtn* BitBtnLoadCfg;
    TCheckBox* CheckBox6;
    TEdit* Edit1;
    TBitBtn* Button4;
    TCheckBox* CheckBox7;
    // The dialog remembers the file last chosen.
    FileDialogRequest SaveDialog1;
};
