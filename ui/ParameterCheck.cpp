// The parameter check as the window asks for it: the requested values come from the records the
// controls write, the engine has the driver check them, and the controls show what was taken.
#include "engine/Parameters.h"
#include "engine/Trace.h"
#include "ui/MainWindowForm.h"

#include <cstdint>

namespace {

constexpr LocalText kCheckFailed{"Parameter check failed", "Ошибка при проверке параметров"};

// The settings window's trigger and multi-record controls as the check takes them back.
class WindowCheckView : public CheckView {
public:
    // Settings must exist when the view is made, because s_ binds to it.
    explicit WindowCheckView(TMainWindowForm& form) : form_(form), s_(*form.Settings) { }

    void ShowRecordSyncDelay(int delay) override { s_.EditDelay->SetText(QString::number(delay)); }
    void ShowPacketNumber(int packets) override { s_.TrackBarPacketNumber->SetPosition(packets); }
    void ShowSyncLevel(int level) override { s_.EditSyncLevel->SetText(QString::number(level)); }
    // Shows SyncLevel, SyncDelay and Prehistory as the records now hold them.
    void ShowTriggerValues() override
    {
        s_.update();
        s_.EditSyncLevel->SetText(QString::number(form_.State.SyncLevel));
        s_.EditDelay->SetText(QString::number(form_.State.SyncDelay));
        s_.EditPrehist->SetText(QString::number(form_.State.Prehistory));
    }
    void ChannelPairChanged() override { form_.ChannelPairChange(); }
    void ShowPlainChannelCount(int count) override
    {
        form_.UpdateFreqTrackBar(count);
        form_.UpdateSizeTrackBar(count);
    }

private:
    TMainWindowForm& form_;
    TSettingsWindowForm& s_;
};

}  // namespace

void TMainWindowForm::Check(bool channelsFromCombos)
{
    TraceScope trace("Check [ADC=%016llX]",
                     static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(State.ADC)));
    // Nothing is checked without a device that is ready.
    if (!State.ADC || !State.DeviceReady)
        return;
    try {
        TSettingsWindowForm& s = *Settings;
        float rate = RateInForceAsAsked(State);
        // The mode is saved so the channel selection is redone only when RequestedRate changes it.
        int previousMode = State.RateMode;
        RequestedRate(State, rate, State.RateMode);
        if (State.HasChannelSelection) {
            // The channel selection page is shown only for RateMode above 1.
            s.SetPageVisible(s.PageChannelSelection, State.RateMode > 1);
            if (State.RateMode != previousMode) {
                s.InitChannelSelectBoxes();
                TakeChannelSelection();
            }
        }

        int first;
        int count;
        if (channelsFromCombos) {
            FillChannelCombos(&first, &count);
        } else {
            first = State.FromChannel;
            // Example: FromChannel 2 and ToChannel 5 give first 2 and count 4.
            count = State.ToChannel - State.FromChannel + 1;
        }
        KeepChannelRangeValid(first, count);

        int size = State.BlockSize;
        GetSizeSetting(&size, &previousMode);
        State.BlockSize = size;

        const int gain = ChosenGain(State);

        WindowCheckView view(*this);
        const int result = CheckRecord(State, view, first, count, rate, size, gain);
        // A failed check is traced and shown in the status, but the values below are still stored.
        if (result <= 0) {
            TraceLine("\r\nInit check failed, code %d", result);
            ShowEngineStatus(Localized(kCheckFailed));
        }

        State.FirstChannel = first;
        State.ChannelsRequested = count;
        s.SetChannelRange(first, first + count - 1);

        // The block size is checked again against the channel count the check left.
        size = CheckedBlockSize(State, size, count);
        State.BlockSize = size;
        UpdateSizeFreqCaptions(size, rate);
        State.RoundedRate = TruncatedRate(rate);
        State.Gain = gain;
    } catch (...) {
        TraceScope exception("Exception in %s", "Check");
    }
}
