#include "ui/SettingsWindowForm.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

QWidget* AddPage(QTabWidget* pages, const QString& caption)
{
    auto* page = new QWidget;
    page->setLayout(new QVBoxLayout);
    pages->addTab(page, caption);
    return page;
}

template <class Control>
Control* Place(QWidget* page, Control* control)
{
    page->layout()->addWidget(control);
    return control;
}

TRadioGroup* MakeRadioGroup(QWidget* page, const QString& caption, const QStringList& items)
{
    auto* group = Place(page, new TRadioGroup(caption));
    group->SetItems(items);
    return group;
}

TComboBox* MakeCombo(QWidget* page, const QStringList& items)
{
    auto* combo = Place(page, new TComboBox);
    combo->SetItems(items);
    return combo;
}

}  // namespace

TSettingsWindowForm::TSettingsWindowForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle("Setup");
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    Device = AddPage(PageControl1, "Device");
    ComboBoxDevice = Place(Device, new TComboBox);
    CheckBoxTest = Place(Device, new TCheckBox("?"));

    TabSheetInput = AddPage(PageControl1, "Input");
    RGISCh0 = MakeRadioGroup(TabSheetInput, "Ch0", {"DC", "AC"});
    RGISCh1 = MakeRadioGroup(TabSheetInput, "Ch1", {"DC", "AC"});
    RGISCh0->setEnabled(false);
    RGISCh1->setEnabled(false);
    CheckBoxPack = Place(TabSheetInput, new TCheckBox("Birst"));
    CBExtStart = Place(TabSheetInput, new TCheckBox("Ext. Start"));
    CBDifferential = Place(TabSheetInput, new TCheckBox("Differential"));

    TabSheetAxis = AddPage(PageControl1, "Axis");
    RadioGroupYScale = MakeRadioGroup(TabSheetAxis, "Y-Scale", {"LSB", "Volts", "Millevolts"});
    RadioGroupYScale->SetItemIndex(1);

    TabSheetFile = AddPage(PageControl1, "File");
    BitBtnSave = Place(TabSheetFile, new TBitBtn("Save"));
    BitBtnOpen = Place(TabSheetFile, new TBitBtn("Open"));
    BitBtnSaveCfg = Place(TabSheetFile, new TBitBtn("Save Cfg"));
    BitBtnLoadCfg = Place(TabSheetFile, new TBitBtn("Restore Cfg"));

    TabSheetTimer = AddPage(PageControl1, "Timer");
    CheckBoxUse = Place(TabSheetTimer, new TCheckBox("Use"));
    const QStringList counterModes{"off", "0", "1", "2", "3", "4", "5"};
    CBMode0 = MakeCombo(TabSheetTimer, counterModes);
    CBMode1 = MakeCombo(TabSheetTimer, counterModes);
    CBMode2 = MakeCombo(TabSheetTimer, counterModes);
    for (TComboBox* mode : {CBMode0, CBMode1, CBMode2})
        mode->SetItemIndex(2);

    TabSheetSync = AddPage(PageControl1, "Sync");
    RadioGroupSyncSrc = MakeRadioGroup(TabSheetSync, "Src",
                                       {"Input 0", "Input 1", "Input 2", "Input 3", "Sync", "Master"});
    RGISSync = MakeRadioGroup(TabSheetSync, "State", {"DC", "AC"});
    ComboBoxExtSyncGain = MakeCombo(TabSheetSync, {"2", "5"});
    ComboBoxExCb1 = MakeCombo(TabSheetSync, {"OFF"});
    ComboBoxExCb3 = MakeCombo(TabSheetSync, {"OFF", "ON"});
    SyncroInputBox = MakeCombo(TabSheetSync, {"1 Mom", "50 Om"});
    SyncroInputBox->setEnabled(false);
    SyncroInputBox->hide();
    RadioGroupFSW = MakeRadioGroup(TabSheetSync, "FSW", {"OFF", "50 MHz", "6.25 MHz"});
    EditSyncLevel = Place(TabSheetSync, new TEdit);
    EditPrehist = Place(TabSheetSync, new TEdit);
    EditDelay = Place(TabSheetSync, new TEdit);
    EditDelay->SetText("0");
    labelKolvex2USBGisterezis = Place(TabSheetSync, new QLabel("Histeresis"));
    labelKolvex2USBGisterezis->hide();

    TabSheetMultiRecord = AddPage(PageControl1, "Multi record");
    CheckBoxUseMult = Place(TabSheetMultiRecord, new TCheckBox("Use"));
    ComboBoxPacketSizeList = Place(TabSheetMultiRecord, new TComboBox);
    TrackBarPacketNumber = Place(TabSheetMultiRecord, new TTrackBar);
    TrackBarPacketNumber->SetMin(1);
    TrackBarPacketNumber->SetMax(16);
    TrackBarPacketNumber->hide();
    EditPacketNumber = Place(TabSheetMultiRecord, new TEdit);
    ButtonPacketNumber = Place(TabSheetMultiRecord, new TBitBtn("OK"));

    InterfaceTab = AddPage(PageControl1, "Interface");
    ShowLampCheck = Place(InterfaceTab, new TCheckBox("Show"));
    RadioEnglish = Place(InterfaceTab, new TRadioButton("English"));
    RadioRussian = Place(InterfaceTab, new TRadioButton(QString::fromUtf8("Русский")));
    RadioEnglish->SetChecked(true);

    PageChannelSelection = new QWidget;
    PageChannelSelection->setLayout(new QGridLayout);
    PageControl1->addTab(PageChannelSelection, "Channel selection");
    CreateChannelSelectBoxes();

    PMUseinternalExternalclock = new QAction("Use internal/External clock", this);
    PMUseinternalExternalclock->setCheckable(true);
}

void TSettingsWindowForm::CreateChannelSelectBoxes()
{
    auto* grid = static_cast<QGridLayout*>(PageChannelSelection->layout());
    for (int i = 0; i < static_cast<int>(ChannelSelectBoxes.size()); ++i) {
        ChannelSelectBoxes[i] = new TCheckBox(QString::number(i), PageChannelSelection);
        grid->addWidget(ChannelSelectBoxes[i], i % 4, i / 4);
    }
}

void TSettingsWindowForm::SetChannelRange(int, int)
{
    // The measurement-view channel list and marker snapping come with their pages.
}

void TSettingsWindowForm::InitChannelSelectBoxes()
{
    // Channel groups are ticked by the channel-selection page's handlers.
}
