// The settings window and the tool bar shown as the loaded board's capability word and the flag
// word of its extended capability record allow, step by step as the session reads them.
#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "quorvi/AdcParamCodes.h"
#include "ui/InputPageControls.h"
#include "ui/MainWindowForm.h"
#include "ui/toolbar/TriggerBar.h"

#include <algorithm>

namespace {

constexpr int kSyncDelayRange = 2;  // the trigger delay's range of the horizontal pop-up slider
constexpr int kHysteresisMax = 20;

void Enable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void Show(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

}  // namespace

void TMainWindowForm::ShowBoardPagesReset()
{
    TSettingsWindowForm* s = Settings;
    Enable({s->ComboBoxExtSyncGain, s->ComboBoxExCb1, s->ComboBoxExCb3, s->EditDelay, s->ButtonSetDelay}, false);
    s->SetPageVisible(s->TabSheetTimer, false);
    s->update();
}

void TMainWindowForm::ShowTimerAndChannelPages(std::uint32_t caps)
{
    TSettingsWindowForm* s = Settings;
    const bool timer = (caps & ADCCAP_TIMER_SETTINGS) != 0;
    s->SetPageVisible(s->TabSheetTimer, timer);

    s->SetPageVisible(s->PageChannelSelection, State.HasChannelSelection);
    if (State.HasChannelSelection) {
        s->PageChannelSelection->ShowChannelCount(State.DeviceChannels);
        s->PageChannelSelection->Show(State);
    }
}

void TMainWindowForm::ShowTriggerPages(std::uint32_t caps)
{
    TSettingsWindowForm* s = Settings;
    const bool hardwareTrigger = !State.SoftSync;
    s->SetPageVisible(s->TabSheetSync, hardwareTrigger);
    if (!hardwareTrigger)
        s->TabSheetInput->ClearOffsets();
    ToolBar3->Show(State);
    s->TabSheetInput->OfferExternalStart(State.ExternalStartOffered != 0);
    Enable({s->EditPrehist, s->ButtonSetPrehist}, caps & ADCCAP_PREHISTORY);
}

void TMainWindowForm::ShowExtendedControls(const std::uint8_t* ext)
{
    if (ext)
        AdaptControlsToExtendedCaps(ext);
    else
        AdaptControlsWithoutExtendedCaps();
}

void TMainWindowForm::AdaptControlsToExtendedCaps(const std::uint8_t* ext)
{
    TSettingsWindowForm* s = Settings;
    const std::uint32_t word = ExtendedWord(ext);

    const bool multiRecord = (word & (ADCEXT_MULTI_RECORD1 | ADCEXT_TYPE21 | ADCEXT_TYPE25)) && (ext[9] & 0x40);
    s->SetPageVisible(s->TabSheetMultiRecord, multiRecord);
    if (!multiRecord)
        s->CheckBoxUseMult->SetChecked(false);

    inputPage_->ShowExtendedCaps(ext);
    const bool impedance = State.ImpedanceOffered;

    State.FrequencySwitchOffered = (word & ADCEXT_FSW) != 0;
    State.FrequencySwitch = 0;
    s->RadioGroupFSW->setEnabled(State.FrequencySwitchOffered);
    s->RadioGroupFSW->SetItemIndex(0);

    const bool filter = (word & (ADCEXT_HIGH_PASS | ADCEXT_LOW_PASS)) != 0;
    Enable({s->ComboBoxExCb1, s->LabelFilter}, filter);
    Show({s->ComboBoxExCb1, s->LabelFilter}, filter);

    Show({s->SynchroInputLabel, s->SyncroInputBox}, impedance);
    s->SyncroInputBox->setEnabled(impedance);
    State.SyncInputIndex = std::clamp(State.SyncInputIndex, 0, 1);
    s->SyncroInputBox->SetItemIndex(State.SyncInputIndex);

    s->ComboBoxExtSyncGain->setEnabled(ext[8] & 0x08);
    session_.FillExtSyncGains(State.SyncInputIndex);
    s->RGISSync->setEnabled(ext[11] & 0x01);

    if (ext[8] & 0x80) {
        s->labelKolvex2USBGisterezis->show();
        State.SyncDelayInSixteenths = 0;
        Enable({s->EditDelay, s->ButtonSetDelay}, true);
        s->LabelSyncDelay->hide();
        HorSliderRanges[kSyncDelayRange].Max = kHysteresisMax;
    } else if (ext[9] & 0x80) {
        s->labelKolvex2USBGisterezis->hide();
        State.SyncDelayInSixteenths = 1;
        Enable({s->EditDelay, s->ButtonSetDelay}, true);
        s->LabelSyncDelay->show();
        HorSliderRanges[kSyncDelayRange].Max = KeyRange(CfgSyncDelay).Max();
    } else {
        s->labelKolvex2USBGisterezis->show();
        State.SyncDelayInSixteenths = 0;
        Enable({s->EditDelay, s->ButtonSetDelay}, false);
        s->LabelSyncDelay->hide();
    }
    Enable({s->ComboBoxExCb3, s->Label1Hister}, false);
    Show({s->ComboBoxExCb3, s->Label1Hister}, false);
    FillSyncSourceList();
}

void TMainWindowForm::AdaptControlsWithoutExtendedCaps()
{
    TSettingsWindowForm* s = Settings;
    s->SetPageVisible(s->TabSheetMultiRecord, false);
    Enable({s->ComboBoxExtSyncGain, s->ComboBoxExCb1, s->ComboBoxExCb3, s->EditDelay, s->ButtonSetDelay}, false);
    inputPage_->ShowExtendedCaps(nullptr);
    // A board that finds the trigger itself offers its own inputs on the Sync page, with or
    // without the extended record; the list of the board before would name inputs this one
    // does not have.
    if (!State.SoftSync)
        FillSyncSourceList();
}
