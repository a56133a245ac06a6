/*
 * Builds the channel-range group in the tool bar: two lists side by side in a row inside the group
 * box. A change in either list passes both current indices to Report with OnRangeChosen. Show
 * refills both lists with channel numbers and sets their choices, and LanguageTexts supplies the
 * group caption.
 */
#include "ui/toolbar/ChannelGroup.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/toolbar/ToolBarParts.h"

#include <QHBoxLayout>

namespace {

// Creates the list inside parent and adds it to parent's layout, which must already be set.
TComboBox* ChannelList(const char* name, QWidget* parent)
{
    auto* list = new TComboBox(parent);
    list->setObjectName(name);
    parent->layout()->addWidget(list);
    return list;
}

}  // namespace

ChannelGroup::ChannelGroup(QToolBar& bar) : QObject(&bar)
{
    GroupBoxCh = ToolGroup("GroupBoxCh", &bar, "From - To (ch)");
    auto* range = new QWidget(GroupBoxCh);
    range->setLayout(new QHBoxLayout);
    ComboBoxCh = ChannelList("ComboBoxCh", range);
    ComboBoxCh1 = ChannelList("ComboBoxCh1", range);
    GroupBoxCh->layout()->addWidget(range);
    // Both lists share one handler, so a change in either reports the whole pair.
    for (TComboBox* list : {ComboBoxCh, ComboBoxCh1})
        list->OnChange = [this](QObject*) {
            Report("ComboBoxChChange", OnRangeChosen, ComboBoxCh->ItemIndex(), ComboBoxCh1->ItemIndex());
        };
}

void ChannelGroup::Show(const MainWindowState& state)
{
    QStringList channels;
    // The items are the numbers 0 to ChannelListLength - 1; for example, a length of 4 gives "0"
    // to "3". A length of zero or less leaves both lists empty.
    for (int i = 0; i < state.ChannelListLength; ++i)
        channels << QString::number(i);
    ShowItems(ComboBoxCh, channels, state.FromChannel);
    ShowItems(ComboBoxCh1, channels, state.ToChannel);
    // Only the first list is disabled, and only when DeviceMode is 1; the last list stays enabled.
    ComboBoxCh->setEnabled(state.DeviceMode != 1);
}

std::vector<ControlText> ChannelGroup::LanguageTexts()
{
    return {{GroupBoxCh, {"From - To (ch)", "Каналы(от - до)"}}};
}
