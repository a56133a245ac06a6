#pragma once
// Acquisition parameter records handed to IADCDevice::Init. Every record starts with its
// type and its size in bytes (sizeof the record); a driver recognises the layout by both.
// Fields keep their order and meaning; pointers take their natural 64-bit size and
// alignment, so types 25 and 4 are larger than on 32-bit systems. A caller zero-fills the
// record before setting fields.
#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t ADC_RECORD_TYPE25 = 25;  // extended board, per-channel arrays
inline constexpr std::int32_t ADC_RECORD_TYPE21 = 21;  // extended board, multi-record
inline constexpr std::int32_t ADC_RECORD_TYPE5 = 5;    // extended board, basic
inline constexpr std::int32_t ADC_RECORD_TYPE2 = 2;    // plain board, 8254 timer settings
inline constexpr std::int32_t ADC_RECORD_TYPE1 = 1;    // plain board, rate and burst
inline constexpr std::int32_t ADC_RECORD_TYPE4 = 4;    // plain board, extra record after 1 or 2

// The two words every record begins with.
struct AdcParamHeader {
    std::int32_t type;
    std::int32_t size;  // bytes, sizeof the record
};

struct AdcParamRecord25 {
    std::int32_t type;             // 25
    std::int32_t size;             // sizeof(AdcParamRecord25)
    std::int32_t mode;             // mode bits: 1, 9 with trigger
    float rate;                    // sampling rate, Hz
    std::int32_t samples;          // samples per channel
    std::int32_t prehistory;       // samples before the trigger
    float* offsets;                // float[32] input offsets, volts; valid during the call
    std::int32_t* gains;           // int[32] gains; valid during the call
    float syncLevel;               // trigger level, volts
    std::int32_t syncDelay;        // trigger delay
    std::int32_t* channelFlags;    // int[32] 1 = channel in use
    std::int32_t* inputCoupling;   // int[32] 0 DC, 1 AC
    std::int32_t* inputImpedance;  // int[32] 0 1 MOhm, 1 50 Ohm
    std::int32_t syncSource;       // channel, 0x80000000 external input, 0x40000000 none
    std::int32_t syncFlags;        // 0x01 rising, 0x02, 0x04, 0x08, 0x10 filter bits
    std::int32_t grouping;         // low 16 bits rate mode 1/2/4, high 16 channel selection
    std::int32_t extSyncGain;      // external trigger gain
};

struct AdcParamRecord21 {
    std::int32_t type;         // 21
    std::int32_t size;         // 60
    std::int32_t mode;         // 1, 9 with trigger, | 4 external start
    float rate;                // sampling rate, Hz
    std::int32_t packetSize;   // samples per packet (the block without multi-record)
    std::int32_t packetCount;  // packets per block, 1 without multi-record
    std::int32_t prehistory;
    std::int32_t offset0;      // input offset of channel 0
    std::int32_t offset1;      // input offset of channel 1
    std::int32_t gain0;        // gain of channel 0, or first channel (sizes over all channels)
    std::int32_t gain1;        // gain of channel 1, or last channel (sizes over all channels)
    std::int32_t flags;        // ADC_RECFLAG_* bits
    std::int32_t syncLevel;    // trigger level in codes, + 128 with sizes over all channels
    std::int32_t extSyncGain;  // external trigger gain
    std::int32_t syncDelay;    // trigger delay
};

struct AdcParamRecord5 {
    std::int32_t type;     // 5
    std::int32_t size;     // 48
    std::int32_t mode;     // 1, 9 with trigger, | 4 external start
    float rate;            // sampling rate, Hz
    std::int32_t samples;  // samples (all channels with sizes over all channels)
    std::int32_t prehistory;
    std::int32_t offset0;    // input offset of channel 0
    std::int32_t offset1;    // input offset of channel 1
    std::int32_t gain0;      // gain of channel 0, or first channel
    std::int32_t gain1;      // gain of channel 1, or last channel
    std::int32_t flags;      // ADC_RECFLAG_* bits
    std::int32_t syncLevel;  // trigger level in codes, + 128 (low byte) with sizes over all channels
};

struct AdcParamRecord2 {
    std::int32_t type;     // 2
    std::int32_t size;     // 64
    std::int32_t mode;     // 0 check; 2 apply, | 4 external start
    std::int32_t notify;   // 2: post WM_DATA_READY when armed, 0: polled
    std::int32_t samples;  // samples, all channels
    std::int32_t reserved20;
    std::int32_t reserved24;
    std::int32_t divider0;      // 8254 counter 0 divider
    std::int32_t counterMode0;  // 8254 counter 0 mode
    std::int32_t divider1;
    std::int32_t counterMode1;
    std::int32_t divider2;
    std::int32_t counterMode2;
    std::int32_t firstChannel;
    std::int32_t channelCount;
    std::int32_t gain;
};

struct AdcParamRecord1 {
    std::int32_t type;     // 1
    std::int32_t size;     // 52
    std::int32_t mode;     // 2, | 4 external start
    std::int32_t notify;   // 2: post WM_DATA_READY when armed, 0: polled
    std::int32_t samples;  // samples, all channels
    std::int32_t reserved20;
    float rate;                // sampling rate, Hz
    std::int32_t burstOn;      // 1 in burst mode
    float burstRate;           // burst frequency, Hz
    std::int32_t burstMarker;  // -1 without burst, 0 in burst mode
    std::int32_t firstChannel;
    std::int32_t channelCount;
    std::int32_t gain;
};

struct AdcParamRecord4 {
    std::int32_t type;             // 4
    std::int32_t size;             // sizeof(AdcParamRecord4)
    const std::int32_t* gains;     // gains of the channels in use; valid during the call
    const std::int32_t* channels;  // channel numbers of the channels in use; valid during the call
    std::int32_t channelCount;
    std::int32_t flags;       // ADC_REC4_* bits
    std::int32_t syncLevel0;  // trigger level on channel 0
    std::int32_t syncLevel1;  // trigger level on channel 1
};

// Flags word of records 21 (offset 44) and 5 (offset 40).
inline constexpr std::int32_t ADC_RECFLAG_SYNC_CHANNEL1 = 0x00000001;
inline constexpr std::int32_t ADC_RECFLAG_SYNC_EXTERNAL = 0x00000002;
inline constexpr std::int32_t ADC_RECFLAG_SYNC_RISING = 0x00000004;
inline constexpr std::int32_t ADC_RECFLAG_FSW0 = 0x00000008;
inline constexpr std::int32_t ADC_RECFLAG_FSW1 = 0x00000010;
inline constexpr std::int32_t ADC_RECFLAG_AC_CHANNEL0 = 0x00000020;
inline constexpr std::int32_t ADC_RECFLAG_AC_CHANNEL1 = 0x00000040;
inline constexpr std::int32_t ADC_RECFLAG_AC_SYNC = 0x00000080;
inline constexpr std::int32_t ADC_RECFLAG_RATE_MODE2 = 0x00000100;
inline constexpr std::int32_t ADC_RECFLAG_SYNC_ALL_CHANNELS = 0x00004000;
inline constexpr std::int32_t ADC_RECFLAG5_EXT_SYNC_GAIN1 = 0x00010000;
inline constexpr std::int32_t ADC_RECFLAG21_HYSTERESIS = 0x00020000;
inline constexpr std::int32_t ADC_RECFLAG21_FILTER2 = 0x00040000;
inline constexpr std::int32_t ADC_RECFLAG21_FILTER1 = 0x00080000;

// Trigger flags of record 25 (offset 56).
inline constexpr std::int32_t ADC_SYNCFLAG_RISING = 0x01;
inline constexpr std::int32_t ADC_SYNCFLAG_AC_SYNC = 0x02;
inline constexpr std::int32_t ADC_SYNCFLAG_SYNC_INPUT1 = 0x04;
inline constexpr std::int32_t ADC_SYNCFLAG_FILTER2 = 0x08;
inline constexpr std::int32_t ADC_SYNCFLAG_FILTER1 = 0x10;

// Trigger source of record 25 (offset 52) beyond a channel number.
inline constexpr std::uint32_t ADC_SYNCSOURCE_EXTERNAL = 0x80000000u;
inline constexpr std::uint32_t ADC_SYNCSOURCE_NONE = 0x40000000u;

// Mode bits of the records.
inline constexpr std::int32_t ADC_MODE_ON = 0x01;
inline constexpr std::int32_t ADC_MODE_APPLY = 0x02;  // plain boards (types 1, 2)
inline constexpr std::int32_t ADC_MODE_EXTERNAL_START = 0x04;
inline constexpr std::int32_t ADC_MODE_SYNC = 0x08;
inline constexpr std::int32_t ADC_NOTIFY_MESSAGE = 2;  // records 1 and 2, offset 12

// Flags of record 4.
inline constexpr std::int32_t ADC_REC4_DIFFERENTIAL = 0x02;
inline constexpr std::int32_t ADC_REC4_SYNC_CHANNEL0 = 0x04;
inline constexpr std::int32_t ADC_REC4_SYNC_CHANNEL1 = 0x08;
inline constexpr std::int32_t ADC_REC4_SYNC_EXTERNAL = 0x10;
inline constexpr std::int32_t ADC_REC4_AC_CHANNEL0 = 0x20;
inline constexpr std::int32_t ADC_REC4_AC_CHANNEL1 = 0x40;
inline constexpr std::int32_t ADC_REC4_FALLING = 0x1000000;

// What Init receives: any of the records. The header overlays the first two words of each
// (common initial sequence), so a driver reads the type and size before choosing a member.
union AdcParamRecord {
    AdcParamHeader header;
    AdcParamRecord25 type25;
    AdcParamRecord21 type21;
    AdcParamRecord5 type5;
    AdcParamRecord2 type2;
    AdcParamRecord1 type1;
    AdcParamRecord4 type4;
};

static_assert(sizeof(AdcParamHeader) == 8);

static_assert(sizeof(void*) == 8, "the records are laid out for 64-bit pointers");
static_assert(sizeof(AdcParamRecord25) == 88);
static_assert(offsetof(AdcParamRecord25, type) == 0);
static_assert(offsetof(AdcParamRecord25, size) == 4);
static_assert(offsetof(AdcParamRecord25, mode) == 8);
static_assert(offsetof(AdcParamRecord25, rate) == 12);
static_assert(offsetof(AdcParamRecord25, samples) == 16);
static_assert(offsetof(AdcParamRecord25, prehistory) == 20);
static_assert(offsetof(AdcParamRecord25, offsets) == 24);
static_assert(offsetof(AdcParamRecord25, gains) == 32);
static_assert(offsetof(AdcParamRecord25, syncLevel) == 40);
static_assert(offsetof(AdcParamRecord25, syncDelay) == 44);
static_assert(offsetof(AdcParamRecord25, channelFlags) == 48);
static_assert(offsetof(AdcParamRecord25, inputCoupling) == 56);
static_assert(offsetof(AdcParamRecord25, inputImpedance) == 64);
static_assert(offsetof(AdcParamRecord25, syncSource) == 72);
static_assert(offsetof(AdcParamRecord25, syncFlags) == 76);
static_assert(offsetof(AdcParamRecord25, grouping) == 80);
static_assert(offsetof(AdcParamRecord25, extSyncGain) == 84);

static_assert(sizeof(AdcParamRecord21) == 60);
static_assert(offsetof(AdcParamRecord21, mode) == 8);
static_assert(offsetof(AdcParamRecord21, rate) == 12);
static_assert(offsetof(AdcParamRecord21, packetSize) == 16);
static_assert(offsetof(AdcParamRecord21, packetCount) == 20);
static_assert(offsetof(AdcParamRecord21, prehistory) == 24);
static_assert(offsetof(AdcParamRecord21, offset0) == 28);
static_assert(offsetof(AdcParamRecord21, offset1) == 32);
static_assert(offsetof(AdcParamRecord21, gain0) == 36);
static_assert(offsetof(AdcParamRecord21, gain1) == 40);
static_assert(offsetof(AdcParamRecord21, flags) == 44);
static_assert(offsetof(AdcParamRecord21, syncLevel) == 48);
static_assert(offsetof(AdcParamRecord21, extSyncGain) == 52);
static_assert(offsetof(AdcParamRecord21, syncDelay) == 56);

static_assert(sizeof(AdcParamRecord5) == 48);
static_assert(offsetof(AdcParamRecord5, mode) == 8);
static_assert(offsetof(AdcParamRecord5, rate) == 12);
static_assert(offsetof(AdcParamRecord5, samples) == 16);
static_assert(offsetof(AdcParamRecord5, prehistory) == 20);
static_assert(offsetof(AdcParamRecord5, offset0) == 24);
static_assert(offsetof(AdcParamRecord5, offset1) == 28);
static_assert(offsetof(AdcParamRecord5, gain0) == 32);
static_assert(offsetof(AdcParamRecord5, gain1) == 36);
static_assert(offsetof(AdcParamRecord5, flags) == 40);
static_assert(offsetof(AdcParamRecord5, syncLevel) == 44);

static_assert(sizeof(AdcParamRecord2) == 64);
static_assert(offsetof(AdcParamRecord2, mode) == 8);
static_assert(offsetof(AdcParamRecord2, notify) == 12);
static_assert(offsetof(AdcParamRecord2, samples) == 16);
static_assert(offsetof(AdcParamRecord2, reserved20) == 20);
static_assert(offsetof(AdcParamRecord2, reserved24) == 24);
static_assert(offsetof(AdcParamRecord2, divider0) == 28);
static_assert(offsetof(AdcParamRecord2, counterMode0) == 32);
static_assert(offsetof(AdcParamRecord2, divider1) == 36);
static_assert(offsetof(AdcParamRecord2, counterMode1) == 40);
static_assert(offsetof(AdcParamRecord2, divider2) == 44);
static_assert(offsetof(AdcParamRecord2, counterMode2) == 48);
static_assert(offsetof(AdcParamRecord2, firstChannel) == 52);
static_assert(offsetof(AdcParamRecord2, channelCount) == 56);
static_assert(offsetof(AdcParamRecord2, gain) == 60);

static_assert(sizeof(AdcParamRecord1) == 52);
static_assert(offsetof(AdcParamRecord1, mode) == 8);
static_assert(offsetof(AdcParamRecord1, notify) == 12);
static_assert(offsetof(AdcParamRecord1, samples) == 16);
static_assert(offsetof(AdcParamRecord1, reserved20) == 20);
static_assert(offsetof(AdcParamRecord1, rate) == 24);
static_assert(offsetof(AdcParamRecord1, burstOn) == 28);
static_assert(offsetof(AdcParamRecord1, burstRate) == 32);
static_assert(offsetof(AdcParamRecord1, burstMarker) == 36);
static_assert(offsetof(AdcParamRecord1, firstChannel) == 40);
static_assert(offsetof(AdcParamRecord1, channelCount) == 44);
static_assert(offsetof(AdcParamRecord1, gain) == 48);

static_assert(sizeof(AdcParamRecord4) == 40);
static_assert(offsetof(AdcParamRecord4, gains) == 8);
static_assert(offsetof(AdcParamRecord4, channels) == 16);
static_assert(offsetof(AdcParamRecord4, channelCount) == 24);
static_assert(offsetof(AdcParamRecord4, flags) == 28);
static_assert(offsetof(AdcParamRecord4, syncLevel0) == 32);
static_assert(offsetof(AdcParamRecord4, syncLevel1) == 36);

static_assert(sizeof(AdcParamRecord) == sizeof(AdcParamRecord25));
static_assert(offsetof(AdcParamRecord, header) == 0);
