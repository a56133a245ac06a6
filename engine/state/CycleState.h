#pragma once
// Where the acquisition cycle stands: running, what is pending, what must be applied again.
#include "engine/SystemTime.h"
#include "quorvi/WinTypes.h"

#include <cstdint>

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
    std::uint8_t TrackBarGuard = 0;
    std::uint8_t ShowReady = 0;
    int ReadyLampTime = 200;
};
