#pragma once
// Loading simulated boards the way the program does: through a registry file of the
// test's own, the platform loader and StaticFactory, calling only IADCDevice.
#include "tests/support/test_registry.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "quorvi/IComponentFactory.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The built library of a preset ("A" .. "E", "NoCaps", "NoFamily", "NoIrqList", "NoFactory").
std::string BoardLibraryPath(const std::string& preset);

// Driver keys under Drivers\1.0 and fault switches under Simulation\<preset>, written as
// one registry file.
class BoardRegistry {
public:
    BoardRegistry();

    void AddDriver(const std::string& key, const std::string& libraryPath);
    void SetSwitch(const std::string& preset, const std::string& name, std::int64_t dword);
    void SetSwitch(const std::string& preset, const std::string& name, const std::string& text);
    const TempDir& Directory() const { return registry_.Directory(); }

private:
    void AddValueLine(const std::string& preset, const std::string& line);
    void Save() const;

    TestRegistry registry_;
    std::vector<std::string> drivers_;
    std::vector<std::pair<std::string, std::vector<std::string>>> simulations_;
};

// One driver object and its library, released and freed in this order at the end.
class LoadedBoard {
public:
    // Loads by the registry key under Drivers\1.0; on failure device() is null.
    explicit LoadedBoard(const std::string& driverKey);
    ~LoadedBoard();
    LoadedBoard(const LoadedBoard&) = delete;
    LoadedBoard& operator=(const LoadedBoard&) = delete;

    IADCDevice* operator->() const { return device_; }
    IADCDevice* device() const { return device_; }

private:
    HMODULE module_ = nullptr;
    IADCDevice* device_ = nullptr;
};

// Sets the board up on its default resources without an interrupt line.
int SetupPolled(IADCDevice* device);

// An int answer of Param, or `fallback` when the code is not answered.
int ParamInt(IADCDevice* device, int code, int fallback = -12345);

template <typename T> const T* ParamList(IADCDevice* device, int code)
{
    const T* list = nullptr;
    return device->Param(code, &list) ? list : nullptr;
}

// Records with every field given; the fields not named are 0.
AdcParamRecord Make21(float rate, int packetSize, int packetCount, int offset0, int gain0, int delay);
AdcParamRecord Make5(float rate, int samples, int prehistory, int gain0, int gain1, int level);
AdcParamRecord Make1(float rate, int samples, int first, int count, int gain, int notify = 0);
AdcParamRecord Make2(int samples, int divider0, int divider1, int divider2);

// A type-25 record at 1 MHz for the given channels, and the arrays it points at (gains 1, the
// rest 0).
struct Record25 {
    std::array<float, 32> offsets{};
    std::array<std::int32_t, 32> gains;
    std::array<std::int32_t, 32> flags{};
    std::array<std::int32_t, 32> coupling{};
    std::array<std::int32_t, 32> impedance{};
    AdcParamRecord record{};

    Record25(int samples, std::initializer_list<int> channels);
    Record25(const Record25&) = delete;
    Record25& operator=(const Record25&) = delete;
};

// Applies the record and runs one block to completion (time scale 0); returns GetData's result.
int AcquireBlock(IADCDevice* device, AdcParamRecord& record, int flags, std::vector<std::int16_t>& samples);

// Journal lines. The int32 word at a byte offset of the record of an
// "Init mode=<m> record=<hex> ..." line; 0 past the record's end.
std::int32_t JournalRecordWord(const std::string& line, std::size_t offset);
// The numbers of " name=v0,v1,..." in a line; empty when the line has none.
std::vector<int> JournalValues(const std::string& line, const std::string& name);

// The magnitude of one bin of the samples' discrete Fourier transform, divided by their count.
double BinMagnitude(const std::vector<std::int16_t>& samples, int bin);
