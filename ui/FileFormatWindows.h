#pragma once
// The two questions asked around data files: how a file of unknown kind is to be read
// (TAscFileFmtForm) and how a block or spectrum is to be written as text (TFormAsciiFmt).
#include "quorvi/ISaveFile.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/RadioGroup.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <vector>

class TAscFileFmtForm : public QDialog {
    Q_OBJECT
public:
    explicit TAscFileFmtForm(QWidget* owner = nullptr);
    // 0 and 2 English, 1 Russian; other values leave the texts alone.
    void SetLanguage(int language);
    // The texts of the window's controls in English and Russian.
    std::vector<ControlText> LanguageTexts();

    QLabel* Label1;
    TComboBox* ComboBox1;  // 0 "RAW", 1 "WAV"
    TBitBtn* BitBtn2;      // OK
    TBitBtn* BitBtn1;      // Cancel
    QFrame* Bevel1;
    QFrame* Bevel2;
};

class TFormAsciiFmt : public QDialog {
    Q_OBJECT
public:
    explicit TFormAsciiFmt(QWidget* owner = nullptr);
    // 1 Russian, any other value English; selections stay.
    void SetLanguage(int language);
    // The texts of the dialog's controls in English and Russian.
    std::vector<ControlText> LanguageTexts();

    // The page of the format the file is written in, the only one offered: the others'
    // settings would not be used.
    void ShowFormatPage(DataFileFormat format);
    void ToolButtonCSVClick(QObject* sender);
    void ToolButtonTXTClick(QObject* sender);
    void ToolButtonASCClick(QObject* sender);
    void CheckBoxSaveFragmentClick(QObject* sender);
    void CheckBoxWriteFFTClick(QObject* sender);
    void FormShow();

    QToolButton* ToolButtonCSV;
    QToolButton* ToolButtonTXT;
    QToolButton* ToolButtonASC;
    QStackedWidget* PageControl1;
    QWidget* TabSheetCSV;
    QWidget* TabSheetTXT;
    QWidget* TabSheetASC;
    TRadioGroup* RadioGroupModeWriteTime;
    TRadioGroup* RadioGroupValues;
    QLabel* LabelCntCharAfter;
    QSpinBox* CSpinEditCntCharAfter;
    QLabel* LabelSeparatorFloatingVal;
    TComboBox* ComboBoxSeparatorInFloatingValue;
    TRadioGroup* RadioGroupCSVSeparatorType;
    QLabel* LabelTXTFieldTime;
    QSpinBox* CSpinEditTXTLngthTime;
    QLabel* LabelTXTFieldData;
    QSpinBox* CSpinEditTXTLgthData;
    TRadioGroup* RadioGroupTXTSeparatorType;
    TRadioGroup* RadioGroupASCSeparatorType;
    TCheckBox* CheckBoxSaveFragment;
    TCheckBox* CheckBoxVirtualOffs;
    TCheckBox* CheckBoxWriteFFT;
    TBitBtn* BitBtnOk;
    TBitBtn* BitBtnCancel;

protected:
    void showEvent(QShowEvent* event) override;
};

// Made with the main window as owner on first use; gone with it.
extern QPointer<TAscFileFmtForm> AscFileFmtForm;
extern QPointer<TFormAsciiFmt> FormAsciiFmt;
