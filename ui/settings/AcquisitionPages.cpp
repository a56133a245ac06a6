// The multi-record and gains pages. Their handlers belong to the main window, except entering
// the multi-record page.
#include "ui/SettingsWindowForm.h"
#include "ui/settings/PageLayout.h"

#include <QGridLayout>

using namespace settings_layout;

namespace {

// Capped at 80 pixels so that a short number field does not stretch across its row.
TEdit* Edit(QWidget* parent, const QString& text)
{
    auto* edit = Place(parent, new TEdit);
    edit->SetText(text);
    edit->setMaximumWidth(80);
    return edit;
}

}  // namespace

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
    // The packet number gets a slider limited to 1 to 16, hidden here, beside an edit starting at
    // "1" and a slider button.
    TrackBarPacketNumber = Place(number, new TTrackBar);
    TrackBarPacketNumber->setOrientation(Qt::Horizontal);
    TrackBarPacketNumber->SetMin(1);
    TrackBarPacketNumber->SetMax(16);
    TrackBarPacketNumber->hide();
    EditPacketNumber = Edit(number, "1");
    ButtonPacketNumber = SliderButton(number);
}

void TSettingsWindowForm::BuildGainsPage()
{
    Gains = NewPage();
    AddPage(Gains, "Gains", 11);

    GroupBoxGains = Group(Gains, "Channel: gain");
    QWidget* value = Row(GroupBoxGains);
    LabelGains = Label(value, "Gain");
    ComboBoxGainsValue = Combo(value, {});
    // Several items can be selected at once; they run top to bottom and wrap into further columns,
    // laid out again as the list resizes.
    ListBoxGains = Place(GroupBoxGains, new QListWidget);
    ListBoxGains->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxGains->setFlow(QListView::TopToBottom);
    ListBoxGains->setWrapping(true);
    ListBoxGains->setResizeMode(QListView::Adjust);
    // Built with the other pages but hidden from the start.
    SetPageVisible(Gains, false);
}

void TSettingsWindowForm::TabSheetMultiRecordEnter(QObject* sender)
{
    // Only passes the sender on to OnMultiRecordEnter, and does nothing when that handler is
    // unset.
    FireEvent(OnMultiRecordEnter, sender);
}
