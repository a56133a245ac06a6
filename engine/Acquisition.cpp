// The acquisition cycle: run and stop, a finished block announced by the poll timer or
// by the driver's message, reading it, and the steps that follow each block.
#include "engine/Trace.h"
#include "engine/Trigger.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr COLORREF LAMP_GREEN = 0x00FF00;
constexpr COLORREF LAMP_GREY = 0xC0C0C0;

constexpr LocalText kReadFailed{"Data read failed!", "Ошибка чтения данных"};
constexpr LocalText kNoDriver{"no driver", "нет драйвера"};
constexpr LocalText kNoMemory{"no memory for %1 samples", "нет памяти для %1 отсчётов"};
constexpr LocalText kCallFailed{"%1 returned %2", "%1 вернул %2"};
constexpr LocalText kStoppedStatus{"Acquisition stopped: %1", "Сбор остановлен: %1"};
constexpr LocalText kStoppedMessage{"Acquisition stopped: %1 blocks in a row could not be acquired.\nLast failure: %2.",
                                    "Сбор данных остановлен: %1 блоков подряд не получено.\nПоследняя ошибка: %2."};
constexpr LocalText kAcquiringBlock{"Acquiring the block: %1 of %2", "Сбор блока: %1 из %2"};
constexpr LocalText kWaitingForTrigger{"Waiting for the trigger: %1", "Ожидание синхронизации: %1"};
constexpr LocalText kWaitingForBlock{"Waiting for the block: %1", "Ожидание блока: %1"};
constexpr LocalText kSeconds{"%1 s", "%1 с"};
constexpr LocalText kMinutes{"%1 min %2 s", "%1 мин %2 с"};
constexpr LocalText kHours{"%1 h %2 min", "%1 ч %2 мин"};
// Blocks shorter than this come and go without a word.
constexpr double kQuietWaitSeconds = 1.0;
constexpr LocalText kPowerCaption{"Attention", "Внимание"};
constexpr LocalText kPowerMessage{
    "The board's power was switched off because of a possible hardware fault.\nSee the board's manual.",
    "Питание платы было отключено из-за возможных аппаратных проблем.\nСмотрите описание платы."};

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

void TMainWindowForm::ButtonRunClick(QObject*)
{
    if (!State.DeviceReady)
        return;
    TraceScope trace("ButtonRunClick");
    if (!State.ADC)
        return;
    if (State.Running) {
        StopRun();
        TraceLine("\r\nStopped");
        return;
    }
    SetRunControlsEnabled(false);
    ButtonRun->SetKind(bkCancel);
    ButtonRun->SetCaption(RunCaption(true));
    State.DataValid = 0;
    State.AppliedBlockSize = -1;
    State.Running = 1;
    ++run_;
    awaitedStart_ = 0;
    failures_ = 0;
    for (float& average : State.MarkerAverages)
        average = 0.0f;
    Check(false);
    State.ParamsDirty = 1;
    Go();
    if (State.Running)
        SetTimer(Handle(), TIMER_BLOCK_WAIT, BLOCK_WAIT_PERIOD_MS);
    TraceLine("\r\nRun");
}

void TMainWindowForm::StopRun()
{
    State.Running = 0;
    awaitedStart_ = 0;
    blockComing_ = false;
    if (State.ADC)
        State.ADC->Stop();
    KillAcquisitionTimer();
    KillTimer(Handle(), TIMER_BLOCK_WAIT);
    ClearCycleStatus();
    ButtonRun->SetKind(bkRetry);
    ButtonRun->SetCaption(RunCaption(false));
    SetRunControlsEnabled(true);
    update();
}

void TMainWindowForm::OnReady(TMessage*)
{
    TraceScope trace("OnReady");
    // A tick or a message that arrives after a stop belongs to no block of this run:
    // the last block has been handled (searched, saved, processed) already.
    if (!State.Running) {
        KillAcquisitionTimer();
        return;
    }
    if (State.HotPlug && !State.DeviceConnected)
        return;
    // A message of an earlier start, or a tick while no start waits for its block (the
    // block was read, the start refused, or the new start not yet confirmed): reading now
    // would stop the block in progress before it is complete.
    if (awaitedStart_ == 0 || awaitedStart_ != start_)
        return;
    if (!State.NotifyMode && State.ADC) {
        int ready = 0;
        const int answered = State.ADC->Param(ADCP_READY, &ready);
        if (!ready) {
            int power = 1;
            if (State.ADC->Param(ADCP_POWER_STATE, &power) && power == 0) {
                KillAcquisitionTimer();
                ShowPowerMessage();
                ButtonRunClick(nullptr);
            } else if (answered < 1 && State.HotPlug && !BoardPresent()) {
                // The block in progress went with the board: should the board be back before
                // the next connection check, that check must still take it up again.
                boardAway_ = 1;
            }
            return;
        }
        KillAcquisitionTimer();
    }
    awaitedStart_ = 0;
    const bool continuationPosted = State.ParamsChanged;
    if (State.ParamsChanged) {
        State.ParamsChanged = 0;
        State.PendingBlock = 0;
        PostContinuation();
    }
    State.PendingBlock = State.BlockSize;
    pendingRun_ = run_;
    ReadData();
    if (!State.DataValid) {
        // Nothing of the failed block is searched, saved or shown.
        BlockFailed(readFailure_, kReadFailed, false, continuationPosted);
        return;
    }
    failures_ = 0;
    ClearCycleStatus();
    if (State.SyncOn && State.SoftSync) {
        if (State.SoftSyncMode == 0) {
            if (State.SyncChannel >= 0 && State.SyncChannel < MAX_CHANNELS)
                FindSyncPoint(State, State.SyncChannel, State.ChannelPrehistory[State.SyncChannel], State.SyncLevel);
        } else {
            for (int c = State.AppliedFirstChannel; c < State.AppliedFirstChannel + State.ChannelCount && c < MAX_CHANNELS; ++c) {
                if (c >= 0)
                    FindSyncPoint(State, c, State.ChannelPrehistory[c], State.SyncLevel);
            }
        }
    }
    if (State.AutoSave)
        AutoSaveBlock();
    if (ProcessData()) {
        InvalidatePlotArea();
    } else {
        // A block that cannot be shown is never painted, and the paint asks for the next one.
        State.PendingBlock = 0;
        if (!continuationPosted)
            PostContinuation();
    }
}

void TMainWindowForm::ReadData()
{
    if (!State.Running)
        return;
    if (!State.ADC) {
        State.DataValid = 0;
        readFailure_ = Localized(kNoDriver);
        return;
    }
    if (State.ToChannel - State.FromChannel >= 0) {
        int inUse = State.ToChannel - State.FromChannel + 1;
        State.ADC->Param(ADCP_CHANNELS_IN_USE, &inUse);
    }
    State.ADC->Stop();

    int flags = ADC_READ_PLAIN;
    std::int64_t count = static_cast<std::int64_t>(State.PendingBlock) * State.ChannelCount;
    if (State.DeviceMode == 1 && !(State.DeviceCaps & ADCCAP_ALL_CHANNELS)) {
        if (State.ChannelCount > 1) {
            int inUse = State.ChannelCount;
            State.ADC->Param(ADCP_CHANNELS_IN_USE, &inUse);
            State.BufferChannels = State.ChannelCount;
            flags = ADC_READ_INTERLEAVED;
        } else {
            State.BufferChannels = 1;
            flags = State.AppliedFirstChannel == 0 ? ADC_READ_CHANNEL_0 : ADC_READ_CHANNEL_N;
            count = State.PendingBlock;
        }
    } else {
        State.BufferChannels = State.ChannelCount;
        if (State.SoftSync && State.SyncOn)
            count *= 2;  // the software trigger scans into the second block
    }

    // The buffer always holds exactly what the driver is asked for; a size that cannot be
    // held (none, too large, or memory refused) reads nothing rather than hand the driver
    // a buffer it would overrun.
    if (count <= 0 || count > INT_MAX || !State.Samples.Resize(static_cast<int>(count), false)
        || State.Samples.IsEmpty()) {
        State.DisplaySampleCount = 0;
        State.DataValid = 0;
        TraceLine("\r\nNo buffer for %lld samples", static_cast<long long>(count));
        readFailure_ = [count](int language) { return FormatText(kNoMemory, language, {std::to_string(count)}); };
    } else {
        State.DisplaySampleCount = static_cast<int>(count);
        const int result = State.ADC->GetData(flags, State.Samples.GetShorts(), static_cast<int>(count), nullptr);
        State.DataValid = result > 0;
        if (!State.DataValid) {
            TraceLine("\r\nGetData failed, code %d", result);
            readFailure_ = CallFailure("GetData", result);
        }
    }
    ++State.FrameCount;
    if (State.ShowReady) {
        LampReady->SetBrushColor(LAMP_GREEN);
        LampReady->repaint();
        StartLampTimer();
    }
}

LocalizedText TMainWindowForm::CallFailure(const char* call, int result)
{
    return [call, result](int language) { return FormatText(kCallFailed, language, {call, std::to_string(result)}); };
}

void TMainWindowForm::BlockFailed(const LocalizedText& failure, const LocalText& statusText, bool pause,
                                  bool continuationPosted)
{
    State.PendingBlock = 0;
    awaitedStart_ = 0;
    blockComing_ = false;
    if (!State.Running)
        return;
    if (State.HotPlug && !BoardPresent()) {
        // Not the driver's fault: the hot-plug check takes the board up again when it is back.
        boardAway_ = 1;
        ShowCycleStatus(Localized(statusText));
        return;
    }
    ++failures_;
    TraceLine("\r\nBlock failed (%d of %d)", failures_, MAX_FAILED_BLOCKS);
    const LocalizedText counted = [statusText, count = failures_](int language) {
        return FormatText("%1 (%2/%3)", {statusText.For(language), std::to_string(count), std::to_string(MAX_FAILED_BLOCKS)});
    };
    ShowCycleStatus(counted, pause);
    if (failures_ >= MAX_FAILED_BLOCKS) {
        StopAfterFailures(failure);
        return;
    }
    if (!continuationPosted)
        PostContinuation();
}

void TMainWindowForm::StopAfterFailures(const LocalizedText& failure)
{
    StopRun();
    TraceLine("\r\nStopped after %d failures", failures_);
    ShowCycleStatus([failure](int language) { return FormatText(kStoppedStatus, language, {failure(language)}); });
    const std::string text = FormatText(kStoppedMessage, State.Language, {std::to_string(failures_), failure(State.Language)});
    MessageBox(Handle(), text, AppTitle, MB_OK | MB_ICONEXCLAMATION);
}

bool TMainWindowForm::BoardPresent()
{
    if (!State.ADC || !State.DeviceConnected)
        return false;
    int connected = 1;
    State.ADC->Param(ADCP_CONNECTED, &connected);
    return connected != 0;
}

void TMainWindowForm::PostContinuation()
{
    PostMessage(Handle(), WM_CONTINUE, static_cast<WPARAM>(start_), 0);
}

void TMainWindowForm::ContinueAcquisition(WPARAM start)
{
    // The board has been started again since (by the paint's continuation, a changed
    // parameter or a new run): the next block is requested already.
    if (start != 0 && start != static_cast<WPARAM>(start_))
        return;
    if (SpdBtnSingle->Down()) {
        // Single step: every painted block ends the run. Without a driver there is
        // nothing to stop, and the run must not be left marked as running.
        if (State.DeviceReady && State.ADC) {
            State.Running = 1;
            ButtonRunClick(nullptr);
        } else {
            State.Running = 0;
        }
        return;
    }
    // A pending block holds the start back only while a block is coming, whose paint continues
    // the run: starting now would give up the block on its way. A mark with nothing coming (a
    // handler's, after a failed block or while a hot-plug board was away) must not end the run.
    if (State.Running && (State.PendingBlock == 0 || !blockComing_))
        Go();
}

bool TMainWindowForm::TakePendingBlock()
{
    if (!State.PendingBlock)
        return false;
    State.PendingBlock = 0;
    blockComing_ = false;
    // A block read before a stop and painted after a new start: the new start has
    // requested its own block already. A block shown again while stopped asks for none: its
    // continuation could only end a run started after it.
    return State.Running && pendingRun_ == run_;
}

void TMainWindowForm::InvalidatePlotArea()
{
    if (QWidget* plot = centralWidget())
        plot->update();
}

void TMainWindowForm::StartLampTimer()
{
    const UINT period = State.ReadyLampTime > 0 ? static_cast<UINT>(State.ReadyLampTime) : 1;
    LampTimerId = SetTimer(Handle(), TIMER_READY_LAMP, period);
}

void TMainWindowForm::LampOffTimerProc()
{
    LampReady->SetBrushColor(LAMP_GREY);
    LampReady->repaint();
    if (LampTimerId)
        KillTimer(Handle(), LampTimerId);
    LampTimerId = 0;
}

void TMainWindowForm::ShowPowerMessage()
{
    MessageBox(Handle(), kPowerMessage.For(State.Language), kPowerCaption.For(State.Language), MB_OK | MB_ICONEXCLAMATION);
}

void TMainWindowForm::WatchBlockWait()
{
    if (!State.Running) {
        KillTimer(Handle(), TIMER_BLOCK_WAIT);
        return;
    }
    // Nothing is awaited between a block and the next start, and the hot-plug window speaks
    // for a board that is away.
    if (awaitedStart_ == 0 || awaitedStart_ != start_ || (State.HotPlug && !State.DeviceConnected))
        return;
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    if (waited < kQuietWaitSeconds)
        return;
    const double expected = ExpectedBlockSeconds();
    if (waited <= 2.0 * expected) {
        if (expected >= kQuietWaitSeconds)
            ShowCycleStatus([waited, expected](int language) {
                return FormatText(kAcquiringBlock, language,
                                  {DurationText(waited, language), DurationText(expected, language)});
            });
        return;
    }
    const bool trigger = (State.SyncOn && !State.SoftSync) || (Settings->CBExtStart->Checked() && Settings->CBExtStart->isEnabled());
    const LocalText wait = trigger ? kWaitingForTrigger : kWaitingForBlock;
    ShowCycleStatus([wait, waited](int language) { return FormatText(wait, language, {DurationText(waited, language)}); });
}

double TMainWindowForm::ExpectedBlockSeconds() const
{
    if (!std::isfinite(State.HeaderRate) || State.HeaderRate <= 0.0f || State.BlockSize <= 0)
        return 0.0;
    const double frames = static_cast<double>(State.BlockSize) * (State.SoftSync && State.SyncOn ? 2 : 1);
    return frames / State.HeaderRate;
}

void TMainWindowForm::KillAcquisitionTimer()
{
    if (AcqTimerId)
        KillTimer(Handle(), AcqTimerId);
    AcqTimerId = 0;
}
