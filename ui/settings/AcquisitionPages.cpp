// The trigger, multi-record and gains pages. Their handlers belong to the main window,
// except the external-sync input and entering the multi-record page.
#include "ui/MainWindowForm.h"
#include "ui/SettingsWindowForm.h"
#include "ui/settings/PageLayout.h"

#include <QGridLayout>

using namespace settings_layout;

namespace {

TEdit* Edit(QWidget* parent, const QString& text)
{
    auto* edit = Place(parent, new TEdit);
    edit->SetText(text);
    edit->setMaximumWidth(80);
    return edit;
}

}  // namespace

void TSettingsWindowForm::BuildSyncPage()
{
    TabSheetSync = NewPage();
    AddPage(TabSheetSync, "Sync", 8);

    QWidget* sources = Row(TabSheetSync);
    RadioGroupSyncSrc = RadioGroup(sources, "Src", {"Input 0", "Input 1", "Input 2", "Input 3", "Sync", "Master"}, 0);
    RGISSync = RadioGroup(sources, "State", {"DC", "AC"}, 0);
    RadioGroupFSW = RadioGroup(sources, "FSW", {"OFF", "50 MHz", "6.25 MHz"}, 0);

    GroupBoxInputSync = Group(TabSheetSync, "Input sync", true);
    LabelSyncGain = Label(GroupBoxInputSync, "Gain");
    ComboBoxExtSyncGain = Combo(GroupBoxInputSync, {"2", "5"});
    LabelFilter = Label(GroupBoxInputSync, "Filter");
    ComboBoxExCb1 = Combo(GroupBoxInputSync, {"OFF"});
    Label1Hister = Label(GroupBoxInputSync, "Histeresis");
    ComboBoxExCb3 = Combo(GroupBoxInputSync, {"OFF", "ON"});
    SynchroInputLabel = Label(GroupBoxInputSync, "Input");
    SyncroInputBox = Combo(GroupBoxInputSync, {"1 Mom", "50 Om"});
    SyncroInputBox->setEnabled(false);
    SyncroInputBox->hide();

    GroupBoxSyncParam = Group(TabSheetSync, "Parameters", true);
    LabelSyncLevel = Label(GroupBoxSyncParam, "Level");
    EditSyncLevel = Edit(GroupBoxSyncParam, "0");
    ButtonSetLevel = SliderButton(GroupBoxSyncParam, 0);
    LabelSyncBHist = Label(GroupBoxSyncParam, "Prehistory");
    EditPrehist = Edit(GroupBoxSyncParam, "0");
    ButtonSetPrehist = SliderButton(GroupBoxSyncParam, 1);
    LabelSyncDelay = Label(GroupBoxSyncParam, "Delay");
    labelKolvex2USBGisterezis = Label(GroupBoxSyncParam, "Histeresis");
    labelKolvex2USBGisterezis->hide();
    EditDelay = Edit(GroupBoxSyncParam, "0");
    ButtonSetDelay = SliderButton(GroupBoxSyncParam, 2);
}

void TSettingsWindowForm::BuildMultiRecordPage()
{
    TabSheetMultiRecord = NewPage();
    AddPage(TabSheetMultiRecord, "Multi record", 9);

    CheckBoxUseMult = Place(TabSheetMultiRecord, new TCheckBox("Use"));
    QWidget* size = Row(TabSheetMultiRecord);
    LabelPacketSize = Label(size, "Packet size");
    ComboBoxPacketSizeList = Combo(size, {});
    QWidget* number = Row(TabSheetMultiRecord);
    LabelPacketNumber = Label(number, "Packet number");
    TrackBarPacketNumber = Place(number, new TTrackBar);
    TrackBarPacketNumber->setOrientation(Qt::Horizontal);
    TrackBarPacketNumber->SetMin(1);
    TrackBarPacketNumber->SetMax(16);
    TrackBarPacketNumber->hide();
    EditPacketNumber = Edit(number, "1");
    ButtonPacketNumber = SliderButton(number, 0);
}

void TSettingsWindowForm::BuildGainsPage()
{
    Gains = NewPage();
    AddPage(Gains, "Gains", 11);

    GroupBoxGains = Group(Gains, "Channel: gain");
    QWidget* value = Row(GroupBoxGains);
    LabelGains = Label(value, "Gain");
    ComboBoxGainsValue = Combo(value, {});
    ListBoxGains = Place(GroupBoxGains, new QListWidget);
    ListBoxGains->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxGains->setFlow(QListView::TopToBottom);
    ListBoxGains->setWrapping(true);
    ListBoxGains->setResizeMode(QListView::Adjust);
    SetPageVisible(Gains, false);
}

void TSettingsWindowForm::SyncroInputBoxChange(QObject*)
{
    const int input = SyncroInputBox->ItemIndex();
    if (TMainWindowForm* main = MainForm()) {
        main->State.ParamsDirty = 1;
        main->State.SyncInputIndex = input;
        // Only the first sync input can be AC-coupled.
        if (input != 0)
            main->State.AcSync = 0;
    }
    if (OnFillExtSyncGains)
        OnFillExtSyncGains(input);
    RGISSync->setEnabled(input == 0);
    if (input != 0)
        RGISSync->SetItemIndex(0);
}

void TSettingsWindowForm::TabSheetMultiRecordEnter(QObject* sender)
{
    FireEvent(OnMultiRecordEnter, sender);
}
