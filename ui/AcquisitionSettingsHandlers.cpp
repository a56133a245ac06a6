// The main window's handlers on the settings window's Input page modes, the offsets' slider
// buttons and Enter in their edits, and the Multi record page.
#include "engine/session/Session.h"
#include "ui/AcquisitionPagesControls.h"
#include "ui/MainWindowForm.h"
#include "ui/controls/FollowedField.h"

namespace {

constexpr int kEnterKey = 13;

}  // namespace

void TMainWindowForm::InstallAcquisitionSettingsHandlers()
{
    TSettingsWindowForm* s = Settings;
    s->ButtonSetOfs0->OnClick = [this, s](QObject*) {
        acquisitionPages_->ShowTriggerSlider(TriggerValue::Offset0, s->ButtonSetOfs0);
    };
    s->ButtonSetOfs1->OnClick = [this, s](QObject*) {
        acquisitionPages_->ShowTriggerSlider(TriggerValue::Offset1, s->ButtonSetOfs1);
    };
    for (TEdit* edit : {s->EditOfs0, s->EditOfs1})
        edit->OnKeyPress = [this](QObject*, int key) {
            if (key == kEnterKey)
                session_.TriggerValuesEntered();
        };

    s->CheckBoxPack->OnClick = [this](QObject* sender) { CheckBoxPackClick(sender); };
    s->SpeedButtonBirstFreq->OnClick = [this](QObject* sender) { BurstFreqClick(sender); };
    s->CBDifferential->OnClick = [this](QObject* sender) { DifferentialClick(sender); };
    s->CBExtStart->OnClick = [this](QObject* sender) { ExtStartClick(sender); };

    s->CheckBoxUseMult->OnClick = [this](QObject* sender) { UpdateMultiRecordState(sender); };
    s->ComboBoxPacketSizeList->OnChange = [this](QObject* sender) { PacketSizeChange(sender); };
    s->TrackBarPacketNumber->OnChange = [this, s](QObject*) {
        PacketNumberChosen(s->TrackBarPacketNumber->Position(), false);
    };
    s->EditPacketNumber->OnKeyPress = [this](QObject* sender, int key) { PacketNumberKeyPress(sender, key); };
    s->ButtonPacketNumber->OnClick = [this](QObject* sender) { PacketNumberSliderClick(sender); };

    s->OnMultiRecordEnter = [this](QObject* sender) { PacketSizeChange(sender); };

    FollowChoiceLists();
    UpdateMultiRecordState(nullptr);
}

// A list box tells its handler only of the user's choice: the field it keeps follows the box's
// own item, whoever chooses it (a handler, the configuration, a board's lists filled in).
void TMainWindowForm::FollowChoiceLists()
{
    FollowIndex(Settings->ComboBoxPacketSizeList, State.PacketSizeIndex);
}
