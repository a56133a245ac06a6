/*
 * Holds the fixed table of simulated boards as compile-time data and looks presets up by id. Every
 * list a preset uses is a static array its spans point into, so presets copied from another share
 * that preset's arrays. Five complete boards come first. After them come variants of board A that
 * each change one answer, so discovery code can meet a board that leaves out its capability
 * answer, its family bits or its IRQ list. FindPreset searches the table by id, and AcceptsRecord
 * tests a record type against a preset's bit mask.
 */
#include "Presets.h"

#include "quorvi/AdcParamCodes.h"

#include <cstring>

namespace boards {
namespace {

// Builds the recordTypes mask with one bit per type: Types({25, 5}) sets bits 25 and 5. Each type
// must lie in 0..31 for the shift to stay inside the word.
constexpr std::uint32_t Types(std::initializer_list<int> types)
{
    std::uint32_t bits = 0;
    for (int type : types)
        bits |= 1u << type;
    return bits;
}

// A: eight channels, extended record with type-25 parameters, USB 2.0, hot plug, polled.
constexpr int kUsbBase[] = {1, 0};
// A single entry 0 followed by the -1 terminator that ends the IRQ and DMA lists.
constexpr int kNoIrq[] = {0, -1};
// Highest first. CorrectRate picks the nearest entry and keeps the earlier one on a tie, so a
// request halfway between two rates gets the higher one.
constexpr float kRatesA[] = {10e6f, 5e6f, 2.5e6f, 1e6f, 500e3f, 250e3f, 100e3f, 50e3f, 25e3f, 10e3f, 5e3f, 1e3f};
// Ascending order lets CorrectSize return the largest size not above the request: 5000 samples
// give 4096, and anything under 1024 gives 1024.
constexpr int kSizesA[] = {1024, 2048, 4096, 8192, 16384, 32768, 65536, 131072, 262144};
// A fills both impedance-specific lists, so GainListFor reaches this general list only if one of
// them is empty.
constexpr int kGainsA[] = {1, 2, 5, 10};
// Used at 1 MOhm. A requested 15 lies halfway between 10 and 20 and keeps the earlier 10.
constexpr int kGains1MA[] = {1, 2, 5, 10, 20};
// Used at 50 Ohm, where the highest gain is 5, so a requested 10 becomes 5.
constexpr int kGains50A[] = {1, 2, 5};
// External trigger gains for sync input 0. CorrectSyncGain takes syncGains1 instead when a type-25
// record sets ADC_SYNCFLAG_SYNC_INPUT1.
constexpr int kSyncGains0A[] = {1, 10};
constexpr int kSyncGains1A[] = {1, 2};

// B: two channels, extended record with type-21 parameters and multi-record, interrupt.
constexpr int kBaseB[] = {0xD000, 0};
// Two IRQs, then the terminator. B's freeIrqMask of all ones reports every IRQ free.
constexpr int kIrqB[] = {11, 12, -1};
constexpr float kRatesB[] = {1e6f, 500e3f, 200e3f, 100e3f, 50e3f, 20e3f, 10e3f};
constexpr int kGainsB[] = {1, 2, 4, 8};
constexpr int kSyncGainsB[] = {1, 10};
// Packet sizes for type-21 records with more than one packet. A single packet takes any multiple
// of 16 instead.
constexpr int kPacketsB[] = {256, 512, 1024, 2048, 4096, 8192};

// C: four channels, 16 bits, sizes and rates over all channels, USB 1.1, hot plug.
constexpr int kGainsC[] = {1, 2, 4, 8};

// D: sixteen channels, 12 bits, 10 V, plain ISA board with DMA, timer page and burst mode.
constexpr int kBaseD[] = {0x300, 0x320, 0x700, 0x710, 0x720, 0x730, 0x740, 0x750, 0x760, 0x770,
                          0x780, 0x790, 0x7A0, 0x7B0, 0x7C0, 0x7D0, 0x7E0, 0x7F0, 0x800, 0};
// 7 is listed but marked busy by freeIrqMask, and choosing 10 makes Setup answer -7.
constexpr int kIrqD[] = {5, 7, 10, 0, -1};
// DMA channel 3 is listed but busy in freeDrqMask, and choosing 5 makes Setup answer -6.
constexpr int kDrqD[] = {1, 3, 5, -1};
constexpr int kGainsD[] = {1, 2, 4, 8};

// E: sixteen plain channels with DMA, reversed order, software trigger, differential inputs.
constexpr int kBaseE[] = {0x240, 0x260, 0};
// E offers DMA channels, while its IRQ list is only the lone 0 of kNoIrq.
constexpr int kDrqE[] = {1, 3, -1};
// Three gains a decade apart: a requested 30 becomes 10, and 60 becomes 100.
constexpr int kGainsE[] = {1, 10, 100};

constexpr std::uint32_t kCapsA = ADCCAP_EXTENDED | ADCCAP_HARDWARE_TRIGGER | ADCCAP_PREHISTORY | ADCCAP_EXTERNAL_START;
// Carries ADCEXT_SYNC_DELAY without ADCEXT_HYSTERESIS, so a board answering this word has delays
// clamped to 0..65536 * 16 by CorrectDelay.
constexpr std::uint32_t kExtA = ADCEXT_TYPE25 | ADCEXT_MASTER | ADCEXT_CHANNEL_SELECTION | ADCEXT_IMPEDANCE
    | ADCEXT_COUPLING | ADCEXT_OFFSETS | ADCEXT_EXT_SYNC_GAIN | ADCEXT_SYNC_DELAY | ADCEXT_HARDWARE_TRIGGER
    | ADCEXT_AC_SYNC | ADCEXT_HIGH_PASS | ADCEXT_LOW_PASS;
constexpr std::uint32_t kCapsB =
    ADCCAP_EXTENDED | ADCCAP_HARDWARE_TRIGGER | ADCCAP_PREHISTORY | ADCCAP_EXTERNAL_START | ADCCAP_PER_CHANNEL_GAINS;
// ADCEXT_HYSTERESIS takes precedence in CorrectDelay and limits the delay to 0..20, although no
// sync-delay bit is set.
constexpr std::uint32_t kExtB = ADCEXT_TYPE21 | ADCEXT_PACKETS | ADCEXT_HYSTERESIS | ADCEXT_OFFSETS | ADCEXT_COUPLING
    | ADCEXT_EXT_SYNC_GAIN | ADCEXT_HARDWARE_TRIGGER | ADCEXT_HIGH_PASS | ADCEXT_LOW_PASS;
// ADCCAP_ALL_CHANNELS selects the all-channels form in RecordRules. Sizes and rates then cover
// every channel of the chosen range, and gain0 and gain1 of records 21 and 5 carry the first and
// last channel.
constexpr std::uint32_t kCapsC = ADCCAP_EXTENDED | ADCCAP_ALL_CHANNELS | ADCCAP_HARDWARE_TRIGGER | ADCCAP_PREHISTORY;
// HasHardwareTrigger accepts ADCCAP_HARDWARE_TRIGGER here as well as ADCEXT_HARDWARE_TRIGGER in
// the extended word.
constexpr std::uint32_t kCapsD =
    ADCCAP_TYPE4_RECORD | ADCCAP_TIMER_SETTINGS | ADCCAP_EXTERNAL_START | ADCCAP_HARDWARE_TRIGGER;
constexpr std::uint32_t kExtD = ADCEXT_PACKETS | ADCEXT_HARDWARE_TRIGGER;
// ADCCAP_ORDER_REVERSED makes plain records deliver their channel range last channel first.
// Neither of E's words carries a hardware trigger bit, so HasHardwareTrigger is false for it.
constexpr std::uint32_t kCapsE = ADCCAP_DMA | ADCCAP_ORDER_REVERSED;

// Base and IRQ come from the single-entry lists, and both free masks are 0, so neither mask is
// answered. With a 2.5 V external range beside 5 V inputs, type-25 levels on the external source
// clamp to ±2.5 V, while channel levels clamp to ±5 V.
constexpr Preset kPresetA{.id = "A",
                          .boardName = "Simulated board A",
                          .channels = 8,
                          .differentialChannels = 0,
                          .bits = 14,
                          .inputRange = 5.0f,
                          .inputRange2 = 2.5f,
                          .answersCaps = true,
                          .caps = kCapsA,
                          .extFlags = kExtA,
                          .hasExtRecord = true,
                          .recordTypes = Types({25, 5}),
                          .baseList = kUsbBase,
                          .baseDefault = 0,
                          .irqList = kNoIrq,
                          .irqDefault = 0,
                          .drqList = {},
                          .drqDefault = 0,
                          .freeIrqMask = 0,
                          .freeDrqMask = 0,
                          .irqRefusedAsBusy = 0,
                          .drqRefusedAsBusy = 0,
                          .errorBaseFirst = 0,
                          .rateList = kRatesA,
                          .rateMin = 1e3f,
                          .rateMax = 10e6f,
                          .clockHz = 0,
                          .sizeList = kSizesA,
                          .maxBlock = 262144,
                          .prehistoryStep = 16,
                          .gains = kGainsA,
                          .gains1M = kGains1MA,
                          .gains50 = kGains50A,
                          .syncGains = {},
                          .syncGains0 = kSyncGains0A,
                          .syncGains1 = kSyncGains1A,
                          .packetSizes = {},
                          .syncChannels = 2,
                          .usbSpeed = 2,
                          .hotPlug = true,
                          .serialNumber = 100123,
                          .version = {2, 1, 0, 17}};

// B answers with its IRQ list and reports every IRQ free. With no size list, block sizes fall to
// multiples of 16 up to 65536.
constexpr Preset kPresetB{.id = "B",
                          .boardName = "Simulated board B",
                          .channels = 2,
                          .differentialChannels = 0,
                          .bits = 12,
                          .inputRange = 1.0f,
                          .inputRange2 = 0,
                          .answersCaps = true,
                          .caps = kCapsB,
                          .extFlags = kExtB,
                          .hasExtRecord = true,
                          .recordTypes = Types({21, 5}),
                          .baseList = kBaseB,
                          .baseDefault = 0,
                          .irqList = kIrqB,
                          .irqDefault = 0,
                          .drqList = {},
                          .drqDefault = 0,
                          .freeIrqMask = 0xFFFFFFFFu,
                          .freeDrqMask = 0,
                          .irqRefusedAsBusy = 0,
                          .drqRefusedAsBusy = 0,
                          .errorBaseFirst = 0,
                          .rateList = kRatesB,
                          .rateMin = 10e3f,
                          .rateMax = 1e6f,
                          .clockHz = 0,
                          .sizeList = {},
                          .maxBlock = 65536,
                          .prehistoryStep = 16,
                          .gains = kGainsB,
                          .gains1M = {},
                          .gains50 = {},
                          .syncGains = kSyncGainsB,
                          .syncGains0 = {},
                          .syncGains1 = {},
                          .packetSizes = kPacketsB,
                          .syncChannels = 2,
                          .usbSpeed = 0,
                          .hotPlug = false,
                          .serialNumber = 200456,
                          .version = {1, 4, 2, 3}};

// No rate list and a 48 MHz clock, so rates are 48e6 divided by a whole number. A request of 350
// kHz becomes 48e6 / 137, about 350365 Hz.
constexpr Preset kPresetC{.id = "C",
                          .boardName = "Simulated board C",
                          .channels = 4,
                          .differentialChannels = 0,
                          .bits = 16,
                          .inputRange = 2.5f,
                          .inputRange2 = 0,
                          .answersCaps = true,
                          .caps = kCapsC,
                          .extFlags = 0,
                          .hasExtRecord = false,
                          .recordTypes = Types({5}),
                          .baseList = kUsbBase,
                          .baseDefault = 0,
                          .irqList = kNoIrq,
                          .irqDefault = 0,
                          .drqList = {},
                          .drqDefault = 0,
                          .freeIrqMask = 0,
                          .freeDrqMask = 0,
                          .irqRefusedAsBusy = 0,
                          .drqRefusedAsBusy = 0,
                          .errorBaseFirst = 0,
                          .rateList = {},
                          .rateMin = 1e3f,
                          .rateMax = 400e3f,
                          .clockHz = 48e6,
                          .sizeList = {},
                          .maxBlock = 262144,
                          .prehistoryStep = 16,
                          .gains = kGainsC,
                          .gains1M = {},
                          .gains50 = {},
                          .syncGains = {},
                          .syncGains0 = {},
                          .syncGains1 = {},
                          .packetSizes = {},
                          .syncChannels = 1,
                          .usbSpeed = 1,
                          .hotPlug = true,
                          .serialNumber = 300789,
                          .version = {1, 0, 3, 9}};

// The only preset with a set-up error range: bases from 0x700 upward in steps of 0x10 answer error
// codes, and only 0x300 and 0x320 lie below it. Prehistory steps by single samples, and a serial
// number of 0 is not answered.
constexpr Preset kPresetD{.id = "D",
                          .boardName = "Simulated board D",
                          .channels = 16,
                          .differentialChannels = 0,
                          .bits = 12,
                          .inputRange = 10.0f,
                          .inputRange2 = 0,
                          .answersCaps = true,
                          .caps = kCapsD,
                          .extFlags = kExtD,
                          .hasExtRecord = true,
                          .recordTypes = Types({1, 2, 4}),
                          .baseList = kBaseD,
                          .baseDefault = 0,
                          .irqList = kIrqD,
                          .irqDefault = 0,
                          .drqList = kDrqD,
                          .drqDefault = 0,
                          .freeIrqMask = ~(1u << 7),
                          .freeDrqMask = ~(1u << 3),
                          .irqRefusedAsBusy = 10,
                          .drqRefusedAsBusy = 5,
                          .errorBaseFirst = 0x700,
                          .rateList = {},
                          .rateMin = 100.0f,
                          .rateMax = 500e3f,
                          .clockHz = 10e6,
                          .sizeList = {},
                          .maxBlock = 131072,
                          .prehistoryStep = 1,
                          .gains = kGainsD,
                          .gains1M = {},
                          .gains50 = {},
                          .syncGains = {},
                          .syncGains0 = {},
                          .syncGains1 = {},
                          .packetSizes = {},
                          .syncChannels = 2,
                          .usbSpeed = 0,
                          .hotPlug = false,
                          .serialNumber = 0,
                          .version = {3, 2, 1, 0}};

// Differential inputs on 8 of 16 channels, DMA with no IRQ list, and no answer for sync channels,
// USB speed or serial number. A 200 kHz ceiling on a 4 MHz clock means a divider of at least 20.
constexpr Preset kPresetE{.id = "E",
                          .boardName = "Simulated board E",
                          .channels = 16,
                          .differentialChannels = 8,
                          .bits = 12,
                          .inputRange = 5.0f,
                          .inputRange2 = 0,
                          .answersCaps = true,
                          .caps = kCapsE,
                          .extFlags = 0,
                          .hasExtRecord = false,
                          .recordTypes = Types({1}),
                          .baseList = kBaseE,
                          .baseDefault = 0,
                          .irqList = kNoIrq,
                          .irqDefault = 0,
                          .drqList = kDrqE,
                          .drqDefault = 0,
                          .freeIrqMask = 0,
                          .freeDrqMask = 0xFFFFFFFFu,
                          .irqRefusedAsBusy = 0,
                          .drqRefusedAsBusy = 0,
                          .errorBaseFirst = 0,
                          .rateList = {},
                          .rateMin = 100.0f,
                          .rateMax = 200e3f,
                          .clockHz = 4e6,
                          .sizeList = {},
                          .maxBlock = 65536,
                          .prehistoryStep = 1,
                          .gains = kGainsE,
                          .gains1M = {},
                          .gains50 = {},
                          .syncGains = {},
                          .syncGains0 = {},
                          .syncGains1 = {},
                          .packetSizes = {},
                          .syncChannels = 0,
                          .usbSpeed = 0,
                          .hotPlug = false,
                          .serialNumber = 0,
                          .version = {1, 1, 0, 0}};

// Broken presets for the discovery paths: each is A with one answer taken away or changed.
constexpr Preset WithoutCaps(Preset preset)
{
    // Everything of A stays except the capability answer, and the spans still point at A's arrays.
    preset.id = "NoCaps";
    preset.answersCaps = false;
    return preset;
}
constexpr Preset WithoutFamily(Preset preset)
{
    preset.id = "NoFamily";
    // Replaces the whole capability word, dropping every bit of kCapsA except the hardware
    // trigger.
    preset.caps = ADCCAP_HARDWARE_TRIGGER;
    return preset;
}
constexpr Preset WithoutIrqList(Preset preset)
{
    preset.id = "NoIrqList";
    // An empty span is the "not answered" form of a resource list.
    preset.irqList = {};
    return preset;
}
constexpr Preset WithoutFactory(Preset preset)
{
    // Only the id differs from A.
    preset.id = "NoFactory";
    return preset;
}

// The ids are unique, so each id finds exactly one entry whatever the order.
constexpr Preset kPresets[] = {kPresetA,
                               kPresetB,
                               kPresetC,
                               kPresetD,
                               kPresetE,
                               WithoutCaps(kPresetA),
                               WithoutFamily(kPresetA),
                               WithoutIrqList(kPresetA),
                               WithoutFactory(kPresetA)};

}  // namespace

const Preset* FindPreset(const char* id)
{
    // A linear strcmp search over the nine entries; an unknown id falls through to null.
    for (const Preset& preset : kPresets)
        if (std::strcmp(preset.id, id) == 0)
            return &preset;
    return nullptr;
}

bool AcceptsRecord(const Preset& preset, int type)
{
    // Types outside 0..31 are refused before the shift, so negative or large header types never
    // shift past the 32-bit word.
    return type >= 0 && type < 32 && (preset.recordTypes & (1u << type)) != 0;
}

}  // namespace boards
