/*
 * Puts a view combo box in a captioned group of the upper bar, fills it from the records and
 * reports the item a person picks.
 */
#include "ui/toolbar/ViewGroup.h"

#include "ui/MainWindowTexts.h"
#include "ui/QtText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/toolbar/ToolBarParts.h"

// The group object is parented to the bar, so it is deleted with the bar.
ViewGroup::ViewGroup(QToolBar& bar) : QObject(&bar)
{
    GroupBoxFFT = ToolGroup("GroupBoxFFT", &bar, "View");
    ComboBoxView = new TComboBox(GroupBoxFFT);
    ComboBoxView->setObjectName("ComboBoxView");
    GroupBoxFFT->layout()->addWidget(ComboBoxView);
    ComboBoxView->OnChange = [this](QObject*) {
        Report("OnChangeComboBoxView", OnViewChosen, ComboBoxView->ItemIndex());
    };
}

void ViewGroup::Show(const MainWindowState& state)
{
    // Three channels give the items all, 0, 1, 2; with no channels the list is empty, with no
    // "all" item either.
    QStringList views;
    if (state.ChannelListLength > 0)
        views << QText(ViewAllChannels, state.Language);
    for (int i = 0; i < state.ChannelListLength; ++i)
        views << QString::number(i);
    ShowItems(ComboBoxView, views, state.ViewChannel);
}

std::vector<ControlText> ViewGroup::LanguageTexts()
{
    return {
        {GroupBoxFFT, {"View", "Вид"}},
        {ComboBoxView, ViewAllChannels, TextPart::Item, 0},
    };
}
