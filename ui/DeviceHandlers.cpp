// The main window's handlers on the settings window's device and input pages, and the record
// fields the device page's lists keep.
#include "ui/MainWindowForm.h"

void TMainWindowForm::ConnectDriverHandlers()
{
    TSettingsWindowForm* s = Settings;
    s->ComboBoxDevice->OnChange = [this](QObject* sender) { ComboBoxDeviceChange(sender); };
    for (TComboBox* combo : {s->ComboBoxBase, s->ComboBoxIRQ, s->ComboBoxDRQ})
        combo->OnChange = [this](QObject* sender) { SetupDevice(sender); };
    s->CheckBoxTest->OnClick = [this](QObject* sender) { SetupDevice(sender); };
    s->cbChannelPairSelect->OnChange = [this](QObject*) { ChannelPairChange(); };
    s->RGISCh0->OnClick = [this](QObject* sender) { Input0Change(sender); };
    s->RGISCh1->OnClick = [this](QObject* sender) { Input1Change(sender); };
    s->EditOfs0->OnChange = [this](QObject* sender) { Offset0Change(sender); };
    s->EditOfs1->OnChange = [this](QObject* sender) { Offset1Change(sender); };
    s->RadioGroupInResistance->OnClick = [this](QObject* sender) { ResistChange(sender); };

    FollowItemIndex(s->ComboBoxDevice, &State.DeviceIndex);
    FollowItemIndex(s->ComboBoxBase, &State.ChosenBaseIndex);
    FollowItemIndex(s->ComboBoxIRQ, &State.ChosenIrqIndex);
    FollowItemIndex(s->ComboBoxDRQ, &State.ChosenDrqIndex);
    // The box's own handler is the settings window's.
    State.ManualInputRange = s->CheckBox8->Checked();
    connect(s->CheckBox8, &QCheckBox::toggled, this, [this](bool manual) { State.ManualInputRange = manual; });
}
