/*
 * Implements IADCDevice for engine tests. Init copies each parameter record into inits, GetData
 * records each request in reads and fills the buffer from samples, and most other calls append
 * their name to calls. Tests set the public result fields and the correct/onInit hooks before
 * running the code under test. They then inspect calls, inits and reads, or use Count and
 * LastInit. FakeTrelix records each name given to CreateInstance and encodes startAnswer in the
 * returned pointer, but only for "Start".
 */
#pragma once
// A board driver for tests that records every call in order and answers as told.
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "quorvi/IComponentFactory.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeAdcDevice : public IADCDevice {
public:
    struct InitCall {
        int mode;
        AdcParamRecord record;
        std::vector<std::int32_t> type4Gains;  // what a type-4 record pointed to
    };

    int Unused0() override { return 0; }
    int Release() override { return Log("Release"), 1; }
    int Setup(int, int, std::uint32_t, const DriverNotifyRecord*) override { return Log("Setup"), 1; }
    int Test() override { return 1; }
    int Init(int mode, AdcParamRecord* record, void*) override
    {
        // The record is copied by value, so later changes made by the caller do not alter the
        // history. The type-4 gains are copied separately because the record only holds a pointer
        // to them.
        InitCall call{mode, *record, {}};
        if (record->header.type == ADC_RECORD_TYPE4)
            call.type4Gains.assign(record->type4.gains, record->type4.gains + record->type4.channelCount);
        inits.push_back(call);
        Log("Init" + std::to_string(mode) + ":" + std::to_string(record->header.type));
        if (onInit)
            onInit(mode, *record);
        // correct runs only in check mode (mode 0) and after onInit, so onInit sees the record
        // before the corrections.
        if (mode == 0 && correct)
            correct(*record);
        // Mode 0 returns checkResult; every other mode returns applyResult.
        return mode == 0 ? checkResult : applyResult;
    }
    int Start() override { return Log("Start"), startResult; }
    int Stop() override { return Log("Stop"), 1; }
    int GetData(int flags, std::int16_t* buffer, int count, void*) override
    {
        reads.push_back({flags, count, buffer != nullptr});
        Log("GetData");
        // A null buffer is still recorded and logged, and the call returns 0 without writing
        // anything.
        if (!buffer)
            return 0;
        // With samples empty the buffer gets 0, 1, 2, …; otherwise samples repeat cyclically, for
        // example {5, 7} with count 3 gives 5, 7, 5.
        for (int i = 0; i < count; ++i)
            buffer[i] =
                samples.empty() ? static_cast<std::int16_t>(i) : samples[static_cast<size_t>(i) % samples.size()];
        // A positive dataResult reports the full count. Zero or a negative value is returned as it
        // is, as a failure.
        return dataResult > 0 ? count : dataResult;
    }
    int Unused8() override { return 0; }
    int Param(int code, void* value) override
    {
        // The channels-in-use value is logged together with the int it points to, so tests can
        // check both the call and the value.
        if (code == ADCP_CHANNELS_IN_USE) {
            Log("Param2048=" + std::to_string(*static_cast<int*>(value)));
            return 1;
        }
        // The ready query is answered from ready and is not logged, so polling leaves calls
        // unchanged.
        if (code == ADCP_READY) {
            *static_cast<int*>(value) = ready;
            return 1;
        }
        if (code == ADCP_POWER_STATE) {
            Log("Param2045");
            *static_cast<int*>(value) = powerOn;
            return 1;
        }
        // Any other code is logged by number only, and its value is left untouched.
        Log("Param" + std::to_string(code));
        return 1;
    }
    int Unused10() override { return 0; }
    int ArmInterrupt() override { return Log("ArmInterrupt"), 1; }

    // Counts exact matches only, so "Param2048=1" does not count as "Param2048".
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
    const InitCall& LastInit() const { return inits.back(); }

    struct Read {
        int flags;
        int count;
        bool buffer;
    };

    std::vector<std::string> calls;
    std::vector<InitCall> inits;
    std::vector<Read> reads;
    std::vector<std::int16_t> samples;
    std::function<void(AdcParamRecord&)> correct;            // check mode: the driver's corrections
    std::function<void(int, const AdcParamRecord&)> onInit;  // sees the record during the call
    int checkResult = 1;
    int applyResult = 1;
    int startResult = 1;
    int dataResult = 1;
    int ready = 1;
    int powerOn = 1;

private:
    void Log(const std::string& call) { calls.push_back(call); }
};

// A TRELIX factory that answers "Start" as told and records its words.
class FakeTrelix : public IComponentFactory {
public:
    void* CreateInstance(const char* name, std::intptr_t) override
    {
        words.emplace_back(name);
        // Only the exact word "Start" returns startAnswer; every other word returns 0.
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(std::string(name) == "Start" ? startAnswer : 0));
    }
    std::vector<std::string> words;
    int startAnswer = 0;
};
