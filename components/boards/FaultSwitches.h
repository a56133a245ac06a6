#pragma once
// Optional overrides that tests switch on through the registry, under
// HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\Simulation\<preset>. Read when an object is
// created and again at every Setup. DWORD values unless said otherwise; negative results
// are stored as their 32-bit pattern.
#include <cstdint>
#include <optional>
#include <string>

namespace boards {

// A result forced on a call, and which calls get it: every call, only the first `times`
// ("<name>Times"), only every `every`-th ("<name>Every"), or both (the first `times` of
// every `every`-th). Calls are counted from 1 over the board object's life.
struct ForcedResult {
    std::optional<int> result;  // "<name>"
    int times = 0;              // 0 = no limit
    int every = 0;              // 0 = every call

    bool AppliesTo(int call) const;
};

struct FaultSwitches {
    std::optional<std::uint32_t> caps;          // "Caps": capability word
    std::optional<std::uint32_t> extendedWord;  // "ExtendedWord": flag word; 0 = ADCP_EXT_CAPS not answered
    ForcedResult setupResult;                   // "SetupResult"
    ForcedResult testResult;                    // "TestResult"
    ForcedResult initCheckResult;               // "InitCheckResult"
    ForcedResult initApplyResult;               // "InitApplyResult"
    ForcedResult startResult;                   // "StartResult"
    ForcedResult getDataResult;                 // "GetDataResult"
    int powerFailAfter = 0;                     // "PowerFailAfter": blocks before the power goes; 0 = never
    bool connected = true;                      // "Connected"
    int unplugAfterMs = 0;                      // "UnplugAfterMs": after the switches were read; 0 = never
    int replugAfterMs = 0;                      // "ReplugAfterMs": after the timed unplug; 0 = never
    int reinitResult = 1;                       // "ReinitResult": value written by ADCP_REINIT
    std::optional<int> versionResult;           // "VersionResult": result of ADCP_VERSION1..4
    std::optional<int> usbSpeed;                // "UsbSpeed": 0 = not answered
    std::uint64_t seed = 1;                     // "Seed"
    std::optional<double> noiseVolts;           // "NoiseMicrovolts": noise deviation
    double timeScale = 1.0;                     // "TimeScalePercent": 100 = real time, 0 = blocks ready at once
    int stopDelayMs = 0;                        // "StopDelayMs": each Stop waits that long first; huge: never returns
    std::string journalPath;                    // "Journal" (REG_SZ): file that receives every call
};

FaultSwitches ReadFaultSwitches(const char* presetId);

}  // namespace boards
