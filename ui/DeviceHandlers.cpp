// The main window's handlers on the settings window's device and input pages, and the record
// fields the device page's lists keep.
#include "ui/MainWindowForm.h"
#include "ui/controls/FollowedField.h"

void TMainWindowForm::ConnectDriverHandlers()
{
    TSettingsWindowForm* s = Settings;
    s->ComboBoxDevice->OnChange = [this](QObject* sender) { ComboBoxDeviceChange(sender); };
    for (TComboBox* combo : {s->ComboBoxBase, s->ComboBoxIRQ, s->ComboBoxDRQ})
        combo->OnChange = [this](QObject* sender) { SetupDevice(sender); };
    s->CheckBoxTest->OnClick = [this, s](QObject* sender) {
        State.TestAfterSetup = s->CheckBoxTest->Checked() ? 1 : 0;
        SetupDevice(sender);
    };
    s->cbChannelPairSelect->OnChange = [this, s](QObject*) { ChannelPairChosen(s->cbChannelPairSelect->ItemIndex()); };
    s->RGISCh0->OnClick = [this](QObject* sender) { Input0Change(sender); };
    s->RGISCh1->OnClick = [this](QObject* sender) { Input1Change(sender); };
    s->EditOfs0->OnChange = [this](QObject* sender) { Offset0Change(sender); };
    s->EditOfs1->OnChange = [this](QObject* sender) { Offset1Change(sender); };
    s->RadioGroupInResistance->OnClick = [this](QObject* sender) { ResistChange(sender); };

    FollowIndex(s->ComboBoxDevice, State.DeviceIndex);
    FollowIndex(s->ComboBoxBase, State.ChosenBaseIndex);
    FollowIndex(s->ComboBoxIRQ, State.ChosenIrqIndex);
    FollowIndex(s->ComboBoxDRQ, State.ChosenDrqIndex);
    FollowIndex(s->ComboBoxSencivity, State.ChosenRangeIndex);
    // The box's own handler is the settings window's.
    FollowDown(s->CheckBox8, State.ManualInputRange);
}
