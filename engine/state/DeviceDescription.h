#pragma once
// What the board in use can do, as its driver describes it, and where its set-up stands.
#include <cstdint>
#include <string>

struct DeviceDescription {
    std::uint32_t DeviceCaps = 0;
    std::uint8_t* ExtCaps = nullptr;
    std::uint8_t HasExtCaps = 1;
    std::uint8_t HasType21Record = 0;
    std::uint8_t HasType25Record = 0;
    std::uint8_t NeedsType4Record = 0;
    int DeviceMode = 0;
    int AdcBits = 0;
    int DeviceChannels = 0;
    int* BaseList = nullptr;
    int* IrqList = nullptr;
    int* DrqList = nullptr;
    int BaseCount = 0;
    int DrqCount = 0;
    int IrqCount = 0;
    float* RateList = nullptr;
    int RateCount = 0;
    int* SizeList = nullptr;
    int SizeCount = 0;
    std::uint8_t HasRate2Position = 0;
    std::uint8_t HasRate4Positions = 0;
    int MaxBlockSize = 0x10000000;
    int* GainList = nullptr;
    int GainCount = 0;
    float RangeList[32] = {1.0f, 2.0f, 2.048f, 2.5f, 5.0f, 10.0f};
    int RangeCount = 6;
    int ChosenRangeIndex = 0;  // the range chosen in the device page's list (the first at start); -1 while one is typed there
    std::string TypedRangeText;  // what was typed there (or the board's own range shown there)
    float DeviceRange = 0.0f;
    float DeviceRange2 = 0.0f;
    float MaxRate = 1000.0f;
    float BurstRate = 1000.0f;
    float MinBurstRate = 0.0f;
    int SyncInputCount = 2;
    std::uint8_t HasMasterSync = 0;
    std::uint8_t HasChannelSelection = 0;
    std::uint8_t HasDifferential = 0;
    std::uint8_t PerChannelGains = 0;
    int* PacketSizeList = nullptr;
    int PacketSizeCount = 0;
    int DefaultIrqIndex = -1;
    int SetupIrqIndex = -1;
    int SetupDrqIndex = -1;
    // The entries chosen in the device page's lists of base addresses, interrupts and DMA
    // channels; -1 none.
    int ChosenBaseIndex = -1;
    int ChosenIrqIndex = -1;
    int ChosenDrqIndex = -1;
    std::uint8_t TestAfterSetup = 0;  // the board is tested after each set-up (the device page's box)
    int DeviceReady = 0;
    std::uint8_t SetupDone = 0;
    std::uint8_t HotPlug = 0;
    int DeviceConnected = 0;
    std::uint8_t RebuildingControls = 0;
    std::uint8_t DeviceTabImageOk = 1;
    int CyrillicCharset = 0;
};
