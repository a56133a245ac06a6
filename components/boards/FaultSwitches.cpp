/*
 * Reads the test overrides from the preset's simulation key under HKEY_LOCAL_MACHINE into one
 * FaultSwitches value. SimulationKey holds the opened key for one ReadFaultSwitches call and
 * answers typed lookups. A missing key, a missing value or a value of the wrong type reads as
 * absent, so that switch keeps its default. Forced builds each ForcedResult from a base name and
 * its "Times" and "Every" companions, and AppliesTo decides per call count whether the forced
 * result is used.
 */
#include "FaultSwitches.h"

#include "platform/registry.h"

#include <string>

namespace boards {
namespace {

class SimulationKey {
public:
    explicit SimulationKey(const char* presetId)
    {
        const std::string path = std::string("SOFTWARE\\Brenmark LTD\\Simulation\\") + presetId;
        // On failure key_ is reset, so every lookup below answers absent instead of using an
        // unopened handle.
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~SimulationKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    SimulationKey(const SimulationKey&) = delete;
    SimulationKey& operator=(const SimulationKey&) = delete;

    std::optional<std::uint32_t> Dword(const char* name) const
    {
        if (!key_)
            return std::nullopt;
        DWORD type = REG_NONE;
        DWORD value = 0;
        DWORD size = sizeof value;
        // Only a 4-byte REG_DWORD counts; other types or sizes read as absent.
        if (RegQueryValueEx(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS
            || type != REG_DWORD || size != sizeof value)
            return std::nullopt;
        return value;
    }

    std::optional<int> Int(const char* name) const
    {
        // The cast keeps the 32-bit pattern, so 0xFFFFFFFF reads as -1.
        if (auto value = Dword(name))
            return static_cast<int>(*value);
        return std::nullopt;
    }

    std::string String(const char* name) const
    {
        if (!key_)
            return {};
        char buffer[1024] = {};
        DWORD type = REG_NONE;
        // One byte short of the buffer, so the zeroed last byte still ends the text when the
        // stored string carries no terminator.
        DWORD size = sizeof buffer - 1;
        if (RegQueryValueEx(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS
            || type != REG_SZ)
            return {};
        return buffer;
    }

private:
    HKEY key_ = nullptr;
};

int NonNegative(std::optional<int> value)
{
    // Absent, zero and negative all become 0, the "off" value of these counts.
    return value && *value > 0 ? *value : 0;
}

ForcedResult Forced(const SimulationKey& key, const std::string& name)
{
    ForcedResult forced;
    forced.result = key.Int(name.c_str());
    forced.times = NonNegative(key.Int((name + "Times").c_str()));
    forced.every = NonNegative(key.Int((name + "Every").c_str()));
    return forced;
}

}  // namespace

bool ForcedResult::AppliesTo(int call) const
{
    if (!result || call < 1)
        return false;
    // With every 3 and times 2, calls 3 and 6 get the result, call 9 is the third match and is
    // skipped, and call 4 is no match at all.
    if (every > 0 && call % every != 0)
        return false;
    const int nth = every > 0 ? call / every : call;
    return times == 0 || nth <= times;
}

FaultSwitches ReadFaultSwitches(const char* presetId)
{
    const SimulationKey key(presetId);
    FaultSwitches switches;
    switches.caps = key.Dword("Caps");
    switches.extendedWord = key.Dword("ExtendedWord");
    switches.setupResult = Forced(key, "SetupResult");
    switches.testResult = Forced(key, "TestResult");
    switches.initCheckResult = Forced(key, "InitCheckResult");
    switches.initApplyResult = Forced(key, "InitApplyResult");
    switches.startResult = Forced(key, "StartResult");
    switches.getDataResult = Forced(key, "GetDataResult");
    switches.powerFailAfter = NonNegative(key.Int("PowerFailAfter"));
    switches.connected = key.Dword("Connected").value_or(1) != 0;
    switches.unplugAfterMs = NonNegative(key.Int("UnplugAfterMs"));
    switches.replugAfterMs = NonNegative(key.Int("ReplugAfterMs"));
    switches.reinitResult = key.Int("ReinitResult").value_or(1);
    switches.versionResult = key.Int("VersionResult");
    switches.usbSpeed = key.Int("UsbSpeed");
    switches.seed = key.Dword("Seed").value_or(1);
    // Only a present value sets the noise: 250 microvolts becomes 0.00025 V.
    if (auto micro = key.Dword("NoiseMicrovolts"))
        switches.noiseVolts = *micro * 1e-6;
    if (auto percent = key.Dword("TimeScalePercent"))
        switches.timeScale = *percent / 100.0;
    switches.stopDelayMs = NonNegative(key.Int("StopDelayMs"));
    switches.journalPath = key.String("Journal");
    return switches;
}

}  // namespace boards
