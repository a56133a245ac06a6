// Applying the checked parameters and starting the next block: the board's poll timer, the
// failures told, and the start whose ready message the cycle awaits.
#include "engine/AcquisitionCycle.h"
#include "engine/Apply.h"
#include "engine/SystemTime.h"
#include "engine/Trace.h"
#include "engine/session/Session.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <cstdint>

namespace {

constexpr LocalText kApplyFailed{"Setting the parameters failed", "Ошибка при задании параметров"};
constexpr LocalText kStartFailed{"Cannot start", "Нет запуска"};
constexpr LocalText kGoException{"exception in Go", "исключение в Go"};

}  // namespace

void Session::AdoptAppliedChannels(int first, int count)
{
    if (State.DeviceMode == 0 || State.DeviceChannels > 2)
        view_.ShowAppliedChannels(first, count);
    ::AdoptAppliedChannels(State, first, count, State.YScale);
}

int Session::Go()
{
    TraceScope trace("Go [ADC=%016llX]", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(State.ADC)));
    State.ReapplyPending = 1;
    if (!State.ADC || !State.DeviceReady || !State.Running)
        return 0;
    try {
        int size = State.BlockSize;
        const std::int64_t rate = static_cast<std::int32_t>(static_cast<std::uint32_t>(State.RoundedRate));
        const int count = State.ChannelsRequested;
        const int first = State.FirstChannel;
        if (!State.LastSyncChannel)
            State.LastSyncChannel = State.SyncChannel;
        if (!ParametersApplied(State, size, rate, count, first, *State.LastSyncChannel)) {
            State.AppliedExtSyncGainIndex = State.ExtSyncGainIndex;
            TraceLine("\r\nParameters changed");
            State.ParamsChanged = 1;
            State.LastSyncChannel = State.SyncChannel;
            awaitedStart_ = 0;  // the block in progress is given up
            State.ADC->Stop();
            State.UseTimerSettings = 0;
            State.ReinitRequired = 0;
            const int result = ApplyRecord(State, size, count, first, State.ChosenDeviceName() == "Kolvex9PCI");
            if (result <= 0) {
                TraceLine("\r\nInit init failed, code %d", result);
                // Nothing is applied, so the next Go tries again.
                BlockFailed(CallFailure("Init", result), kApplyFailed, true);
                return 0;
            }
            State.ActualRate = State.SamplingRate;
            State.AppliedRate = rate;
            if (State.AppliedBlockSize != size) {
                if (State.MultiRecord) {
                    if (State.AppliedBlockSize < size)
                        State.AppliedBlockSize = size;
                } else {
                    State.AppliedBlockSize = size;
                }
                State.ClearAAPending = 1;
            }
            AdoptAppliedChannels(first, count);
            // The board may apply another size than the check left: the captions and the typed
            // boxes show the one in force.
            ShowBlockSizeAndRate(State.BlockSize, State.HeaderRate);
        }

        if (State.NotifyMode)
            State.ADC->ArmInterrupt();
        else if (!TimerSet(TIMER_ACQUISITION))
            SetSessionTimer(TIMER_ACQUISITION, ACQUISITION_PERIOD_MS);

        if (State.TrelixFactory) {
            const auto answer = reinterpret_cast<std::intptr_t>(
                State.TrelixFactory->CreateInstance("Start", reinterpret_cast<std::intptr_t>(State.ADC)));
            if (static_cast<int>(answer) == 1)
                ReapplySavedRecord(State);
        }

        GetLocalTime(&State.LastStartTime);
        const int started = StartBoard();
        if (started < 1) {
            int power = 1;
            if (State.ADC->Param(ADCP_POWER_STATE, &power) && power == 0) {
                // As when polling finds the power off: the run ends, not only this start.
                KillAcquisitionTimer();
                ShowPowerMessage();
                ToggleRun();
                return -1;
            }
            TraceLine("\r\nStart failed, code %d", started);
            BlockFailed(CallFailure("Start", started), kStartFailed, true);
        }
        return 1;
    } catch (...) {
        TraceScope exception("Exception in %s", "Go");
        BlockFailed(Localized(kGoException), kStartFailed, true);
        return 1;
    }
}

int Session::StartBoard()
{
    const int start = ++start_;
    awaitedStart_ = 0;
    startRefused_ = false;
    // Queued before the board starts, so that it is handled before this start's ready
    // message: a ready message handled earlier belongs to an earlier start.
    view_.Queue([this, start] {
        if (State.Running && start == start_ && !startRefused_)
            awaitedStart_ = start;
    });
    const int started = State.ADC->Start();
    startRefused_ = started < 1;
    blockComing_ = started >= 1;
    startedAt_ = std::chrono::steady_clock::now();
    return started;
}
