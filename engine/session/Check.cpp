// The parameter check: the requested values come from the records the controls write, the driver
// checks them, and the controls show what was taken. Also the steps that end in a check: a
// changed setting and the sliders' shared ranges.
#include "engine/Parameters.h"
#include "engine/ToolBarSliders.h"
#include "engine/Trace.h"
#include "engine/session/Session.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr LocalText kCheckFailed{"Parameter check failed", "Ошибка при проверке параметров"};

}  // namespace

// What the check shows while it goes on: the view's, and the sliders of a plain board's
// channels, which ask the driver for their range.
class Session::CheckSteps : public CheckView {
public:
    explicit CheckSteps(Session& session) : session_(session) { }

    // The delay the board took goes to it as typed until the check shows the values in force.
    void ShowRecordSyncDelay(int delay) override
    {
        MainWindowState& state = session_.State;
        state.TypedSyncDelayText = std::to_string(delay);
        state.TypedSyncDelay = delay;
        session_.view_.ShowSyncPage();
    }
    void ShowPacketNumber(int packets) override { session_.view_.ShowPacketNumber(packets); }
    void ShowSyncLevel(int level) override
    {
        session_.State.TypedSyncLevel = std::to_string(level);
        session_.view_.ShowSyncPage();
    }
    void ShowTriggerValues() override
    {
        session_.TypeTriggerValues();
        session_.view_.ShowSyncPage();
    }
    void ChannelPairChanged() override { session_.view_.ChannelPairChanged(); }
    void ShowPlainChannelCount(int count) override
    {
        session_.UpdateFreqTrackBar(count);
        session_.UpdateSizeTrackBar(count);
    }

private:
    Session& session_;
};

void Session::Check(bool channelsFromCombos)
{
    TraceScope trace("Check [ADC=%016llX]",
                     static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(State.ADC)));
    if (!State.ADC || !State.DeviceReady)
        return;
    try {
        float rate = RateInForceAsAsked(State);
        int previousMode = State.RateMode;
        RequestedRate(State, rate, State.RateMode);
        if (State.HasChannelSelection) {
            if (State.RateMode != previousMode)
                TickFirstChannelOfGroups();
            view_.ShowChannelSelectionPage(State.RateMode != previousMode);
        }

        int first;
        int count;
        if (channelsFromCombos) {
            FillChannelCombos(&first, &count);
        } else {
            first = State.FromChannel;
            count = State.ToChannel - State.FromChannel + 1;
        }
        KeepChannelRangeValid(first, count);

        int size = State.BlockSize;
        GetSizeSetting(&size, &previousMode);
        State.BlockSize = size;

        const int gain = ChosenGain(State);

        CheckSteps steps(*this);
        const int result = CheckRecord(State, steps, first, count, rate, size, gain);
        if (result <= 0) {
            TraceLine("\r\nInit check failed, code %d", result);
            view_.ShowStatus(Localized(kCheckFailed), true);
        } else {
            // A check that fails no more (a hot-plug board back after its checks failed while
            // it was away) leaves no failure said.
            view_.WithdrawStatus(Localized(kCheckFailed));
        }

        State.FirstChannel = first;
        State.ChannelsRequested = count;
        view_.ShowChannelRange(first, first + count - 1);

        size = CheckedBlockSize(State, size, count);
        State.BlockSize = size;
        ShowBlockSizeAndRate(size, rate);
        State.RoundedRate = TruncatedRate(rate);
        State.Gain = gain;
    } catch (...) {
        TraceScope exception("Exception in %s", "Check");
    }
}

void Session::ParametersChanged(bool sizeChanged)
{
    State.ParamsDirty = 1;
    if (State.RebuildingControls)
        return;
    Check(true);
    State.ParamsDirty = 1;
    if (sizeChanged)
        State.AverageStarted = 0;
    if (State.Running) {
        view_.PostContinuation(0);
        return;
    }
    State.PendingBlock = State.AppliedBlockSize;
    if (ProcessData())
        view_.InvalidatePlot();
}

// The slider moves by the steps that keep the block's samples when the rate mode changes, as
// far as it can; the record's slider then gives the size.
void Session::GetSizeSetting(int* size, int* previousRateMode)
{
    if (MoveSizeSliderForRateMode(State, *previousRateMode))
        view_.ShowSizeSliderPosition();
    RequestedBlockSize(State, *size);
}

void Session::FillChannelCombos(int* first, int* count)
{
    int view = State.ViewChannel;
    int from = State.FromChannel;
    int to = State.ToChannel;
    const int previousFirst = std::min(from, to);
    const int previousCount = std::max(from, to) - previousFirst + 1;

    int n = State.DeviceChannels;
    if (State.RateMode == 4)
        n /= 4;
    else if (State.RateMode == 2)
        n /= 2;
    n = std::clamp(n, 1, MAX_CHANNELS);

    from = std::clamp(from, 0, n - 1);
    if (State.DeviceMode == 1)
        from = 0;
    State.ChannelListLength = n;
    to = std::clamp(to, 0, n - 1);
    if (from > to)
        from = to;
    State.FromChannel = from;
    State.ToChannel = to;
    if (view > n || previousCount < view || view < 0)
        view = 0;
    State.ViewChannel = view;
    view_.ShowChannelControls();
    view_.ShowChannelRange(from, to);
    *first = from;
    *count = to - from + 1;
}

void Session::UpdateFreqTrackBar(int channels)
{
    if (State.RateList || !State.ADC)
        return;
    float max = 0.0f;
    if (State.ADC->Param(ADCP_RATE_MAX, &max) < 1 || !std::isfinite(max) || max <= 0.0f)
        return;
    TakeSharedRateSliderTop(State, max, channels);
    view_.ShowRateSliderRange();
}

void Session::UpdateSizeTrackBar(int channels)
{
    if (State.SizeList || !State.ADC)
        return;
    const AdcExtendedCaps* record = nullptr;
    if (State.ADC->Param(ADCP_EXT_CAPS, &record) <= 0)
        record = nullptr;
    TakeSharedSizeSliderTop(State, record && (record->flags & ADCEXT_RATE_PER_CHANNEL), channels);
    view_.ShowSizeSliderRange();
}

void Session::ShowBlockSizeAndRate(int size, float rate)
{
    if (rate != 0.0f)
        State.HeaderRate = rate;
    view_.ShowSizeAndRate(size, rate);
}
