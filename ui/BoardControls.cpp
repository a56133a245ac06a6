// The settings window's device page and the main window's acquisition controls shown as the
// session rebuilds them from what the board offers.
#include "engine/Capabilities.h"
#include "engine/Parameters.h"
#include "ui/ChannelControls.h"
#include "ui/GainsWindow.h"
#include "ui/InputPageControls.h"
#include "ui/MainWindowForm.h"
#include "ui/QtText.h"
#include "ui/SizeRateControls.h"
#include "ui/settings/ControlTag.h"
#include "ui/settings/SettingsTexts.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kDeviceTabImage = 10;  // the device page's picture in the settings window's ImageList1

}  // namespace

void TMainWindowForm::ClearDeviceLists()
{
    // The device page's resource lists are emptied, and the input page stops offering input kinds.
    Settings->Device->ClearResources();
    inputPage_->ShowInputKinds(false);
}

void TMainWindowForm::ShowBoardResources(const BoardResources& resources)
{
    // The resources are shown first, and then the whole device page is redrawn from State.
    Settings->Device->ShowResources(resources);
    Settings->Device->Show(State);
}

void TMainWindowForm::ShowBoardRange(float)
{
    SwitchDeviceTabImage();
    Settings->Device->Show(State);
    // The scale of the axis and of the read-outs follows the new board's range at once, not
    // only after its first gain change.
    session_.ApplyYScale();
}

void TMainWindowForm::SwitchDeviceTabImage()
{
    // After one failed copy, the flag stays 0, and this method makes no further attempts.
    if (!State.DeviceTabImageOk)
        return;
    try {
        TSettingsWindowForm& s = *Settings;
        // Device mode 1 takes picture 1 of ImageList3; any other mode takes picture 0. The picture
        // is copied into slot kDeviceTabImage of ImageList1.
        if (!CopyImageListBitmap(s.ImageList3, State.DeviceMode == 1 ? 1 : 0, s.ImageList1, kDeviceTabImage))
            throw std::runtime_error("device tab picture");
        s.RefreshTabImages();
    } catch (...) {
        // The tabs go without pictures rather than show the wrong one.
        Settings->ImageList1.clear();
        Settings->RefreshTabImages();
        State.DeviceTabImageOk = 0;
    }
}

void TMainWindowForm::ClearAcquisitionControls()
{
    // The gain rows go, the channel tool bar is redrawn, burst rate is withdrawn, and size and
    // rate controls are offered only while an ADC is loaded.
    DropGainRows();
    channelControls_->Show();
    Settings->TabSheetInput->OfferBurstRate(false);
    sizeRate_->Offer(State.ADC != nullptr);
}

void TMainWindowForm::EnableChannelLists()
{
    channelControls_->Show();
    ToolButton8->setEnabled(true);
    // The burst rate is offered only when the board offers burst mode and PackMode is nonzero.
    if (State.BurstModeOffered)
        Settings->TabSheetInput->OfferBurstRate(State.PackMode != 0);
}

void TMainWindowForm::ShowPacketLists()
{
    TComboBox* sizes = Settings->ComboBoxPacketSizeList;
    sizes->ClearItems();
    // The list is capped at kMaxListEntries even when the board reports more sizes.
    for (int i = 0; i < State.PacketSizeCount && i < kMaxListEntries; ++i)
        sizes->AddItem(QString::number(State.PacketSizeList[i]));
    ShowStoredPacketValues();
    // The typed delay is reset to "0" before the Sync page is redrawn.
    session_.SyncDelayTyped("0");
    view_.ShowSyncPage();
}

void TMainWindowForm::ShowStoredPacketValues()
{
    const int index = Settings->StoredPacketSizeIndex;
    const int listed = std::clamp(State.PacketSizeCount, 0, kMaxListEntries);
    // A stored index beyond the listed sizes leaves the list with no selection (-1).
    Settings->ComboBoxPacketSizeList->SetItemIndex(index >= 0 && index < listed ? index : -1);
    TTrackBar* number = Settings->TrackBarPacketNumber;
    // The list's index is set first, and State.PacketSizeIndex follows it, so the limit here is
    // computed from the size just shown. The position is set after the maximum so that the old
    // maximum does not clamp it.
    number->SetMax(PacketNumberLimit(State, State.PacketSizeIndex));
    number->SetPosition(Settings->StoredPacketNumber);
    Settings->EditPacketNumber->SetText(QString::number(State.PacketNumber));
}

void TMainWindowForm::ShowBoardChannels(int listed)
{
    channelControls_->Show();
    // With channels listed, the channel range collapses to the first channel alone.
    if (listed > 0) {
        Settings->SetChannelRange(State.FirstChannel, State.FirstChannel);
        ShowChannelMenuItems(0, listed);
        DrawChannelGlyph(State.FirstChannel);
        ShowChannelMenuItems(State.FirstChannel, listed);
    }
    inputPage_->ShowChannelPairs();
}

void TMainWindowForm::BuildGainFrames()
{
    // Both gain arrays are emptied before the rebuild, so each row below adds exactly one entry to
    // each.
    State.ChannelGains.Truncate(0);
    State.AppliedChannelGains.Truncate(0);
    // With no gain list, no gains or no pop-up, the rows are dropped and no row is built.
    if (!State.GainList || State.GainCount <= 0 || !GainsPopup) {
        DropGainRows();
        return;
    }
    GainsPopup->SetChannelCount(State.DeviceChannels, [this](QObject* sender) { ChannelGainChange(sender); });
    // Each row offers at most kMaxListEntries gains.
    const int gains = std::min(State.GainCount, kMaxListEntries);
    for (int c = 0; c < GainsPopup->RowCount(); ++c) {
        TComboBox* list = GainsPopup->Row(c)->ComboBox1;
        list->ClearItems();
        for (int i = 0; i < gains; ++i)
            list->AddItem(QString::number(State.GainList[i]));
        // Every row starts at the first gain, and both the chosen and the applied arrays record
        // it, so the two begin equal.
        list->SetItemIndex(0);
        State.ChannelGains.Add(State.GainList[0]);
        State.AppliedChannelGains.Add(State.GainList[0]);
    }
    GainsPopup->SetLanguage(State.Language);
}

void TMainWindowForm::DropGainRows()
{
    State.ChannelGains.Truncate(0);
    State.AppliedChannelGains.Truncate(0);
    if (GainsPopup) {
        GainsPopup->hide();
        // A count of 0 with no handler leaves the pop-up without rows.
        GainsPopup->SetChannelCount(0, nullptr);
    }
}

void TMainWindowForm::ChannelGainChange(QObject* sender)
{
    // Senders that are not combo boxes are ignored; the combo's control tag goes to the session
    // with the chosen item.
    if (const auto* combo = qobject_cast<const TComboBox*>(sender))
        session().ChannelGainChosen(ControlTag(combo), combo->ItemIndex());
}
