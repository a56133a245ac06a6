#include "engine/AcquisitionCycle.h"

#include "engine/Trace.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr LocalText kNoMemory{"no memory for %1 samples", "нет памяти для %1 отсчётов"};
constexpr LocalText kCallFailed{"%1 returned %2", "%1 вернул %2"};
constexpr LocalText kAcquiringBlock{"Acquiring the block: %1 of %2", "Сбор блока: %1 из %2"};
constexpr LocalText kWaitingForTrigger{"Waiting for the trigger: %1", "Ожидание синхронизации: %1"};
constexpr LocalText kWaitingForBlock{"Waiting for the block: %1", "Ожидание блока: %1"};
constexpr LocalText kSeconds{"%1 s", "%1 с"};
constexpr LocalText kMinutes{"%1 min %2 s", "%1 мин %2 с"};
constexpr LocalText kHours{"%1 h %2 min", "%1 ч %2 мин"};
// Blocks shorter than this come and go without a word.
constexpr double kQuietWaitSeconds = 1.0;

// Whole seconds as a person reads a wait: "42 s", "2 min 11 s", "3 h 5 min".
std::string DurationText(double seconds, int language)
{
    const long long whole = seconds > 0 && seconds < 1e15 ? static_cast<long long>(seconds) : 0;
    if (whole < 60)
        return FormatText(kSeconds, language, {std::to_string(whole)});
    if (whole < 3600)
        return FormatText(kMinutes, language, {std::to_string(whole / 60), std::to_string(whole % 60)});
    return FormatText(kHours, language, {std::to_string(whole / 3600), std::to_string(whole % 3600 / 60)});
}

}  // namespace

ReadyOutcome CheckReady(MainWindowState& state, bool blockAwaited)
{
    // A tick or a message that arrives after a stop belongs to no block of this run:
    // the last block has been handled (searched, saved, processed) already.
    if (!state.Running)
        return ReadyOutcome::Stopped;
    if (state.HotPlug && !state.DeviceConnected)
        return ReadyOutcome::NotAwaited;
    // A message of an earlier start, or a tick while no start waits for its block (the
    // block was read, the start refused, or the new start not yet confirmed): reading now
    // would stop the block in progress before it is complete.
    if (!blockAwaited)
        return ReadyOutcome::NotAwaited;
    if (!state.NotifyMode && state.ADC) {
        int ready = 0;
        const int answered = state.ADC->Param(ADCP_READY, &ready);
        if (!ready) {
            int power = 1;
            if (state.ADC->Param(ADCP_POWER_STATE, &power) && power == 0)
                return ReadyOutcome::PowerOff;
            // The block in progress went with the board: should the board be back before
            // the next connection check, that check must still take it up again.
            if (answered < 1 && state.HotPlug && !BoardPresent(state))
                return ReadyOutcome::BoardAway;
            return ReadyOutcome::NotReady;
        }
    }
    return ReadyOutcome::BlockReady;
}

bool BoardPresent(MainWindowState& state)
{
    if (!state.ADC || !state.DeviceConnected)
        return false;
    int connected = 1;
    state.ADC->Param(ADCP_CONNECTED, &connected);
    return connected != 0;
}

BlockRead ReadBlock(MainWindowState& state)
{
    BlockRead read;
    if (state.ToChannel - state.FromChannel >= 0) {
        int inUse = state.ToChannel - state.FromChannel + 1;
        state.ADC->Param(ADCP_CHANNELS_IN_USE, &inUse);
    }
    state.ADC->Stop();

    int flags = ADC_READ_PLAIN;
    std::int64_t count = static_cast<std::int64_t>(state.PendingBlock) * state.ChannelCount;
    if (state.DeviceMode == 1 && !(state.DeviceCaps & ADCCAP_ALL_CHANNELS)) {
        if (state.ChannelCount > 1) {
            int inUse = state.ChannelCount;
            state.ADC->Param(ADCP_CHANNELS_IN_USE, &inUse);
            state.BufferChannels = state.ChannelCount;
            flags = ADC_READ_INTERLEAVED;
        } else {
            state.BufferChannels = 1;
            flags = state.AppliedFirstChannel == 0 ? ADC_READ_CHANNEL_0 : ADC_READ_CHANNEL_N;
            count = state.PendingBlock;
        }
    } else {
        state.BufferChannels = state.ChannelCount;
        if (state.SoftSync && state.SyncOn)
            count *= 2;  // the software trigger scans into the second block
    }

    // The buffer always holds exactly what the driver is asked for; a size that cannot be
    // held (none, too large, or memory refused) reads nothing rather than hand the driver
    // a buffer it would overrun.
    if (count <= 0 || count > INT_MAX || !state.Samples.Resize(static_cast<int>(count), false)
        || state.Samples.IsEmpty()) {
        state.DataValid = 0;
        TraceLine("\r\nNo buffer for %lld samples", static_cast<long long>(count));
        read.failure = [count](int language) { return FormatText(kNoMemory, language, {std::to_string(count)}); };
    } else {
        read.samples = static_cast<int>(count);
        const int result = state.ADC->GetData(flags, state.Samples.GetShorts(), static_cast<int>(count), nullptr);
        state.DataValid = result > 0;
        if (!state.DataValid) {
            TraceLine("\r\nGetData failed, code %d", result);
            read.failure = CallFailure("GetData", result);
        }
    }
    read.valid = state.DataValid != 0;
    return read;
}

LocalizedText CallFailure(const char* call, int result)
{
    return [call, result](int language) { return FormatText(kCallFailed, language, {call, std::to_string(result)}); };
}

FailureOutcome CountBlockFailure(MainWindowState& state, int& failures)
{
    // Not the driver's fault: the hot-plug check takes the board up again when it is back.
    if (state.HotPlug && !BoardPresent(state))
        return FailureOutcome::BoardAway;
    ++failures;
    TraceLine("\r\nBlock failed (%d of %d)", failures, MAX_FAILED_BLOCKS);
    return failures >= MAX_FAILED_BLOCKS ? FailureOutcome::Stop : FailureOutcome::Retry;
}

double ExpectedBlockSeconds(const AcquisitionSettings& acquisition, const TriggerSettings& trigger)
{
    if (!std::isfinite(acquisition.HeaderRate) || acquisition.HeaderRate <= 0.0f || acquisition.BlockSize <= 0)
        return 0.0;
    const double frames = static_cast<double>(acquisition.BlockSize) * (trigger.SoftSync && trigger.SyncOn ? 2 : 1);
    return frames / acquisition.HeaderRate;
}

LocalizedText BlockWaitText(const MainWindowState& state, double waited, bool externalStart)
{
    if (waited < kQuietWaitSeconds)
        return {};
    const double expected = ExpectedBlockSeconds(state, state);
    if (waited <= 2.0 * expected) {
        if (expected < kQuietWaitSeconds)
            return {};
        return [waited, expected](int language) {
            return FormatText(kAcquiringBlock, language,
                              {DurationText(waited, language), DurationText(expected, language)});
        };
    }
    const bool trigger = (state.SyncOn && !state.SoftSync) || externalStart;
    const LocalText wait = trigger ? kWaitingForTrigger : kWaitingForBlock;
    return [wait, waited](int language) { return FormatText(wait, language, {DurationText(waited, language)}); };
}
