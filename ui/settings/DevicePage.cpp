// The device page: board, resources and input range, and the board's option menu.
#include "ui/MainWindowForm.h"
#include "ui/SettingsWindowForm.h"
#include "ui/settings/ControlTag.h"
#include "ui/settings/FloatText.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/SettingsIcons.h"

#include <QGridLayout>
#include <QSignalBlocker>

using namespace settings_layout;

void TSettingsWindowForm::BuildDevicePage()
{
    Device = NewPage();
    AddPage(Device, "Device", 10);

    GroupBoxDevice = Group(Device, "Device");
    ComboBoxDevice = Combo(GroupBoxDevice, {});
    ComboBoxDevice->setMinimumContentsLength(20);

    QWidget* resources = Row(Device);
    GroupBoxAddress = Group(resources, "Address", true);
    ComboBoxBase = Combo(GroupBoxAddress, {});
    CheckBoxTest = Place(GroupBoxAddress, new TCheckBox("?"));
    GroupBoxIRQ = Group(resources, "IRQ");
    ComboBoxIRQ = Combo(GroupBoxIRQ, {});
    GroupBoxDRQ = Group(resources, "DRQ");
    ComboBoxDRQ = Combo(GroupBoxDRQ, {});
    // The lists change with the board: each entry is shown whole ("11", not "1").
    for (TComboBox* list : {ComboBoxBase, ComboBoxIRQ, ComboBoxDRQ})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    GroupBoxSencivity = Group(Device, "Range", true);
    ComboBoxSencivity = Combo(GroupBoxSencivity, {}, true);
    for (int i = 0; i < State.RangeCount; ++i)
        ComboBoxSencivity->AddItem(ReadableFloatText(State.RangeList[i], Language));
    ButtonSetAxis = Place(GroupBoxSencivity, new TBitBtn);
    ButtonSetAxis->setFixedSize(19, 10);
    ButtonSetAxis->setAutoDefault(false);
    ButtonSetAxis->setDefault(true);
    LabelSencVlt = Label(GroupBoxSencivity, "Volts");
    CheckBox8 = Place(GroupBoxSencivity, new TCheckBox("Set manual"));
    ComboBoxSencivity->setEnabled(false);
}

void TSettingsWindowForm::ShowRangeDecimalPoints()
{
    TComboBox* ranges = ComboBoxSencivity;
    for (int i = 0; i < ranges->ItemCount(); ++i)
        ranges->setItemText(i, WithDecimalPoint(ranges->Item(i), Language));
    const QSignalBlocker quiet(ranges);
    ranges->SetText(WithDecimalPoint(ranges->Text(), Language));
}

void TSettingsWindowForm::BuildDeviceMenu()
{
    PopupMenu1 = new QMenu(this);
    const auto item = [this](const char* caption, int tag) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setCheckable(true);
        SetControlTag(action, tag);
        return action;
    };
    PMUseSlaveBasMaster = item("Use Slave/BasMaster", 1);
    PMUseFirstSecondchannel = item("Use First/Second channel", 2);
    PMUsemasterslavemode = item("Use master/slave mode", 3);
    PMUseinternalExternalclock = item("Use internal/External clock", 4);
    Device->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Device, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { PopupMenu1->popup(Device->mapToGlobal(point)); });
}

void TSettingsWindowForm::CheckBox8Click(QObject*)
{
    ApplyManualInputRange(CheckBox8->Checked());
}

void TSettingsWindowForm::ApplyManualInputRange(bool manual)
{
    ComboBoxSencivity->setEnabled(manual);
    TMainWindowForm* main = MainForm();
    if (manual || !main || !main->session().TakeBoardInputRange())
        return;
    ComboBoxSencivity->SetItemIndex(-1);
    const QString boardRange = ReadableFloatText(main->State.DeviceRange, Language);
    main->State.TypedRangeText = boardRange.toStdString();
    ComboBoxSencivity->SetText(boardRange);
    main->InvalidatePlot();
}
