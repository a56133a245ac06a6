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
    s->TabSheetInput->OnOffsetSliderClicked = [this](int input, QWidget* button) {
        acquisitionPages_->ShowTriggerSlider(input == 0 ? TriggerValue::Offset0 : TriggerValue::Offset1, button);
    };
    s->TabSheetInput->OnOffsetEntered = [this] { session_.TriggerValuesEntered(); };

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
