// Run and stop, a finished block announced by the poll timer or by the driver's message, the
// ready lamp, and the steps that follow each block: the trigger search, autosave, processing
// and the continuation.
#include "engine/AcquisitionCycle.h"
#include "engine/AutoSave.h"
#include "engine/DataFileTexts.h"
#include "engine/SystemTime.h"
#include "engine/Trace.h"
#include "engine/Trigger.h"
#include "engine/kernels/spectrum_layout.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"
#include "quorvi/IADCDevice.h"

namespace {

constexpr LocalText kReadFailed{"Data read failed!", "Ошибка чтения данных"};
constexpr LocalText kNoDriver{"no driver", "нет драйвера"};
constexpr LocalText kStoppedStatus{"Acquisition stopped: %1", "Сбор остановлен: %1"};
constexpr LocalText kStoppedMessage{"Acquisition stopped: %1 blocks in a row could not be acquired.\nLast failure: %2.",
                                    "Сбор данных остановлен: %1 блоков подряд не получено.\nПоследняя ошибка: %2."};
constexpr LocalText kPowerCaption{"Attention", "Внимание"};
constexpr LocalText kPowerMessage{
    "The board's power was switched off because of a possible hardware fault.\nSee the board's manual.",
    "Питание платы было отключено из-за возможных аппаратных проблем.\nСмотрите описание платы."};
// %1 samples per channel.
constexpr LocalText kBlockTooShort{"No spectrum: a block of %1 samples per channel is too short for a transform",
                                   "Нет спектра: блок в %1 отсчётов на канал слишком короткий для преобразования"};
constexpr LocalText kTransformNotSetUp{"No spectrum: a transform of %1 samples could not be set up",
                                       "Нет спектра: не удалось подготовить преобразование на %1 отсчётов"};

}  // namespace

void Session::ToggleRun()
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
    view_.ShowRunState(true);
    State.DataValid = 0;
    State.AppliedBlockSize = -1;
    State.Running = 1;
    ++run_;
    awaitedStart_ = 0;
    failures_ = 0;
    for (float& average : State.MarkerAverages)
        average = 0.0f;
    if (State.ShowFrameRate)
        RestartFrameRate();
    Check(false);
    State.ParamsDirty = 1;
    Go();
    if (State.Running)
        SetSessionTimer(TIMER_BLOCK_WAIT, BLOCK_WAIT_PERIOD_MS);
    TraceLine("\r\nRun");
}

void Session::StopRun()
{
    State.Running = 0;
    awaitedStart_ = 0;
    blockComing_ = false;
    if (State.ADC)
        State.ADC->Stop();
    KillAcquisitionTimer();
    KillSessionTimer(TIMER_BLOCK_WAIT);
    view_.ClearCycleStatus();
    view_.ShowRunState(false);
}

void Session::OnReady()
{
    TraceScope trace("OnReady");
    switch (CheckReady(State, awaitedStart_ != 0 && awaitedStart_ == start_)) {
    case ReadyOutcome::Stopped: KillAcquisitionTimer(); return;
    case ReadyOutcome::NotAwaited:
    case ReadyOutcome::NotReady: return;
    case ReadyOutcome::BoardAway: boardAway_ = 1; return;
    case ReadyOutcome::PowerOff:
        KillAcquisitionTimer();
        ShowPowerMessage();
        ToggleRun();
        return;
    case ReadyOutcome::BlockReady:
        if (!State.NotifyMode && State.ADC)
            KillAcquisitionTimer();
        break;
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
    view_.ClearCycleStatus();
    if (State.SyncOn && State.SoftSync) {
        if (State.SoftSyncMode == 0) {
            if (State.SyncChannel >= 0 && State.SyncChannel < MAX_CHANNELS)
                FindSyncPoint(State, State.SyncChannel, State.ChannelPrehistory[State.SyncChannel], State.SyncLevel);
        } else {
            for (int c = State.AppliedFirstChannel;
                 c < State.AppliedFirstChannel + State.ChannelCount && c < MAX_CHANNELS; ++c) {
                if (c >= 0)
                    FindSyncPoint(State, c, State.ChannelPrehistory[c], State.SyncLevel);
            }
        }
    }
    if (State.AutoSave)
        AutoSaveBlock();
    if (ProcessData()) {
        view_.InvalidatePlot();
    } else {
        // A block that cannot be shown is never painted, and the paint asks for the next one.
        State.PendingBlock = 0;
        if (!continuationPosted)
            PostContinuation();
    }
}

void Session::ReadData()
{
    if (!State.Running)
        return;
    if (!State.ADC) {
        State.DataValid = 0;
        readFailure_ = Localized(kNoDriver);
        return;
    }
    const BlockRead read = ReadBlock(State);
    State.DisplaySampleCount = read.samples;
    if (!read.valid)
        readFailure_ = read.failure;
    ++State.FrameCount;
    if (State.ShowReady) {
        view_.ShowReadyLamp(true);
        StartLampTimer();
    }
}

void Session::BlockFailed(const LocalizedText& failure, const LocalText& statusText, bool pause,
                          bool continuationPosted)
{
    State.PendingBlock = 0;
    awaitedStart_ = 0;
    blockComing_ = false;
    if (!State.Running)
        return;
    const FailureOutcome outcome = CountBlockFailure(State, failures_);
    if (outcome == FailureOutcome::BoardAway) {
        boardAway_ = 1;
        view_.ShowCycleStatus(Localized(statusText), false);
        return;
    }
    const LocalizedText counted = [statusText, count = failures_](int language) {
        return FormatText("%1 (%2/%3)",
                          {statusText.For(language), std::to_string(count), std::to_string(MAX_FAILED_BLOCKS)});
    };
    view_.ShowCycleStatus(counted, pause);
    if (outcome == FailureOutcome::Stop) {
        StopAfterFailures(failure);
        return;
    }
    if (!continuationPosted)
        PostContinuation();
}

void Session::StopAfterFailures(const LocalizedText& failure)
{
    StopRun();
    TraceLine("\r\nStopped after %d failures", failures_);
    view_.ShowCycleStatus([failure](int language) { return FormatText(kStoppedStatus, language, {failure(language)}); },
                          false);
    const std::string text =
        FormatText(kStoppedMessage, State.Language, {std::to_string(failures_), failure(State.Language)});
    view_.ShowMessage(text, AppTitle, MB_OK | MB_ICONEXCLAMATION);
}

void Session::PostContinuation()
{
    view_.PostContinuation(static_cast<WPARAM>(start_));
}

void Session::ContinueAcquisition(WPARAM start)
{
    // The board has been started again since (by the paint's continuation, a changed
    // parameter or a new run): the next block is requested already.
    if (start != 0 && start != static_cast<WPARAM>(start_))
        return;
    if (State.SingleStep) {
        // Single step: every painted block ends the run. Without a driver there is
        // nothing to stop, and the run must not be left marked as running.
        if (State.DeviceReady && State.ADC) {
            State.Running = 1;
            ToggleRun();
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

bool Session::TakePendingBlock()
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

void Session::BlockPainted()
{
    if (TakePendingBlock())
        PostContinuation();
}

void Session::StartLampTimer()
{
    const UINT period = State.ReadyLampTime > 0 ? static_cast<UINT>(State.ReadyLampTime) : 1;
    SetSessionTimer(TIMER_READY_LAMP, period);
}

void Session::LampOff()
{
    view_.ShowReadyLamp(false);
    KillSessionTimer(TIMER_READY_LAMP);
}

void Session::ShowPowerMessage()
{
    view_.ShowMessage(kPowerMessage.For(State.Language), kPowerCaption.For(State.Language), MB_OK | MB_ICONEXCLAMATION);
}

void Session::WatchBlockWait()
{
    if (!State.Running) {
        KillSessionTimer(TIMER_BLOCK_WAIT);
        return;
    }
    // Nothing is awaited between a block and the next start, and the hot-plug window speaks
    // for a board that is away.
    if (awaitedStart_ == 0 || awaitedStart_ != start_ || (State.HotPlug && !State.DeviceConnected))
        return;
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    const bool externalStart = State.ExternalStart && State.ExternalStartOffered;
    if (const LocalizedText text = BlockWaitText(State, waited, externalStart))
        view_.ShowCycleStatus(text, false);
}

void Session::KillAcquisitionTimer()
{
    KillSessionTimer(TIMER_ACQUISITION);
}

void Session::RestartFrameRate()
{
    State.FrameCount = 0;
    State.PaintTimeSum = 0;
    State.FpsLastTime = MillisecondsNow();
}

bool Session::ProcessData()
{
    TraceScope trace("ProcessData");
    const bool processed = ProcessBlock(State, CurrentAcquisitionModes());
    if (processed) {
        ShowSpectrumRefusal();
        view_.EnsureBlockPainted();
    }
    return processed;
}

void Session::ShowSpectrumRefusal()
{
    const int refused = State.RefusedTransformInput;
    if (refused < 1) {
        if (refusalShown_)
            view_.ClearCycleStatus();
        refusalShown_ = false;
        return;
    }
    const bool tooShort = TransformInputTooShort(refused);
    const std::string samples = std::to_string(tooShort ? State.PendingBlock : refused);
    view_.ShowCycleStatus(
        [tooShort, samples](int language) {
            return FormatText(tooShort ? kBlockTooShort : kTransformNotSetUp, language, {samples});
        },
        false);
    refusalShown_ = true;
}

AcquisitionModes Session::CurrentAcquisitionModes() const
{
    return {State.SingleStep != 0, State.PackMode != 0};
}

void Session::AutoSaveBlock()
{
    OpenNextAutoSaveFile(State.AutoSaveState, State.AutoSaveState.base);
    const AutoSaveOutcome outcome = WriteAutoSaveBlock(State);
    if (outcome.stopped)
        StopAutoSave(*outcome.stopped, outcome.failure, outcome.dropBlockFiles);
}

void Session::StopAutoSave(const LocalText& what, const std::string& failure, bool dropBlockFiles)
{
    AutoSaveSwitched(false);
    view_.ShowAutoSaveSettings();
    if (dropBlockFiles)
        RemoveAutoSaveBlockFiles(State.AutoSaveState.path);
    view_.ShowMessage(what.For(State.Language) + failure + AutoSaveKeptText.For(State.Language), AppTitle,
                      MB_OK | MB_ICONERROR);
}
