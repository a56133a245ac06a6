#pragma once
// One simulated board object: the IADCDevice a preset's library hands out. Like a board's
// hardware, a worker thread of the object makes each block while it acquires, paced by the
// rate; GetData only copies the finished block.
#include "Acquisition.h"
#include "CallJournal.h"
#include "FaultSwitches.h"
#include "Presets.h"
#include "RecordRules.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace boards {

class SimulatedBoard final : public IADCDevice {
public:
    explicit SimulatedBoard(const Preset& preset);

    int Unused0() override { return 0; }
    int Release() override;
    int Setup(int base, int dma, std::uint32_t irq, const DriverNotifyRecord* notify) override;
    int Test() override;
    int Init(int mode, AdcParamRecord* record, void* reserved) override;
    int Start() override;
    int Stop() override;
    int GetData(int flags, std::int16_t* buffer, int count, void* reserved) override;
    int Unused8() override { return 0; }
    int Param(int code, void* value) override;
    int Unused10() override { return 0; }
    int ArmInterrupt() override;

private:
    using Clock = std::chrono::steady_clock;

    struct Job {
        std::uint64_t generation = 0;
        Clock::time_point deadline;
        Acquisition acquisition;
        std::vector<int> channels;  // AcquiredChannels
        std::int64_t firstIndex = 0;
        double boardNoise = 0.0;  // volts
        std::uint64_t seed = 0;
        bool postWhenDone = false;
        HWND window = nullptr;
        UINT message = WM_DATA_READY;
    };

    // A block as the board's memory holds it: the frames of its channels, interleaved.
    struct Block {
        Acquisition acquisition;
        std::vector<int> channels;
        std::vector<std::int16_t> samples;
    };

    ~SimulatedBoard() = default;

    void ReadSwitches();
    bool Connected();
    BoardContext Context() const;
    std::uint32_t Caps() const;
    bool HasExtRecord() const;
    int Channels() const;

    int AnswerParam(int code, void* value);
    int AnswerInput(int code, const int* value);
    int AnswerHotPlug(int code, int* value);

    // The call's result: `own`, or the forced one when the switch applies to this call
    // (counted in `calls`) and the call was allowed to get it.
    static int Force(const ForcedResult& forced, int& calls, int own, bool allowed = true);

    int CheckResources(int base, int dma, std::uint32_t irq) const;
    void CancelPending();
    void HaltAcquisition();
    void WaitForDueBlock(std::unique_lock<std::mutex>& lock);
    bool Wanted(std::uint64_t generation) const;  // under mutex_
    void WorkerLoop();
    std::int64_t TriggeredStart(const Job& job) const;
    bool MakeBlock(const Job& job, std::int64_t firstIndex);

    const Preset& preset_;
    FaultSwitches switches_;
    Clock::time_point switchesReadAt_;
    CallJournal journal_;
    AdcExtendedCaps extCaps_{};

    // State of the user-interface thread.
    bool setUp_ = false;
    bool interruptMode_ = false;
    HWND notifyWindow_ = nullptr;
    UINT notifyMessage_ = WM_DATA_READY;
    std::optional<Acquisition> applied_;
    int channelsInUse_ = 1;
    bool differential_ = false;
    int impedance_ = 0;
    int blocksStarted_ = 0;
    bool powerOn_ = true;
    bool sawDisconnection_ = false;
    // Calls counted for the forced results, over the object's life.
    struct CallCounts {
        int setup = 0;
        int test = 0;
        int initCheck = 0;
        int initApply = 0;
        int start = 0;
        int getData = 0;
    } calls_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool armed_ = false;
    std::uint64_t generation_ = 0;
    bool jobPending_ = false;
    Job job_;
    bool blockReady_ = false;
    Block block_;
    std::int64_t nextIndex_ = 0;

    // The worker's own: the block it is making, swapped with block_ under mutex_ when done.
    Block making_;
    std::thread worker_;
};

}  // namespace boards
