#pragma once
// What each simulated board is: its family, resources, lists and limits. A preset is
// plain data; the behaviour lives in SimulatedBoard.
#include <cstdint>
#include <span>

namespace boards {

struct Preset {
    const char* id;         // key under HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\Simulation
    const char* boardName;  // ADCP_BOARD_NAME
    int channels;
    int differentialChannels;  // channels with differential inputs on; 0 = not offered
    int bits;
    float inputRange;   // volts, full scale at gain 1
    float inputRange2;  // volts, external trigger input; 0 = not answered

    bool answersCaps;
    std::uint32_t caps;
    std::uint32_t extFlags;  // flag word of the extended capability record
    bool hasExtRecord;
    std::uint32_t recordTypes;  // bit n: accepts records of type n

    // Resource lists as handed out, terminator included; empty = not answered.
    std::span<const int> baseList;
    int baseDefault;
    std::span<const int> irqList;
    int irqDefault;
    std::span<const int> drqList;
    int drqDefault;
    std::uint32_t freeIrqMask;  // 0 = not answered
    std::uint32_t freeDrqMask;  // 0 = not answered
    int irqRefusedAsBusy;       // this IRQ makes Setup answer -7; 0 = none
    int drqRefusedAsBusy;       // this DMA channel makes Setup answer -6; 0 = none
    int errorBaseFirst;         // bases from here on in steps of 0x10 answer the set-up error codes; 0 = none

    std::span<const float> rateList;  // highest first; empty = rates from the clock divider
    float rateMin;
    float rateMax;
    double clockHz;  // divider clock when there is no rate list, and of the 8254 timer
    std::span<const int> sizeList;
    int maxBlock;
    int prehistoryStep;

    std::span<const int> gains;
    std::span<const int> gains1M;
    std::span<const int> gains50;
    std::span<const int> syncGains;
    std::span<const int> syncGains0;
    std::span<const int> syncGains1;
    std::span<const int> packetSizes;
    int syncChannels;  // 0 = not answered

    int usbSpeed;  // 1 USB 1.1, 2 USB 2.0, 0 = not answered
    bool hotPlug;
    std::uint32_t serialNumber;  // 0 = not answered
    int version[4];
};

// Null for an unknown id.
const Preset* FindPreset(const char* id);

bool AcceptsRecord(const Preset& preset, int type);

}  // namespace boards
