/*
 * Simulates one acquisition board behind the device interface, with fault switches able to force
 * the result of most calls. Setup checks the base, interrupt and DMA channel against the preset,
 * Init checks and applies parameter records, and Start hands a Job to the worker thread. The
 * worker finds the trigger point, fills making_ a piece at a time, waits for the block's deadline
 * and then swaps it into block_ for GetData to copy. Start, Stop, an unplug and Release cancel a
 * pending job by bumping generation_, which the worker checks under mutex_. The worker owns
 * making_, and all other shared state is read and written under mutex_.
 */
#include "SimulatedBoard.h"

#include "platform/qt/messages.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace boards {
namespace {

// The set-up error codes that a base address at errorBaseFirst + 0x10 * i answers.
constexpr int kSetupErrors[] = {0, -1, -2, -3, -4, -5, -6, -7, -8, -10, -11, -12, -13, -14, -15, -16, -20};

// Result codes of particular refusals; -13, -3 and -20 are also in kSetupErrors, so a forced error
// base can return the same codes.
constexpr int kStartWithoutParameters = -20;
constexpr int kNotConfigured = -13;
constexpr int kNotConnected = -3;
constexpr int kInvalidIrq = -4;
constexpr int kInvalidDrq = -5;
constexpr int kDrqBusy = -6;

// Caps the time a block takes, so a huge frame count at a low rate still gets a deadline no more
// than a day away.
constexpr double kLongestBlockSeconds = 24 * 3600.0;

// Every crossing of the periodic test signals lies within their longest period.
constexpr std::int64_t kTriggerSearchLimit = 1 << 16;

// Writes the answer only when the caller gave storage, but returns `result` either way, so a null
// value still reports whether the code is supported.
template <typename T> int Answer(void* value, T answer, int result = 1)
{
    if (value)
        *static_cast<T*>(value) = answer;
    return result;
}

// The pointer written is into `list`'s own storage; an empty list answers 0 and writes nothing.
template <typename T> int AnswerPointer(void* value, std::span<const T> list)
{
    if (list.empty())
        return 0;
    return Answer(value, list.data());
}

// Answers the list's length as an int, or 0 without writing when the list is empty.
template <typename T> int AnswerCount(void* value, std::span<const T> list)
{
    if (list.empty())
        return 0;
    return Answer(value, static_cast<int>(list.size()));
}

// Lists end at a terminator: with `stopAtNonPositive` (the base list) 0 also ends the scan,
// otherwise only a negative entry does, so 0 can be a valid IRQ or DRQ. For example, with the list
// {0x300, 0, 0x320}, 0x320 is not found when stopping at non-positive entries.
bool InList(std::span<const int> list, int value, bool stopAtNonPositive)
{
    for (int entry : list) {
        if (stopAtNonPositive ? entry <= 0 : entry < 0)
            break;
        if (entry == value)
            return true;
    }
    return false;
}

// Suffix that every journal line ends with, for example " -> 1".
std::string Result(int result)
{
    return " -> " + std::to_string(result);
}

// " name=v0,v1,..." of an int array a caller handed over; nothing when there is none.
std::string Values(const char* name, const std::int32_t* values, int count)
{
    // A null array or a count of zero or less adds nothing to the line.
    if (!values || count <= 0)
        return {};
    std::string text = std::string(" ") + name + "=";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// The per-channel arrays a record points to, which its bytes show only as addresses.
std::string PointedArrays(const AdcParamRecord& record)
{
    // A type-25 record always points to kMaxChannels gains, while type 4 uses its own count,
    // clamped to 0..kMaxChannels so a bad count cannot read past that limit.
    if (record.header.type == ADC_RECORD_TYPE25)
        return Values("gains", record.type25.gains, kMaxChannels);
    if (record.header.type == ADC_RECORD_TYPE4) {
        const int count = std::clamp(record.type4.channelCount, 0, kMaxChannels);
        return Values("gains", record.type4.gains, count) + Values("channels", record.type4.channels, count);
    }
    return {};
}

// The first `count` values of the delivered channels, frame by frame, from a block of
// `acquired` channels interleaved; every delivered channel is one of them.
void CopyDelivered(const std::vector<std::int16_t>& block, const std::vector<int>& acquired,
                   const std::vector<int>& delivered, std::int16_t* buffer, int count)
{
    // When the same channels are delivered in the same order, the block's interleaved values are
    // copied as they are.
    if (delivered == acquired) {
        std::copy_n(block.begin(), count, buffer);
        return;
    }
    // slots[k] is the position of delivered[k] within an acquired frame. This relies on every
    // delivered channel being in `acquired`.
    std::vector<std::size_t> slots;
    for (const int channel : delivered)
        slots.push_back(
            static_cast<std::size_t>(std::find(acquired.begin(), acquired.end(), channel) - acquired.begin()));
    const std::int16_t* frame = block.data();
    // Walks the frames one by one, taking the slots in order and stopping partway through a frame
    // once `count` values are out. With acquired {0,2,5}, delivered {5,0} and count 3, the buffer
    // gets frame0[2], frame0[0], frame1[2].
    for (int i = 0; i < count; frame += acquired.size())
        for (std::size_t k = 0; k < slots.size() && i < count; ++k)
            buffer[i++] = frame[slots[k]];
}

}  // namespace

// The switches are read first so the journal has its path before the first line, and the worker
// starts last, once every member it touches is constructed.
SimulatedBoard::SimulatedBoard(const Preset& preset) : preset_(preset)
{
    ReadSwitches();
    journal_.Write("Create");
    worker_ = std::thread([this] { WorkerLoop(); });
}

void SimulatedBoard::ReadSwitches()
{
    // Re-reading also restarts the unplug schedule, which is measured from switchesReadAt_. The
    // extended caps word comes from the switch when one is set, otherwise from the preset.
    switches_ = ReadFaultSwitches(preset_.id);
    switchesReadAt_ = Clock::now();
    journal_.SetPath(switches_.journalPath);
    extCaps_ = AdcExtendedCaps{0, 0, switches_.extendedWord.value_or(preset_.extFlags)};
}

std::uint32_t SimulatedBoard::Caps() const
{
    return switches_.caps.value_or(preset_.caps);
}

bool SimulatedBoard::HasExtRecord() const
{
    // A switch-set extended word decides on its own: any nonzero word means the board has an
    // extended record.
    return switches_.extendedWord ? *switches_.extendedWord != 0 : preset_.hasExtRecord;
}

int SimulatedBoard::Channels() const
{
    // The differential channel count applies only when differential input is on and the preset has
    // such a count.
    return differential_ && preset_.differentialChannels > 0 ? preset_.differentialChannels : preset_.channels;
}

BoardContext SimulatedBoard::Context() const
{
    BoardContext context;
    context.preset = &preset_;
    context.caps = Caps();
    // The record rules see an extended word of 0 when the board has no extended record.
    context.extWord = HasExtRecord() ? extCaps_.flags : 0;
    context.channels = Channels();
    context.impedance = impedance_;
    return context;
}

bool SimulatedBoard::Connected()
{
    // A timed unplug: with unplugAfterMs 1000 and replugAfterMs 500, the board is connected for 1
    // s after the switches were read, unplugged from 1 s to 1.5 s, and then connected again. A
    // replug time of 0 leaves it unplugged for good.
    bool connected = switches_.connected;
    if (connected && switches_.unplugAfterMs > 0) {
        const auto unplug = std::chrono::milliseconds(switches_.unplugAfterMs);
        const auto replug = std::chrono::milliseconds(switches_.replugAfterMs);
        const auto since = Clock::now() - switchesReadAt_;
        if (since >= unplug)
            connected = switches_.replugAfterMs > 0 && since >= unplug + replug;
    }
    // The sawDisconnection_ flag makes the reset happen once per unplug rather than on every call
    // made while the board is away.
    if (connected) {
        sawDisconnection_ = false;
    } else if (!sawDisconnection_) {
        // An unplugged board forgets its parameters and loses the block in progress.
        sawDisconnection_ = true;
        applied_.reset();
        std::lock_guard lock(mutex_);
        CancelPending();
        blockReady_ = false;
    }
    return connected;
}

int SimulatedBoard::Release()
{
    // quit_ is set under the lock so the worker's waits see it and the loop returns. The join must
    // finish before `delete this`, and the object must not be used after Release.
    journal_.Write("Release");
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        CancelPending();
    }
    wake_.notify_all();
    worker_.join();
    delete this;
    return 0;
}

int SimulatedBoard::Force(const ForcedResult& forced, int& calls, int own, bool allowed)
{
    // The count goes up on every call, including calls not allowed to be forced, so a switch's
    // call numbers count every call of that kind.
    ++calls;
    return allowed && forced.AppliesTo(calls) ? *forced.result : own;
}

int SimulatedBoard::CheckResources(int base, int dma, std::uint32_t irq) const
{
    // Base addresses errorBaseFirst, +0x10, +0x20 and so on answer the codes of kSetupErrors in
    // order. With errorBaseFirst 0x400, base 0x430 gives index 3 and returns -3. Bases past the
    // table's end, or between its steps, get the normal checks.
    if (preset_.errorBaseFirst > 0 && base >= preset_.errorBaseFirst && (base - preset_.errorBaseFirst) % 0x10 == 0) {
        const int index = (base - preset_.errorBaseFirst) / 0x10;
        if (index < static_cast<int>(std::size(kSetupErrors)))
            return kSetupErrors[index];
    }
    if (!InList(preset_.baseList, base, true))
        return kNotConnected;
    // The notify flag shares the word with the IRQ number and is masked off. IRQ 0 means no
    // interrupt, so its checks are skipped.
    const int irqNumber = static_cast<int>(irq & ~ADC_IRQ_WITH_NOTIFY);
    if (irqNumber != 0) {
        if (!InList(preset_.irqList, irqNumber, false))
            return kInvalidIrq;
        if (irqNumber == preset_.irqRefusedAsBusy)
            return ADC_SETUP_IRQ_BUSY;
    }
    // The DMA channel is checked only on boards whose preset lists DMA channels.
    if (!preset_.drqList.empty()) {
        if (!InList(preset_.drqList, dma, false))
            return kInvalidDrq;
        if (dma == preset_.drqRefusedAsBusy)
            return kDrqBusy;
    }
    return 1;
}

int SimulatedBoard::Setup(int base, int dma, std::uint32_t irq, const DriverNotifyRecord* notify)
{
    // Setup re-reads the switches, which restarts the unplug timer, and halts any block before
    // resetting its state. A block already past its deadline finishes first. Power comes back on
    // here and only here after a power failure in Start.
    ReadSwitches();
    HaltAcquisition();
    setUp_ = false;
    powerOn_ = true;
    blocksStarted_ = 0;
    interruptMode_ = false;
    applied_.reset();
    int result = Connected() ? CheckResources(base, dma, irq) : kNotConnected;
    result = Force(switches_.setupResult, calls_.setup, result);
    if (result >= 1) {
        setUp_ = true;
        // Interrupt mode needs all three: the notify flag, a nonzero IRQ number and a notify
        // record.
        if ((irq & ADC_IRQ_WITH_NOTIFY) && (irq & ~ADC_IRQ_WITH_NOTIFY) != 0 && notify) {
            interruptMode_ = true;
            notifyWindow_ = notify->window;
            notifyMessage_ = notify->message;
        }
    }
    journal_.Write("Setup base=" + Hex(base) + " dma=" + std::to_string(dma) + " irq=" + Hex(irq)
                   + " notify=" + (notify ? Hex(notify->message) : std::string("null")) + Result(result));
    return result;
}

int SimulatedBoard::Test()
{
    // Without a forced result, Test passes only after a successful Setup.
    const int result = Force(switches_.testResult, calls_.test, setUp_ ? 1 : 0);
    journal_.Write("Test" + Result(result));
    return result;
}

int SimulatedBoard::Init(int mode, AdcParamRecord* record, void*)
{
    std::string line = "Init mode=" + std::to_string(mode) + " record=";
    if (!record) {
        journal_.Write(line + "null" + Result(kRecordRefused));
        return kRecordRefused;
    }
    // `whole` means the header's size matches the size its type needs. Only then are the whole
    // record's bytes and the arrays it points to read for the journal, and otherwise only the
    // header's bytes are.
    const int size = RecordSize(record->header.type);
    const bool whole = size == record->header.size;
    line += HexBytes(record, whole ? size : sizeof(AdcParamHeader));
    if (whole)
        line += PointedArrays(*record);
    int result = kRecordRefused;
    Acquisition acquisition;
    // Mode 0 only checks a record and mode 1 applies it; any other mode is refused and no forced
    // result applies to it.
    if (mode != 0 && mode != 1)
        result = kRecordRefused;
    else if (!setUp_)
        result = kNotConfigured;
    else if (!Connected())
        result = kNotConnected;
    else
        result = CheckRecord(Context(), *record, applied_ ? &*applied_ : nullptr, acquisition);
    // Forced Init results replace only results that would have succeeded, but the call is still
    // counted.
    if (mode == 0)
        result = Force(switches_.initCheckResult, calls_.initCheck, result, result >= 1);
    else if (mode == 1)
        result = Force(switches_.initApplyResult, calls_.initApply, result, result >= 1);
    // Only an applied mode-1 record replaces applied_; a failed or check-only Init keeps the
    // earlier parameters.
    if (result >= 1 && mode == 1) {
        // A type-4 record completes a type-1 or type-2 record and means nothing alone.
        if (record->header.type == ADC_RECORD_TYPE4 && !applied_)
            result = kStartWithoutParameters;
        else
            applied_ = acquisition;
    }
    journal_.Write(line + Result(result));
    return result;
}

int SimulatedBoard::Start()
{
    int result = 1;
    if (!Connected())
        result = kNotConnected;
    else if (!applied_)
        result = kStartWithoutParameters;
    else if (switches_.powerFailAfter > 0 && blocksStarted_ >= switches_.powerFailAfter)
        powerOn_ = false;
    if (!powerOn_)
        result = 0;
    result = Force(switches_.startResult, calls_.start, result, result >= 1);
    if (result >= 1) {
        const Acquisition& acquisition = *applied_;
        double seconds = 0.0;
        // The block takes frames / frameRate seconds, times the switches' time scale: 10000 frames
        // at 1000 Hz with scale 1 are due 10 s after Start. A zero or non-finite rate makes the
        // block due at once.
        if (acquisition.frameRate > 0 && std::isfinite(acquisition.frameRate))
            seconds = std::min(acquisition.frames / acquisition.frameRate * switches_.timeScale, kLongestBlockSeconds);
        {
            std::lock_guard lock(mutex_);
            // A new Start cancels any block still in progress before queuing its own.
            CancelPending();
            blockReady_ = false;
            jobPending_ = true;
            job_.generation = generation_;
            job_.deadline =
                Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            job_.acquisition = acquisition;
            job_.channels = AcquiredChannels(acquisition);
            // Each block goes on from the index after the last delivered one, so the signal's
            // phase runs on across blocks.
            job_.firstIndex = nextIndex_;
            // The default noise is 5e-5 of the input range: 0.5 mV for a 10 V range.
            job_.boardNoise = switches_.noiseVolts.value_or(preset_.inputRange * 5e-5);
            job_.seed = switches_.seed;
            // The message is posted only when ArmInterrupt came before this Start, the board is in
            // interrupt mode and the acquisition allows it. Each Start uses up the arming.
            job_.postWhenDone = armed_ && interruptMode_ && acquisition.notifyAllowed;
            job_.window = notifyWindow_;
            job_.message = notifyMessage_;
            armed_ = false;
        }
        wake_.notify_all();
        ++blocksStarted_;
    }
    journal_.Write("Start" + Result(result));
    return result;
}

// generation_ changes only when a job was pending, and that change is what tells the worker its
// job is no longer wanted.
void SimulatedBoard::CancelPending()
{
    if (jobPending_)
        ++generation_;
    jobPending_ = false;
}

// Waiting first means a block whose deadline has passed is delivered rather than cancelled.
void SimulatedBoard::HaltAcquisition()
{
    {
        std::unique_lock lock(mutex_);
        WaitForDueBlock(lock);
        CancelPending();
        armed_ = false;
    }
    wake_.notify_all();
}

int SimulatedBoard::Stop()
{
    // A board slow to stop, or one whose driver never returns from its stop.
    if (switches_.stopDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(switches_.stopDelayMs));
    HaltAcquisition();
    journal_.Write("Stop -> 1");
    return 1;
}

// Arms only the next Start, which clears armed_ when it copies it into the job.
int SimulatedBoard::ArmInterrupt()
{
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    journal_.Write("ArmInterrupt -> 1");
    return 1;
}

// When the deadline has not passed this returns at once, leaving the caller to treat the block as
// not done.
void SimulatedBoard::WaitForDueBlock(std::unique_lock<std::mutex>& lock)
{
    // A block whose time has come is complete even if the worker has not caught up yet.
    if (!jobPending_ || Clock::now() < job_.deadline)
        return;
    // Keeps the job's generation so a cancellation, which bumps generation_, also ends the wait.
    const std::uint64_t generation = job_.generation;
    wake_.wait(lock, [&] { return quit_ || !jobPending_ || generation_ != generation; });
}

bool SimulatedBoard::Wanted(std::uint64_t generation) const
{
    return !quit_ && jobPending_ && generation_ == generation;
}

// The block is made while it is acquired, and becomes readable when its time has come.
void SimulatedBoard::WorkerLoop()
{
    // The lock is held except while the trigger is searched and the samples are made. job_ is
    // copied first so a new Start can overwrite it meanwhile.
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || jobPending_; });
        if (quit_)
            return;
        const Job job = job_;
        lock.unlock();
        const std::int64_t first = TriggeredStart(job);
        const bool made = MakeBlock(job, first);
        lock.lock();
        if (!made)
            continue;
        // A finished block still waits for its deadline, so it becomes ready only after its
        // acquisition time. A cancellation ends the wait early, and the block is then dropped.
        wake_.wait_until(lock, job.deadline, [&] { return !Wanted(job.generation); });
        if (!Wanted(job.generation))
            continue;
        jobPending_ = false;
        blockReady_ = true;
        // The swap hands the new samples to block_ and keeps the old block's storage in making_
        // for the next one.
        std::swap(block_, making_);
        // The next block goes on from the triggered start, not from firstIndex.
        nextIndex_ = first + job.acquisition.frames;
        // Posting under the lock: once Stop or Release holds it, nothing more is posted.
        if (job.postWhenDone) {
            PostMessage(job.window, job.message, 0, 0);
            journal_.Write("Post message=" + Hex(job.message));
        }
        wake_.notify_all();
    }
}

// The search starts at firstIndex + prehistory, but never below 1, so the previous index is at
// least 0. The start returned is the crossing minus the prehistory: with firstIndex 1000,
// prehistory 100 and a crossing at 1250, the block starts at 1150.
std::int64_t SimulatedBoard::TriggeredStart(const Job& job) const
{
    const Acquisition& acquisition = job.acquisition;
    if (!acquisition.triggerOn)
        return job.firstIndex;
    const double externalRange = preset_.inputRange2 > 0 ? preset_.inputRange2 : preset_.inputRange;
    const double scale = SignalScale(SignalReferenceRate(preset_.rateMax), acquisition.frameRate);
    const auto volts = [&](std::int64_t index) {
        // The external trigger sees channel 0's clean signal at the second input range, with no
        // front end applied.
        if (acquisition.triggerChannel == kExternalTrigger) {
            const SignalValue value = CleanSignal(0, index, scale, externalRange);
            return value.dc + value.ac;
        }
        const ChannelFrontEnd& frontEnd = acquisition.frontEnds[acquisition.triggerChannel];
        return FrontEndVolts(CleanSignal(acquisition.triggerChannel, index, scale, frontEnd.range), frontEnd);
    };
    const double level = acquisition.triggerVolts;
    std::int64_t index = std::max<std::int64_t>(job.firstIndex + acquisition.prehistory, 1);
    double previous = volts(index - 1);
    // The search looks over at least one longest signal period, so a periodic signal that crosses
    // the level at all is found within it.
    const std::int64_t limit = std::max(kTriggerSearchLimit, LongestSignalPeriod(scale));
    for (std::int64_t end = index + limit; index < end; ++index) {
        const double value = volts(index);
        const bool crossed =
            acquisition.rising ? previous < level && value >= level : previous > level && value <= level;
        if (crossed)
            return index - acquisition.prehistory;
        previous = value;
    }
    return job.firstIndex;  // the level is never reached: the board runs free
}

// Into making_, a piece at a time; false as soon as the block is no longer wanted (a new
// start, a stop before its time, an unplugged board or the release).
bool SimulatedBoard::MakeBlock(const Job& job, std::int64_t firstIndex)
{
    // Wanted is checked before each piece, so a cancellation stops the work within one piece.
    constexpr int kPieceFrames = 16384;  // a multiple of FillFrames' run: the samples do not depend on it
    const Acquisition& acquisition = job.acquisition;
    const double scale = SignalScale(SignalReferenceRate(preset_.rateMax), acquisition.frameRate);
    std::vector<ChannelSamples> sources;
    for (const int channel : job.channels) {
        const ChannelFrontEnd& frontEnd = acquisition.frontEnds[channel];
        sources.emplace_back(
            ChannelSignal{channel, scale, frontEnd, NoiseDeviation(channel, frontEnd.range, job.boardNoise), job.seed},
            firstIndex);
    }
    const std::size_t stride = job.channels.size();
    making_.acquisition = acquisition;
    making_.channels = job.channels;
    making_.samples.resize(static_cast<std::size_t>(acquisition.frames) * stride);
    for (int done = 0; done < acquisition.frames; done += kPieceFrames) {
        {
            std::lock_guard lock(mutex_);
            if (!Wanted(job.generation))
                return false;
        }
        const int frames = std::min(kPieceFrames, acquisition.frames - done);
        // Each ChannelSamples keeps its own index, so the pieces continue one another exactly.
        FillFrames(sources, making_.samples.data() + done * stride, static_cast<int>(frames * stride));
    }
    return true;
}

int SimulatedBoard::GetData(int flags, std::int16_t* buffer, int count, void*)
{
    int result = 0;
    // Nothing is copied while the board is unplugged, before any block is ready, or for a null
    // buffer or non-positive count. The result is then 0 unless forced.
    if (buffer && count > 0 && Connected()) {
        std::unique_lock lock(mutex_);
        WaitForDueBlock(lock);
        if (blockReady_) {
            const std::vector<int> channels = DeliveredChannels(block_.acquisition, flags, channelsInUse_);
            const long long available = static_cast<long long>(block_.acquisition.frames) * channels.size();
            // The result is min(count, frames × delivered channels), and the rest of the buffer is
            // zero-filled.
            result = static_cast<int>(std::min<long long>(count, available));
            CopyDelivered(block_.samples, block_.channels, channels, buffer, result);
            std::fill(buffer + result, buffer + count, std::int16_t{0});
        }
    }
    result = Force(switches_.getDataResult, calls_.getData, result);
    journal_.Write("GetData flags=" + Hex(static_cast<unsigned>(flags)) + " count=" + std::to_string(count)
                   + Result(result));
    return result;
}

int SimulatedBoard::Param(int code, void* value)
{
    // The answer comes first, then the line records the value the caller passed in for codes that
    // set something.
    const int result = AnswerParam(code, value);
    std::string line = "Param code=" + std::to_string(code);
    const bool input = code == ADCP_DIFFERENTIAL || code == ADCP_CHANNELS_IN_USE || code == ADCP_MASTER_MODE
        || code == ADCP_EXTERNAL_CLOCK || code == ADCP_INPUT_IMPEDANCE || code == ADCP_INPUT_IMPEDANCE2
        || code == ADCP_INPUT_IMPEDANCE3;
    if (input && value)
        line += " in=" + std::to_string(*static_cast<const int*>(value));
    if (code == ADCP_CHANNEL_GAINS && value) {
        // {channel count, gain of each channel}
        const auto* gains = static_cast<const std::int32_t*>(value);
        // The first element is the channel count, clamped so at most kMaxChannels gains are read.
        line += Values("in", gains, 1 + std::clamp(gains[0], 0, kMaxChannels));
    }
    journal_.Write(line + Result(result));
    return result;
}

int SimulatedBoard::AnswerParam(int code, void* value)
{
    const Preset& p = preset_;
    switch (code) {
    // Waiting for a due block makes Ready report 1 as soon as the block's deadline has passed.
    case ADCP_READY: {
        if (!Connected())
            return Answer(value, 0, 0);
        std::unique_lock lock(mutex_);
        WaitForDueBlock(lock);
        return Answer(value, blockReady_ ? 1 : 0);
    }
    case ADCP_BOARD_NAME: return Answer(value, p.boardName);
    case ADCP_CAPS:
        // Boards whose preset does not answer caps refuse the code unless a switch sets the caps.
        if (!p.answersCaps && !switches_.caps)
            return 0;
        return Answer(value, Caps());
    case ADCP_BASE_LIST: return AnswerPointer(value, p.baseList);
    case ADCP_IRQ_LIST: return AnswerPointer(value, p.irqList);
    case ADCP_DRQ_LIST: return AnswerPointer(value, p.drqList);
    case ADCP_EXT_CAPS:
        if (!HasExtRecord())
            return 0;
        return Answer(value, static_cast<const AdcExtendedCaps*>(&extCaps_));
    case ADCP_BASE_DEFAULT: return p.baseList.empty() ? 0 : Answer(value, p.baseDefault);
    case ADCP_IRQ_DEFAULT: return p.irqList.empty() ? 0 : Answer(value, p.irqDefault);
    case ADCP_DRQ_DEFAULT: return p.drqList.empty() ? 0 : Answer(value, p.drqDefault);
    case ADCP_RATE_MIN: return Answer(value, p.rateMin);
    case ADCP_RATE_MAX: return Answer(value, p.rateMax);
    case ADCP_RATE_LIST: return AnswerPointer(value, p.rateList);
    case ADCP_RATE_COUNT: return AnswerCount(value, p.rateList);
    case ADCP_BITS: return Answer(value, p.bits);
    case ADCP_FREE_IRQ_MASK: return p.freeIrqMask ? Answer(value, static_cast<int>(p.freeIrqMask)) : 0;
    case ADCP_FREE_DRQ_MASK: return p.freeDrqMask ? Answer(value, static_cast<int>(p.freeDrqMask)) : 0;
    case ADCP_CHANNELS: return Answer(value, Channels());
    case ADCP_SIZE_LIST: return AnswerPointer(value, p.sizeList);
    case ADCP_SIZE_COUNT: return AnswerCount(value, p.sizeList);
    case ADCP_GAIN_LIST: return AnswerPointer(value, p.gains);
    case ADCP_GAIN_COUNT: return AnswerCount(value, p.gains);
    case ADCP_MAX_BLOCK: return Answer(value, p.maxBlock);
    case ADCP_PREHISTORY:
        if (!(Caps() & ADCCAP_PREHISTORY))
            return 0;
        // Reports the applied acquisition's prehistory, or 0 before any record is applied.
        return Answer(value, applied_ ? applied_->prehistory : 0);
    case ADCP_PREHISTORY_STEP: return (Caps() & ADCCAP_PREHISTORY) ? Answer(value, p.prehistoryStep) : 0;
    case ADCP_INPUT_RANGE: return Answer(value, p.inputRange);
    case ADCP_INPUT_RANGE2: return p.inputRange2 > 0 ? Answer(value, p.inputRange2) : 0;
    case ADCP_PACKET_SIZE_LIST: return AnswerPointer(value, p.packetSizes);
    case ADCP_PACKET_SIZE_COUNT: return AnswerCount(value, p.packetSizes);
    case ADCP_SYNC_GAIN_LIST: return AnswerPointer(value, p.syncGains);
    case ADCP_SYNC_GAIN_COUNT: return AnswerCount(value, p.syncGains);
    case ADCP_GAIN50_LIST: return AnswerPointer(value, p.gains50);
    case ADCP_GAIN50_COUNT: return AnswerCount(value, p.gains50);
    case ADCP_GAIN1M_LIST: return AnswerPointer(value, p.gains1M);
    case ADCP_GAIN1M_COUNT: return AnswerCount(value, p.gains1M);
    case ADCP_SYNC_GAIN_LIST_0: return AnswerPointer(value, p.syncGains0);
    case ADCP_SYNC_GAIN_COUNT_0: return AnswerCount(value, p.syncGains0);
    case ADCP_SYNC_GAIN_LIST_1: return AnswerPointer(value, p.syncGains1);
    case ADCP_SYNC_GAIN_COUNT_1: return AnswerCount(value, p.syncGains1);
    case ADCP_SYNC_CHANNELS: return p.syncChannels > 0 ? Answer(value, p.syncChannels) : 0;
    case ADCP_VERSION1:
    case ADCP_VERSION2:
    case ADCP_VERSION3:
    // The four version codes must be consecutive: each indexes the preset's version array by its
    // offset from ADCP_VERSION1, and the call returns the switch's result, 1 by default.
    case ADCP_VERSION4: return Answer(value, p.version[code - ADCP_VERSION1], switches_.versionResult.value_or(1));
    case ADCP_POWER_STATE: return Answer(value, powerOn_ ? 1 : 0);
    // Only reports whether per-channel gains are supported; the gains the caller passes are only
    // logged by Param.
    case ADCP_CHANNEL_GAINS: return (Caps() & ADCCAP_PER_CHANNEL_GAINS) ? 1 : 0;
    case ADCP_USB_SPEED: {
        const int speed = switches_.usbSpeed.value_or(p.usbSpeed);
        return speed > 0 ? Answer(value, speed) : 0;
    }
    case ADCP_SERIAL_NUMBER: return p.serialNumber ? Answer(value, p.serialNumber) : 0;
    case ADCP_HOTPLUG:
    case ADCP_CONNECTED:
    case ADCP_REINIT: return AnswerHotPlug(code, static_cast<int*>(value));
    default: return AnswerInput(code, static_cast<const int*>(value));
    }
}

int SimulatedBoard::AnswerInput(int code, const int* value)
{
    // Codes that set board state from the caller's int, or are only accepted; a null value still
    // reports support.
    const bool extended = (Caps() & ADCCAP_EXTENDED) != 0;
    switch (code) {
    case ADCP_DIFFERENTIAL:
        if (preset_.differentialChannels <= 0)
            return 0;
        if (value)
            differential_ = *value != 0;
        return 1;
    case ADCP_CHANNELS_IN_USE:
        // The count kept is clamped to 1..Channels() for the current input mode.
        if (value)
            channelsInUse_ = std::clamp(*value, 1, Channels());
        return 1;
    case ADCP_INPUT_IMPEDANCE:
    case ADCP_INPUT_IMPEDANCE2:
    case ADCP_INPUT_IMPEDANCE3:
        if (!(extCaps_.flags & ADCEXT_IMPEDANCE) || !HasExtRecord())
            return 0;
        // Only 1 selects impedance 1; every other value selects 0.
        if (value)
            impedance_ = *value == 1 ? 1 : 0;
        return 1;
    case ADCP_MASTER_MODE:
    // Accepted, but not stored, on boards with the extended capability.
    case ADCP_EXTERNAL_CLOCK: return extended ? 1 : 0;
    default: return 0;
    }
}

int SimulatedBoard::AnswerHotPlug(int code, int* value)
{
    // Hot-plug codes are refused on boards without hot plug.
    if (!preset_.hotPlug)
        return 0;
    switch (code) {
    case ADCP_HOTPLUG: return Answer(value, 1);
    case ADCP_CONNECTED: return Answer(value, Connected() ? 1 : 0);
    // Reinit answers the switches' reinit result while connected, and 0 otherwise.
    default: return Answer(value, Connected() ? switches_.reinitResult : 0);
    }
}

}  // namespace boards
