#pragma once
// Where the acquisition cycle stands: running, what is pending, what must be applied again.
#include "engine/ConfigRanges.h"
#include "engine/SystemTime.h"
#include "quorvi/AdcParamRecord.h"
#include "quorvi/WinTypes.h"

#include <array>
#include <cstdint>
#include <optional>

// The per-channel arrays that a type-25 record points to for the length of one call.
struct Type25Arrays {
    std::array<float, 32> offsets{};
    std::array<std::int32_t, 32> gains{};
};

struct CycleState {
    int Running = 0;
    int NotifyMode = 0;
    int PendingBlock = 0;
    std::uint8_t DataValid = 0;
    std::uint8_t ParamsChanged = 0;
    std::uint8_t ReinitRequired = 0;
    std::uint8_t ReapplyPending = 1;
    std::uint8_t ParamsDirty = 1;
    std::uint8_t ClearAAPending = 0;
    SYSTEMTIME LastStartTime = {};
    int FrameCount = 0;
    std::uint8_t ShowReady = 0;
    int ReadyLampTime = key_range::ShowTime.Default();
    std::uint8_t SingleStep = 0;  // every block shown ends the run
    // The sync channel of the last apply; a change of it applies the parameters again. The
    // first start takes the channel as it stands.
    std::optional<int> LastSyncChannel;

    // The last record applied, with copies of the arrays that lived only during its call, and
    // its type: a repeated apply after TRELIX's "Start" sends only a record of the type the
    // board takes, never a zero-filled one of another.
    AdcParamRecord5 SavedType5Record = {ADC_RECORD_TYPE5, sizeof(AdcParamRecord5), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    AdcParamRecord21 SavedType21Record = {
        ADC_RECORD_TYPE21, sizeof(AdcParamRecord21), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    AdcParamRecord25 SavedType25Record = {};
    Type25Arrays SavedType25Arrays;
    int SavedRecordType = 0;
    bool SavedRecordValid = false;
};
