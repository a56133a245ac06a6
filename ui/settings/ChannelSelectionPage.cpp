// The channel-selection page: with channels grouped by the rate mode, one channel of each
// group is chosen.
#include "ui/MainWindowForm.h"
#include "ui/SettingsWindowForm.h"
#include "ui/settings/ControlTag.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kBoxesPerColumn = 4;
constexpr int kColumnWidth = 40;
constexpr int kRowHeight = 25;

}  // namespace

void TSettingsWindowForm::BuildChannelSelectionPage()
{
    PageChannelSelection = new QWidget;
    PageChannelSelection->setMinimumSize(8 * kColumnWidth + 20, kBoxesPerColumn * kRowHeight);
    AddPage(PageChannelSelection, "Channel selection", 14);
}

void TSettingsWindowForm::CreateChannelSelectBoxes()
{
    for (int i = 0; i < static_cast<int>(ChannelSelectBoxes.size()); ++i) {
        if (ChannelSelectBoxes[i])
            continue;
        auto* box = new TCheckBox(QString::number(i), PageChannelSelection);
        SetControlTag(box, i);
        box->move((i / kBoxesPerColumn) * kColumnWidth + 10, (i % kBoxesPerColumn) * kRowHeight);
        box->show();
        ChannelSelectBoxes[i] = box;
    }
}

// Changes a box without running its click handler.
void TSettingsWindowForm::SetChannelSelectBox(TCheckBox* box, bool checked)
{
    const QSignalBlocker quiet(box);
    box->SetChecked(checked);
}

void TSettingsWindowForm::ChannelSelectBoxClick(QObject* sender)
{
    KeepOneChannelOfGroup(sender);
    if (OnChannelSelectionChange)
        OnChannelSelectionChange();
}

void TSettingsWindowForm::KeepOneChannelOfGroup(QObject* sender)
{
    const TMainWindowForm* main = MainForm();
    const int group = main ? main->State.RateMode : 1;
    auto* box = qobject_cast<TCheckBox*>(sender);
    const int index = ControlTag(box);
    if (group <= 1 || !box || index < 0 || index >= static_cast<int>(ChannelSelectBoxes.size()))
        return;
    if (!box->Checked()) {
        SetChannelSelectBox(box, true);
        return;
    }
    const int first = index / group * group;
    for (int i = first; i < first + group && i < static_cast<int>(ChannelSelectBoxes.size()); ++i)
        if (i != index)
            SetChannelSelectBox(ChannelSelectBoxes[i], false);
}

void TSettingsWindowForm::InitChannelSelectBoxes()
{
    const TMainWindowForm* main = MainForm();
    if (!main || (main->State.RateMode != 2 && main->State.RateMode != 4))
        return;
    const int group = main->State.RateMode;
    const int boxes = static_cast<int>(ChannelSelectBoxes.size());
    int n = std::clamp(main->State.SyncInputCount, 2, boxes);
    n = std::min(std::max(n, main->State.DeviceChannels), boxes);
    for (int first = 0; first + group <= n; first += group)
        for (int i = first; i < first + group; ++i)
            SetChannelSelectBox(ChannelSelectBoxes[i], i == first);
}

void TSettingsWindowForm::ShowChannelSelectBoxes(int n)
{
    for (int i = 0; i < static_cast<int>(ChannelSelectBoxes.size()); ++i)
        ChannelSelectBoxes[i]->setVisible(i < n);
}
