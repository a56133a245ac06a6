#pragma once
// The settings window: its controls hold most of the program's settings, which the main
// window reads and writes directly. Pages' handlers are installed by the main window.
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/TrackBar.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>

#include <array>
#include <string>

// The autosave file state that the settings window hands to the acquisition cycle.
struct SaveDataAsReadyStruct {
    int file = -1;  // descriptor of the open file, -1 when none
    bool toOneFile = false;
    bool enabled = false;
    int counter = 0;
    std::string path;
};

class TSettingsWindowForm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingsWindowForm(QWidget* owner = nullptr);

    // Channels offered in the measurement-view list and for marker snapping.
    void SetChannelRange(int first, int last);
    // Ticks the first box of every channel group.
    void InitChannelSelectBoxes();

    QTabWidget* PageControl1;
    QWidget* Device;
    QWidget* TabSheetInput;
    QWidget* TabSheetAxis;
    QWidget* TabSheetFile;
    QWidget* TabSheetTimer;
    QWidget* TabSheetSync;
    QWidget* TabSheetMultiRecord;
    QWidget* InterfaceTab;
    QWidget* PageChannelSelection;

    TComboBox* ComboBoxDevice;
    TCheckBox* CheckBoxTest;

    TRadioGroup* RGISCh0;
    TRadioGroup* RGISCh1;
    TCheckBox* CheckBoxPack;
    TCheckBox* CBExtStart;
    TCheckBox* CBDifferential;

    TRadioGroup* RadioGroupYScale;

    TBitBtn* BitBtnSave;
    TBitBtn* BitBtnOpen;
    TBitBtn* BitBtnSaveCfg;
    TBitBtn* BitBtnLoadCfg;

    TCheckBox* CheckBoxUse;
    TComboBox* CBMode0;
    TComboBox* CBMode1;
    TComboBox* CBMode2;

    TRadioGroup* RadioGroupSyncSrc;
    TRadioGroup* RGISSync;
    TComboBox* ComboBoxExtSyncGain;
    TComboBox* ComboBoxExCb1;
    TComboBox* ComboBoxExCb3;
    TComboBox* SyncroInputBox;
    TRadioGroup* RadioGroupFSW;
    TEdit* EditSyncLevel;
    TEdit* EditPrehist;
    TEdit* EditDelay;
    QLabel* labelKolvex2USBGisterezis;

    TCheckBox* CheckBoxUseMult;
    TComboBox* ComboBoxPacketSizeList;
    TTrackBar* TrackBarPacketNumber;
    TEdit* EditPacketNumber;
    TBitBtn* ButtonPacketNumber;

    TCheckBox* ShowLampCheck;
    TRadioButton* RadioEnglish;
    TRadioButton* RadioRussian;

    std::array<TCheckBox*, 32> ChannelSelectBoxes{};

    QAction* PMUseinternalExternalclock;

    SaveDataAsReadyStruct AutoSaveFile;

private:
    void CreateChannelSelectBoxes();
};
