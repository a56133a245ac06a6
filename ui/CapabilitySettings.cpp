// The settings window and the tool bar shown as the loaded board's capability word and the flag
// word of its extended capability record allow, step by step as the session reads them.
#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "quorvi/AdcParamCodes.h"
#include "ui/MainWindowForm.h"
#include "ui/toolbar/TriggerBar.h"

#include <algorithm>

namespace {

void Enable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

}  // namespace

void TMainWindowForm::ShowBoardPagesReset()
{
    TSettingsWindowForm* s = Settings;
    s->TabSheetSync->ShowNoBoard();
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
    if (!hardwareTrigger) {
        s->EditOfs0->SetText("");
        s->EditOfs1->SetText("");
        Enable({s->ButtonSetOfs0, s->EditOfs0, s->LabelOffset0, s->ButtonSetOfs1, s->EditOfs1, s->LabelOffset1}, false);
    }
    ToolBar3->Show(State);
    s->CBExtStart->setEnabled(State.ExternalStartOffered);
    s->TabSheetSync->OfferPrehistory(caps & ADCCAP_PREHISTORY);
}

void TMainWindowForm::ShowExtendedControls(const std::uint8_t* ext)
{
    if (ext)
        AdaptControlsToExtendedCaps(ext);
    else
        AdaptControlsWithoutExtendedCaps();
}

void TMainWindowForm::ShowInputPage(bool offered)
{
    Settings->SetPageVisible(Settings->TabSheetInput, offered);
    Settings->update();
}

void TMainWindowForm::AdaptControlsToExtendedCaps(const std::uint8_t* ext)
{
    TSettingsWindowForm* s = Settings;
    const std::uint32_t word = ExtendedWord(ext);

    const bool multiRecord = (word & (ADCEXT_MULTI_RECORD1 | ADCEXT_TYPE21 | ADCEXT_TYPE25)) && (ext[9] & 0x40);
    s->SetPageVisible(s->TabSheetMultiRecord, multiRecord);
    if (!multiRecord)
        s->CheckBoxUseMult->SetChecked(false);

    s->CheckBoxPack->setEnabled(State.BurstModeOffered);
    s->CheckBoxPack->SetChecked(false);
    s->SpeedButtonBirstFreq->setEnabled(State.PackMode);

    const bool impedance = State.ImpedanceOffered;
    s->RadioGroupInResistance->setEnabled(impedance);
    if (!impedance)
        s->RadioGroupInResistance->SetItemIndex((ext[11] & 0x02) ? 1 : 0);

    Enable({s->RGISCh0, s->RGISCh1}, State.CouplingOffered);
    ResistChange(nullptr);

    Enable({s->LabelOffset0, s->EditOfs0, s->ButtonSetOfs0}, State.OffsetsOffered);
    Enable({s->LabelOffset1, s->EditOfs1, s->ButtonSetOfs1}, State.OffsetsOffered && State.DeviceChannels > 1);

    State.FrequencySwitchOffered = (word & ADCEXT_FSW) != 0;
    State.FrequencySwitch = 0;
    State.SyncInputIndex = std::clamp(State.SyncInputIndex, 0, 1);
    // The delay goes in sixteenths only to a board that takes a delay and no hysteresis there.
    State.SyncDelayInSixteenths = !(ext[8] & 0x80) && (ext[9] & 0x80) ? 1 : 0;
    s->TabSheetSync->AdaptToExtendedCaps(ext, State);
    session_.FillExtSyncGains(State.SyncInputIndex);
    session_.FillSyncSourceList();
}

void TMainWindowForm::AdaptControlsWithoutExtendedCaps()
{
    TSettingsWindowForm* s = Settings;
    s->SetPageVisible(s->TabSheetMultiRecord, false);
    s->TabSheetSync->AdaptWithoutExtendedCaps();
    Enable({s->RGISCh0, s->RGISCh1, s->RadioGroupInResistance, s->CheckBoxPack, s->SpeedButtonBirstFreq,
            s->LabelOffset0, s->EditOfs0, s->ButtonSetOfs0, s->LabelOffset1, s->EditOfs1, s->ButtonSetOfs1},
           false);
    // A board that finds the trigger itself offers its own inputs on the Sync page, with or
    // without the extended record; the list of the board before would name inputs this one
    // does not have.
    if (!State.SoftSync)
        session_.FillSyncSourceList();
}
