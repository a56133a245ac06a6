/*
 * Builds the device page: a board list, base, IRQ and DRQ lists, a test switch, an editable range
 * list with an apply button, and a context menu of four checkable options. Show writes state into
 * all of these. ShowResources and ClearResources fill or empty the resource lists for the board in
 * use. Every action a person takes goes out through one of the On callbacks. In the range list,
 * typing drops the chosen item and reports the text, and Enter clicks ButtonSetAxis, which reports
 * OnRangeApplied.
 */
#include "ui/settings/DevicePage.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/ControlTag.h"
#include "ui/settings/FloatText.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace settings_layout;

namespace {

QString BaseAddressText(int address)
{
    char text[16];
    // The address is shown as uppercase hex, padded to at least three digits, with an h suffix.
    // For example, 0x20 becomes "020h" and 0x300 becomes "300h". Sixteen bytes hold even eight hex
    // digits, the h and the terminator.
    std::snprintf(text, sizeof text, "%03Xh", static_cast<unsigned>(address));
    return text;
}

QString NumberText(int number)
{
    return QString::number(number);
}

void ShowList(TComboBox* combo, const ResourceList& list, QString (*text)(int))
{
    // A list with no entries leaves the combo box untouched.
    if (!list.entries)
        return;
    QStringList items;
    for (int i = 0; i < list.count; ++i)
        items << text(list.entries[i]);
    // Filling with signals blocked keeps the new items from reporting a resource choice.
    const QSignalBlocker quiet(combo);
    combo->addItems(items);
}

}  // namespace

DevicePage::DevicePage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    GroupBoxDevice = Named(Group(this, "Device"), "GroupBoxDevice");
    ComboBoxDevice = Named(Combo(GroupBoxDevice, {}), "ComboBoxDevice");
    ComboBoxDevice->setMinimumContentsLength(20);

    QWidget* resources = Row(this);
    GroupBoxAddress = Named(Group(resources, "Address", true), "GroupBoxAddress");
    ComboBoxBase = Named(Combo(GroupBoxAddress, {}), "ComboBoxBase");
    CheckBoxTest = Named(Place(GroupBoxAddress, new TCheckBox("?")), "CheckBoxTest");
    GroupBoxIRQ = Named(Group(resources, "IRQ"), "GroupBoxIRQ");
    ComboBoxIRQ = Named(Combo(GroupBoxIRQ, {}), "ComboBoxIRQ");
    GroupBoxDRQ = Named(Group(resources, "DRQ"), "GroupBoxDRQ");
    ComboBoxDRQ = Named(Combo(GroupBoxDRQ, {}), "ComboBoxDRQ");
    // The lists change with the board: each entry is shown whole ("11", not "1").
    for (TComboBox* list : {ComboBoxBase, ComboBoxIRQ, ComboBoxDRQ})
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    GroupBoxSencivity = Named(Group(this, "Range", true), "GroupBoxSencivity");
    ComboBoxSencivity = Named(Combo(GroupBoxSencivity, {}, true), "ComboBoxSencivity");
    ButtonSetAxis = Named(Place(GroupBoxSencivity, new TBitBtn), "ButtonSetAxis");
    ButtonSetAxis->setFixedSize(19, 10);
    ButtonSetAxis->setAutoDefault(false);
    ButtonSetAxis->setDefault(true);
    LabelSencVlt = Named(Label(GroupBoxSencivity, "Volts"), "LabelSencVlt");
    CheckBox8 = Named(Place(GroupBoxSencivity, new TCheckBox("Set manual")), "CheckBox8");
    // The range list starts disabled. ShowRanges enables it only while the manual range is on.
    ComboBoxSencivity->setEnabled(false);
    // TakeTypedRanges must run after both ComboBoxSencivity and ButtonSetAxis exist, because it
    // connects the two.
    TakeTypedRanges();
    BuildOptionMenu();

    ComboBoxDevice->OnChange = [this](QObject*) {
        Report("ComboBoxDeviceChange", OnBoardChosen, ComboBoxDevice->ItemIndex());
    };
    // One helper serves all three lists. Each list reports its index tagged with its
    // BoardResource, so a single callback can tell them apart.
    const auto reportResource = [this](TComboBox* combo, BoardResource list) {
        combo->OnChange = [this, combo, list](QObject*) {
            Report("SetupDevice", OnResourceChosen, list, combo->ItemIndex());
        };
    };
    reportResource(ComboBoxBase, BoardResource::Base);
    reportResource(ComboBoxIRQ, BoardResource::Irq);
    reportResource(ComboBoxDRQ, BoardResource::Drq);
    CheckBoxTest->OnClick = [this](QObject*) { Report("CheckBoxTestClick", OnTestSwitched, CheckBoxTest->Checked()); };
    CheckBox8->OnClick = [this](QObject*) { Report("CheckBox8Click", OnManualRangeSwitched, CheckBox8->Checked()); };
    ComboBoxSencivity->OnChange = [this](QObject*) {
        Report("SensitivityChange", OnRangeChosen, ComboBoxSencivity->ItemIndex());
    };
    ButtonSetAxis->OnClick = [this](QObject*) { Report("SetManualInputRange", OnRangeApplied); };
}

// Typing into the range list leaves no listed range chosen, and Enter presses ButtonSetAxis;
// Enter never adds an item of its own.
void DevicePage::TakeTypedRanges()
{
    // Without NoInsert, Enter would add the typed text to the list as a new item.
    ComboBoxSencivity->setInsertPolicy(QComboBox::NoInsert);
    QLineEdit* edit = ComboBoxSencivity->lineEdit();
    // If the combo box has no line edit, typed ranges get no handling at all.
    if (!edit)
        return;
    connect(edit, &QLineEdit::returnPressed, ButtonSetAxis, &QPushButton::click);
    connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
        // When a listed range is chosen, typing first deselects it. Deselecting can replace the
        // edit's text, so the typed text and the cursor position are put back afterwards.
        if (ComboBoxSencivity->ItemIndex() >= 0) {
            const int cursor = edit->cursorPosition();
            ShowItem(ComboBoxSencivity, -1);
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
        // Every edit reports the whole text of the field.
        Report("RangeTyped", OnRangeTyped, text.toStdString());
    });
}

void DevicePage::BuildOptionMenu()
{
    PopupMenu1 = new QMenu(this);
    // Each item is checkable and carries its number, 1 to 4, as its tag. The triggered handler
    // reads that tag back to tell the items apart.
    const auto item = [this](const char* caption, const char* name, int tag) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        SetControlTag(action, tag);
        return action;
    };
    PMUseSlaveBasMaster = item("Use Slave/BasMaster", "PMUseSlaveBasMaster", 1);
    PMUseFirstSecondchannel = item("Use First/Second channel", "PMUseFirstSecondchannel", 2);
    PMUsemasterslavemode = item("Use master/slave mode", "PMUsemasterslavemode", 3);
    PMUseinternalExternalclock = item("Use internal/External clock", "PMUseinternalExternalclock", 4);
    // A right click anywhere on the page opens the menu at the clicked point, mapped to screen
    // coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { PopupMenu1->popup(mapToGlobal(point)); });
    connect(PopupMenu1, &QMenu::triggered, this, [this](QAction* action) {
        // Qt has already toggled the check mark by the time this runs, so the reported value is
        // the item's new state.
        Report("DeviceOptionMenuClick", OnOptionChosen, ControlTag(action), action->isChecked());
    });
}

void DevicePage::Show(const MainWindowState& state)
{
    ShowBoardList(state);
    ShowItem(ComboBoxBase, state.ChosenBaseIndex);
    ShowItem(ComboBoxIRQ, state.ChosenIrqIndex);
    ShowItem(ComboBoxDRQ, state.ChosenDrqIndex);
    ShowChecked(CheckBoxTest, state.TestAfterSetup != 0);
    ShowChecked(CheckBox8, state.ManualInputRange != 0);
    ShowRanges(state);
    const QSignalBlocker quiet(PopupMenu1);
    // Only the clock item is set from state. The other three items keep the checks that clicks
    // gave them.
    PMUseinternalExternalclock->setChecked(state.ExternalClock != 0);
}

void DevicePage::ShowBoardList(const MainWindowState& state)
{
    QStringList names;
    // The count is clamped to 0 to MAX_DEVICES, so a bad DeviceCount cannot read past DeviceNames.
    // The names are decoded from the local 8-bit encoding.
    for (int i = 0; i < std::clamp(state.DeviceCount, 0, MAX_DEVICES); ++i)
        names << QString::fromLocal8Bit(state.DeviceNames[i]);
    ShowItems(ComboBoxDevice, names);
    ShowItem(ComboBoxDevice, state.DeviceIndex);
}

void DevicePage::ShowRanges(const MainWindowState& state)
{
    // The count is clamped to the array size for the same reason as the device count.
    const int count = std::clamp(state.RangeCount, 0, static_cast<int>(std::size(state.RangeList)));
    QStringList ranges;
    for (int i = 0; i < count; ++i)
        ranges << ReadableFloatText(state.RangeList[i], state.Language);
    ShowItems(ComboBoxSencivity, ranges);
    // An index outside the list counts as none chosen. For example, with three ranges an index of
    // 5 becomes -1, and the typed text is shown instead.
    const int chosen = state.ChosenRangeIndex >= 0 && state.ChosenRangeIndex < count ? state.ChosenRangeIndex : -1;
    ShowItem(ComboBoxSencivity, chosen);
    if (chosen < 0) {
        const QString typed = WithDecimalPoint(QString::fromStdString(state.TypedRangeText), state.Language);
        // The text is rewritten only when it differs, and with signals blocked, so this write does
        // not report a typed range.
        if (ComboBoxSencivity->Text() != typed) {
            const QSignalBlocker quiet(ComboBoxSencivity);
            ComboBoxSencivity->SetText(typed);
        }
    }
    ComboBoxSencivity->setEnabled(state.ManualInputRange != 0);
}

void DevicePage::ShowResources(const BoardResources& resources)
{
    ShowList(ComboBoxBase, resources.base, BaseAddressText);
    ShowList(ComboBoxIRQ, resources.irq, NumberText);
    ShowList(ComboBoxDRQ, resources.drq, NumberText);
    // The IRQ list is offered from two entries and the DRQ list from one. A list with no entries
    // is not offered.
    ComboBoxIRQ->setEnabled(resources.irq.entries && resources.irq.count >= 2);
    ComboBoxDRQ->setEnabled(resources.drq.entries && resources.drq.count >= 1);
}

void DevicePage::ClearResources()
{
    for (TComboBox* list : {ComboBoxBase, ComboBoxIRQ, ComboBoxDRQ}) {
        // Clearing with signals blocked keeps the empty lists from reporting a resource choice.
        const QSignalBlocker quiet(list);
        list->ClearItems();
    }
    ComboBoxIRQ->setEnabled(false);
    ComboBoxDRQ->setEnabled(false);
}

void DevicePage::EnableTest(bool enabled)
{
    CheckBoxTest->setEnabled(enabled);
}

std::vector<ControlText> DevicePage::LanguageTexts()
{
    constexpr TextPart Hint = TextPart::Hint;
    return {
        {this, {"Device", "Устройство"}, TextPart::PageCaption},
        {GroupBoxDevice, {"Device", "Плата"}},
        {GroupBoxAddress, {"Address", "Адрес"}},
        {GroupBoxDRQ, {"DRQ", "ПДП"}},
        {GroupBoxIRQ, {"IRQ", "ЛЗП"}},
        {GroupBoxSencivity, {"Range", "Диапазон"}},
        {LabelSencVlt, {"Volts", "Вольт"}},
        {CheckBox8, {"Set manual", "Вручную"}},
        {CheckBox8, {"Set the input range manually", "Установить входной диапазон вручную"}, Hint},
        {ButtonSetAxis, {"Apply the typed input range", "Применить введённый входной диапазон"}, Hint},
    };
}
