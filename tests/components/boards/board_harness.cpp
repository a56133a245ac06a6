/*
 * Gives the board tests the program's own path to a driver. BoardRegistry rebuilds and rewrites
 * its whole registry file after every change. LoadedBoard reads a driver key's "path" through the
 * registry API, loads that library and asks its StaticFactory for an IADCDevice. The free helpers
 * build parameter records, run one block, pick numbers out of journal lines and measure one DFT
 * bin. The driver key has to be in the registry before a LoadedBoard is built, because the
 * constructor reads it only then.
 */
#include "board_harness.h"

#include "platform/library.h"
#include "platform/registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

// Preset "B" gives BOARD_LIBRARY_DIR + "/libSimBoardB.so"; the path is not checked for existence
// here.
std::string BoardLibraryPath(const std::string& preset)
{
    return std::string(BOARD_LIBRARY_DIR) + "/libSimBoard" + preset + ".so";
}

// Saving at once means the file exists with just the header line before any driver is added.
BoardRegistry::BoardRegistry()
{
    Save();
}

// Each call appends its own section holding one "path" string value, so adding the same key twice
// writes two sections in call order.
void BoardRegistry::AddDriver(const std::string& key, const std::string& libraryPath)
{
    drivers_.push_back("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\" + key + "]\n\"path\"=\""
                       + libraryPath + "\"\n");
    Save();
}

// The value is cut to 32 bits and written as eight hex digits, so -15 becomes "dword:fffffff1".
void BoardRegistry::SetSwitch(const std::string& preset, const std::string& name, std::int64_t dword)
{
    char value[32];
    std::snprintf(value, sizeof value, "dword:%08x", static_cast<unsigned>(static_cast<std::uint32_t>(dword)));
    AddValueLine(preset, "\"" + name + "\"=" + value);
}

// The text goes between quotes as it is, with no escaping.
void BoardRegistry::SetSwitch(const std::string& preset, const std::string& name, const std::string& text)
{
    AddValueLine(preset, "\"" + name + "\"=\"" + text + "\"");
}

// Lines are grouped by preset in order of first use. A second switch for a known preset joins that
// section, and setting the same name twice leaves both lines in the file.
void BoardRegistry::AddValueLine(const std::string& preset, const std::string& line)
{
    for (auto& [key, values] : simulations_) {
        if (key == preset) {
            values.push_back(line);
            Save();
            return;
        }
    }
    simulations_.push_back({preset, {line}});
    Save();
}

// The content is rebuilt from scratch every time: the header, then all driver sections, then the
// simulation sections, each after a blank line.
void BoardRegistry::Save() const
{
    std::string content = "Windows Registry Editor Version 5.00\n";
    for (const std::string& driver : drivers_)
        content += "\n" + driver;
    for (const auto& [preset, values] : simulations_) {
        content += "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Simulation\\" + preset + "]\n";
        for (const std::string& value : values)
            content += value + "\n";
    }
    registry_.Write(content);
}

namespace {

// Returns an empty string when the key can't be opened, the query fails or the value is not
// REG_SZ; the value is read into 256 bytes.
std::string DriverPath(const std::string& key)
{
    HKEY handle = nullptr;
    const std::string path = "SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\" + key;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return {};
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueEx(handle, "path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS && type == REG_SZ ? std::string(buffer) : std::string();
}

// StaticFactory is looked up as an exported object, and its address is used directly as the
// factory pointer. It gives null when the export is absent.
IADCDevice* CreateDevice(HMODULE module)
{
    auto* factory = static_cast<IComponentFactory*>(GetProcAddress(module, "StaticFactory"));
    return factory ? static_cast<IADCDevice*>(factory->CreateInstance("IADCDevice", 0)) : nullptr;
}

}  // namespace

// Each failed step leaves device_ null. A library that loads but yields no device keeps module_
// set, and the destructor frees it.
LoadedBoard::LoadedBoard(const std::string& driverKey)
{
    const std::string path = DriverPath(driverKey);
    if (path.empty())
        return;
    module_ = LoadLibrary(path.c_str());
    if (module_)
        device_ = CreateDevice(module_);
}

// Stop and Release run before FreeLibrary because the object's code lives in the module being
// freed.
LoadedBoard::~LoadedBoard()
{
    if (device_) {
        device_->Stop();
        device_->Release();
    }
    if (module_)
        FreeLibrary(module_);
}

// Uses the first entry of each resource list, or 0 when a list isn't answered, and passes
// interrupt 0 with no notify record.
int SetupPolled(IADCDevice* device)
{
    const int* bases = ParamList<int>(device, ADCP_BASE_LIST);
    const int* dmas = ParamList<int>(device, ADCP_DRQ_LIST);
    return device->Setup(bases ? bases[0] : 0, dmas ? dmas[0] : 0, 0, nullptr);
}

// Any nonzero return of Param counts as answered.
int ParamInt(IADCDevice* device, int code, int fallback)
{
    int value = 0;
    return device->Param(code, &value) ? value : fallback;
}

// Each channel number indexes flags directly, so it must lie in 0..31.
Record25::Record25(int samples, std::initializer_list<int> channels)
{
    gains.fill(1);
    for (int channel : channels)
        flags[static_cast<std::size_t>(channel)] = 1;
    AdcParamRecord25& r = record.type25;
    r.type = ADC_RECORD_TYPE25;
    r.size = sizeof(AdcParamRecord25);
    r.mode = ADC_MODE_ON;
    r.rate = 1e6f;
    r.samples = samples;
    // These pointers lead into this object's own arrays, which is why the header forbids copying
    // it.
    r.offsets = offsets.data();
    r.gains = gains.data();
    r.channelFlags = flags.data();
    r.inputCoupling = coupling.data();
    r.inputImpedance = impedance.data();
    r.grouping = 1;
    r.extSyncGain = 1;
}

// The braces fill AdcParamRecord21 in declaration order; all fields but the named parameters are
// fixed constants.
AdcParamRecord Make21(float rate, int packetSize, int packetCount, int offset0, int gain0, int delay)
{
    AdcParamRecord record{};
    record.type21 = {ADC_RECORD_TYPE21,
                     sizeof(AdcParamRecord21),
                     1,
                     rate,
                     packetSize,
                     packetCount,
                     0,
                     offset0,
                     0,
                     gain0,
                     1,
                     0,
                     0,
                     1,
                     delay};
    return record;
}

AdcParamRecord Make5(float rate, int samples, int prehistory, int gain0, int gain1, int level)
{
    AdcParamRecord record{};
    record.type5 = {
        ADC_RECORD_TYPE5, sizeof(AdcParamRecord5), 9, rate, samples, prehistory, 0, 0, gain0, gain1, 0, level};
    return record;
}

AdcParamRecord Make1(float rate, int samples, int first, int count, int gain, int notify)
{
    AdcParamRecord record{};
    record.type1 = {
        ADC_RECORD_TYPE1, sizeof(AdcParamRecord1), 2, notify, samples, 0, rate, 0, 0, -1, first, count, gain};
    return record;
}

AdcParamRecord Make2(int samples, int divider0, int divider1, int divider2)
{
    AdcParamRecord record{};
    record.type2 = {
        ADC_RECORD_TYPE2, sizeof(AdcParamRecord2), 0, 0, samples, 0, 0, divider0, 0, divider1, 0, divider2, 0, 0, 1, 1};
    return record;
}

// Gives 0 when Init or Start fails or when READY is not set straight after Start. The board is
// stopped before GetData reads the block.
int AcquireBlock(IADCDevice* device, AdcParamRecord& record, int flags, std::vector<std::int16_t>& samples)
{
    if (device->Init(1, &record, nullptr) < 1 || device->Start() < 1)
        return 0;
    int ready = 0;
    device->Param(ADCP_READY, &ready);
    if (!ready)
        return 0;
    device->Stop();
    return device->GetData(flags, samples.data(), static_cast<int>(samples.size()), nullptr);
}

// The hex after "record=" holds two digits per byte, and offset counts bytes. Four bytes are
// joined low byte first, so "record=0a000000" at offset 0 gives 10. The result is 0 when the four
// bytes run past the next space or the line's end.
std::int32_t JournalRecordWord(const std::string& line, std::size_t offset)
{
    const std::size_t at = line.find("record=");
    if (at == std::string::npos)
        return 0;
    const std::size_t start = at + 7;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t digit = start + 2 * (offset + i);
        if (digit + 2 > end)
            return 0;
        word |= static_cast<std::uint32_t>(std::stoul(line.substr(digit, 2), nullptr, 16)) << (8 * i);
    }
    return static_cast<std::int32_t>(word);
}

// The leading space in the key stops a match at the tail of a longer name. The list ends at the
// next space or at the line's end, so " gain=1,2,4" gives {1, 2, 4}.
std::vector<int> JournalValues(const std::string& line, const std::string& name)
{
    std::vector<int> values;
    const std::string key = " " + name + "=";
    std::size_t at = line.find(key);
    if (at == std::string::npos)
        return values;
    at += key.size();
    const std::string list = line.substr(at, line.find(' ', at) - at);
    std::size_t from = 0;
    while (from < list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        values.push_back(std::stoi(list.substr(from, comma - from)));
        from = comma + 1;
    }
    return values;
}

// Bin 0 has phase 0 everywhere, so it gives the absolute mean of the samples; {2, 2, 2, 2} gives
// 2.
double BinMagnitude(const std::vector<std::int16_t>& samples, int bin)
{
    double re = 0, im = 0;
    const double n = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * bin * static_cast<double>(i) / n;
        re += samples[i] * std::cos(phase);
        im -= samples[i] * std::sin(phase);
    }
    return std::hypot(re, im) / n;
}
