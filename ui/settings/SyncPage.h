#pragma once
// The Sync page: the hardware trigger's source, coupling and frequency switch, the external
// trigger's input with its gain, filter and hysteresis, and the level, prehistory and delay
// with their pop-up slider buttons.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SyncPage : public QWidget {
    Q_OBJECT
public:
    explicit SyncPage(QWidget* parent = nullptr);

    // The sources listed for the board and the one chosen (the external trigger's group shown
    // for "Ext"), the switch, the coupling, the external trigger's lists, and the level,
    // prehistory and delay as typed, telling no callback.
    void Show(const MainWindowState& state);
    // The captions, items and hints the language switch writes, and those the settings
    // window's own language writes.
    std::vector<ControlText> LanguageTexts();
    std::vector<ControlText> OwnLanguageTexts();

    // What the board offers: nothing before a board is set up; the prehistory; the extended
    // capability record's choices (ext), or none of them without one.
    void ShowNoBoard();
    void OfferPrehistory(bool offered);
    void AdaptToExtendedCaps(const std::uint8_t* ext, const MainWindowState& state);

    // A person's edit: a source, switch item, coupling (AC or DC), external input, gain,
    // filter item or hysteresis chosen; a level, prehistory or delay typed (the edit's whole
    // text); Enter in one of the edits; a slider button clicked (the button to place the
    // slider by).
    std::function<void(int index)> OnSourceChosen;
    std::function<void(int item)> OnFrequencySwitchChosen;
    std::function<void(bool ac)> OnAcSyncChosen;
    std::function<void(int input)> OnSyncInputChosen;
    std::function<void(int index)> OnExtSyncGainChosen;
    std::function<void(int item)> OnFilterChosen;
    std::function<void(int index)> OnHysteresisChosen;
    std::function<void(const std::string& text)> OnLevelTyped;
    std::function<void(const std::string& text)> OnPrehistoryTyped;
    std::function<void(const std::string& text)> OnDelayTyped;
    std::function<void()> OnEntered;
    std::function<void(TriggerValue value, QWidget* button)> OnSliderClicked;

private:
    void BuildSources();
    void BuildInputSync();
    void BuildParameters();
    void ConnectControls();
    void ShowSources(const MainWindowState& state);
    void ShowInputSyncLists(const MainWindowState& state);

    TRadioGroup* RadioGroupSyncSrc;
    TRadioGroup* RGISSync;
    TRadioGroup* RadioGroupFSW;
    QGroupBox* GroupBoxInputSync;
    QLabel* LabelSyncGain;
    TComboBox* ComboBoxExtSyncGain;
    QLabel* LabelFilter;
    TComboBox* ComboBoxExCb1;
    QLabel* Label1Hister;
    TComboBox* ComboBoxExCb3;
    QLabel* SynchroInputLabel;
    TComboBox* SyncroInputBox;
    QGroupBox* GroupBoxSyncParam;
    QLabel* LabelSyncLevel;
    TEdit* EditSyncLevel;
    TBitBtn* ButtonSetLevel;
    QLabel* LabelSyncBHist;
    TEdit* EditPrehist;
    TBitBtn* ButtonSetPrehist;
    QLabel* LabelSyncDelay;
    QLabel* labelKolvex2USBGisterezis;
    TEdit* EditDelay;
    TBitBtn* ButtonSetDelay;
};
