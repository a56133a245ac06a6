// The timer, trigger, multi-record and gains pages. Their handlers belong to the main window,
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

void TSettingsWindowForm::BuildTimerPage()
{
    TabSheetTimer = NewPage();
    AddPage(TabSheetTimer, "Timer", 7);

    QWidget* top = Row(TabSheetTimer);
    CheckBoxUse = Place(top, new TCheckBox("Use"));
    LabelTimerSR = Label(top, "Sampling rate(Hz):");
    EditSR = Edit(top, "1000");

    Bevel1 = Place(TabSheetTimer, new QFrame);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* counters = new QGridLayout(Bevel1);
    LabelTimerTimer = new QLabel("Timer:");
    LabelTimerMode = new QLabel("Mode:");
    LabelTimerDevider = new QLabel("Delay:");
    counters->addWidget(LabelTimerTimer, 0, 0);
    counters->addWidget(LabelTimerMode, 1, 0);
    counters->addWidget(LabelTimerDevider, 2, 0);
    const QStringList modes{"off", "0", "1", "2", "3", "4", "5"};
    std::array<TComboBox*, 3> modeBoxes{};
    std::array<TEdit*, 3> dividers{};
    for (int counter = 0; counter < 3; ++counter) {
        counters->addWidget(new QLabel(QString::number(counter)), 0, counter + 1, Qt::AlignHCenter);
        modeBoxes[counter] = new TComboBox;
        modeBoxes[counter]->SetItems(modes);
        counters->addWidget(modeBoxes[counter], 1, counter + 1);
        dividers[counter] = new TEdit;
        dividers[counter]->SetText("20");
        counters->addWidget(dividers[counter], 2, counter + 1);
    }
    CBMode0 = modeBoxes[0];
    CBMode1 = modeBoxes[1];
    CBMode2 = modeBoxes[2];
    EditDev0 = dividers[0];
    EditDev1 = dividers[1];
    EditDev2 = dividers[2];
    ButtonApplyDevider = new TBitBtn;
    ButtonApplyDevider->setFixedSize(17, 17);
    ButtonApplyDevider->setDefault(true);
    counters->addWidget(ButtonApplyDevider, 3, 3, Qt::AlignRight);
}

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
