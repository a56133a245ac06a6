// The input page: coupling, impedance and offsets of a channel pair, and the start modes.
// Its handlers belong to the main window.
#include "ui/SettingsWindowForm.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

void TSettingsWindowForm::BuildInputPage()
{
    TabSheetInput = NewPage();
    AddPage(TabSheetInput, "Input", 0);

    QWidget* front = Row(TabSheetInput);
    RadioGroupInResistance = RadioGroup(front, "In-resist", {"1M", "50"}, 0);
    RadioGroupInResistance->setEnabled(false);
    cbChannelPairSelect = Combo(front, {});
    RGISCh0 = RadioGroup(front, "Ch0", {"DC", "AC"}, 0);
    RGISCh1 = RadioGroup(front, "Ch1", {"DC", "AC"}, 0);
    RGISCh0->setEnabled(false);
    RGISCh1->setEnabled(false);

    GroupBoxOffset = Group(TabSheetInput, "Offset", true);
    LabelOffset0 = Label(GroupBoxOffset, "0");
    EditOfs0 = Place(GroupBoxOffset, new TEdit);
    EditOfs0->SetText("0");
    ButtonSetOfs0 = SliderButton(GroupBoxOffset, 3);
    LabelOffset1 = Label(GroupBoxOffset, "1");
    EditOfs1 = Place(GroupBoxOffset, new TEdit);
    EditOfs1->SetText("0");
    ButtonSetOfs1 = SliderButton(GroupBoxOffset, 4);

    GroupBoxMode = Group(TabSheetInput, "Mode", true);
    CheckBoxPack = Place(GroupBoxMode, new TCheckBox("Birst"));
    SpeedButtonBirstFreq = Place(GroupBoxMode, new TSpeedButton("F"));
    SpeedButtonBirstFreq->SetGroupIndex(1);
    SpeedButtonBirstFreq->SetAllowAllUp(true);
    SpeedButtonBirstFreq->setEnabled(false);
    CBExtStart = Place(GroupBoxMode, new TCheckBox("Ext. Start"));
    CBDifferential = Place(GroupBoxMode, new TCheckBox("Differential"));
}
