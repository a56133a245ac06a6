/*
 * Lays out one check box per channel in columns of four. CreateBoxes builds the boxes on demand
 * rather than in the constructor. Show ticks them from ChannelSelected, and ShowChannelCount hides
 * the boxes past the channel count. A click reports the channel and the box's new state.
 */
#include "ui/settings/ChannelSelectionPage.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/ControlTag.h"
#include "ui/settings/PageEvents.h"

namespace {

constexpr int kBoxesPerColumn = 4;
constexpr int kColumnWidth = 40;
constexpr int kRowHeight = 25;

}  // namespace

ChannelSelectionPage::ChannelSelectionPage(QWidget* parent) : QWidget(parent)
{
    // The page holds eight columns of 40 plus a 20 margin, 340 wide, and four rows of 25, 100
    // high.
    setMinimumSize(8 * kColumnWidth + 20, kBoxesPerColumn * kRowHeight);
}

void ChannelSelectionPage::CreateBoxes()
{
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        // A slot that is already filled is skipped, so a second call adds no duplicate boxes.
        if (ChannelSelectBoxes[i])
            continue;
        auto* box = new TCheckBox(QString::number(i), this);
        box->setObjectName(QStringLiteral("ChannelSelectBox%1").arg(i));
        SetControlTag(box, i);
        // Box i goes to column i / 4 and row i % 4. For example, box 9 lands at x 90, y 25.
        box->move((i / kBoxesPerColumn) * kColumnWidth + 10, (i % kBoxesPerColumn) * kRowHeight);
        box->show();
        box->OnClick = [this, box, i](QObject*) { Report("ChannelSelectBoxClick", OnChannelClicked, i, box->Checked()); };
        ChannelSelectBoxes[i] = box;
    }
}

void ChannelSelectionPage::Show(const MainWindowState& state)
{
    // Slots are null until CreateBoxes has run, and those are skipped.
    for (int i = 0; i < MAX_CHANNELS; ++i)
        if (ChannelSelectBoxes[i])
            ShowChecked(ChannelSelectBoxes[i], state.ChannelSelected[i] != 0);
}

void ChannelSelectionPage::ShowChannelCount(int n)
{
    // A count of zero or less hides every box, and a count of MAX_CHANNELS or more shows them all.
    for (int i = 0; i < MAX_CHANNELS; ++i)
        if (ChannelSelectBoxes[i])
            ChannelSelectBoxes[i]->setVisible(i < n);
}

std::vector<ControlText> ChannelSelectionPage::LanguageTexts()
{
    return {{this, {"Channel select", "Выбор каналов"}, TextPart::PageCaption}};
}
