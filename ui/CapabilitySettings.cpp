// The settings window and the tool bar shown as the loaded board's capability word and the flag
// word of its extended capability record allow, step by step as the session reads them.
#include "engine/Capabilities.h"
#include "engine/ConfigKeys.h"
#include "quorvi/AdcParamCodes.h"
#include "ui/InputPageControls.h"
#include "ui/MainWindowForm.h"
#include "ui/toolbar/PlotToolControls.h"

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
    if (!hardwareTrigger)
        s->TabSheetInput->ClearOffsets();
    plotTools_->Show();
    s->TabSheetSync->OfferPrehistory(caps & ADCCAP_PREHISTORY);
    s->TabSheetInput->OfferExternalStart(State.ExternalStartOffered != 0);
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
    s->TabSheetSync->AdaptToExtendedCaps(ext, State);
}

void TMainWindowForm::AdaptControlsWithoutExtendedCaps()
{
    TSettingsWindowForm* s = Settings;
    s->SetPageVisible(s->TabSheetMultiRecord, false);
    s->TabSheetSync->ShowNoBoard();
    inputPage_->ShowExtendedCaps(nullptr);
    // A board that finds the trigger itself offers its own inputs on the Sync page, with or
    // without the extended record; the list of the board before would name inputs this one
    // does not have.
    if (!State.SoftSync)
        session_.FillSyncSourceList();
}
