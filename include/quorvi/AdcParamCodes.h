#pragma once
// Codes of IADCDevice::Param(code, value) and the capability bits a driver reports.
// "out": the driver writes *value; "in": the caller passes the value by pointer (a null
// pointer asks only whether the code is supported). A code counts as answered when Param
// returns non-zero, unless its line says otherwise. "pointer" codes write a pointer into
// *value: pass the address of a pointer. Lists stay owned by the driver and valid until
// Release.
#include <cstddef>
#include <cstdint>

inline constexpr int ADCP_READY = 0;          // out int: non-zero when the block is complete
inline constexpr int ADCP_BOARD_NAME = 15;    // out pointer const char*: board name
inline constexpr int ADCP_CAPS = 17;          // out int bits: capability word (ADCCAP_*)
inline constexpr int ADCP_BASE_LIST = 18;     // out pointer const int*: base addresses, ends with a value <= 0
inline constexpr int ADCP_IRQ_LIST = 19;      // out pointer const int*: IRQs, ends with a value < 0
inline constexpr int ADCP_DRQ_LIST = 20;      // out pointer const int*: DMA channels, ends with a value < 0
inline constexpr int ADCP_EXT_CAPS = 21;      // out pointer const AdcExtendedCaps*: answered when the result is above 0
inline constexpr int ADCP_BASE_DEFAULT = 22;  // out int: index of the default base address
inline constexpr int ADCP_IRQ_DEFAULT = 23;   // out int: index of the default IRQ; used when the result is above 0
inline constexpr int ADCP_DRQ_DEFAULT = 24;   // out int: index of the default DMA channel
inline constexpr int ADCP_RATE_MIN = 25;      // out float, Hz: lowest sampling rate
inline constexpr int ADCP_RATE_MAX =
    26;  // out float, Hz: highest sampling rate; answered when the result is at least 1
inline constexpr int ADCP_RATE_LIST = 29;          // out pointer const float*: discrete rates, highest first
inline constexpr int ADCP_BITS = 31;               // out int: bits per sample
inline constexpr int ADCP_FREE_IRQ_MASK = 34;      // out int bits: bit n set = IRQ n usable; answered above 0
inline constexpr int ADCP_FREE_DRQ_MASK = 35;      // out int bits: bit n set = DMA channel n usable; answered above 0
inline constexpr int ADCP_CHANNELS = 37;           // out int: number of input channels
inline constexpr int ADCP_SIZE_LIST = 38;          // out pointer const int*: block sizes offered
inline constexpr int ADCP_SIZE_COUNT = 39;         // out int: entries of the size list
inline constexpr int ADCP_RATE_COUNT = 40;         // out int: entries of the rate list; used when the result is above 0
inline constexpr int ADCP_GAIN_LIST = 44;          // out pointer const int*: gains
inline constexpr int ADCP_GAIN_COUNT = 45;         // out int: entries of the gain list
inline constexpr int ADCP_MAX_BLOCK = 48;          // out int: largest block in samples
inline constexpr int ADCP_PREHISTORY = 49;         // out int: prehistory length in samples
inline constexpr int ADCP_INPUT_RANGE = 53;        // out float, volts: input range; 0 counts as not answered
inline constexpr int ADCP_PREHISTORY_STEP = 56;    // out int: granularity of the prehistory
inline constexpr int ADCP_PACKET_SIZE_LIST = 57;   // out pointer const int*: packet sizes of multi-record mode
inline constexpr int ADCP_PACKET_SIZE_COUNT = 58;  // out int: entries of the packet size list
inline constexpr int ADCP_SYNC_GAIN_LIST = 60;     // out pointer const int*: external-sync gains
inline constexpr int ADCP_SYNC_GAIN_COUNT = 61;    // out int: entries of the external-sync gain list
inline constexpr int ADCP_DIFFERENTIAL = 1004;     // in int: differential input 1 on, 0 off; must answer exactly 1
inline constexpr int ADCP_INPUT_IMPEDANCE = 1021;  // in int: 0 = 1 MOhm, 1 = 50 Ohm
inline constexpr int ADCP_MASTER_MODE = 1022;      // in int: 1 when the sync source is "Master"
inline constexpr int ADCP_EXTERNAL_CLOCK = 1023;   // in int: 1 with external clock
inline constexpr int ADCP_INPUT_IMPEDANCE2 = 1025;   // in int: as ADCP_INPUT_IMPEDANCE, sent third
inline constexpr int ADCP_INPUT_IMPEDANCE3 = 1026;   // in int: as ADCP_INPUT_IMPEDANCE, sent second
inline constexpr int ADCP_VERSION1 = 2001;           // out int: library version part a; must answer exactly 1
inline constexpr int ADCP_VERSION2 = 2002;           // out int: library version part b; must answer exactly 1
inline constexpr int ADCP_VERSION3 = 2003;           // out int: library version part c; must answer exactly 1
inline constexpr int ADCP_VERSION4 = 2004;           // out int: library version part d; must answer exactly 1
inline constexpr int ADCP_POWER_STATE = 2045;        // out int: 0 = the board's power was switched off
inline constexpr int ADCP_CHANNEL_GAINS = 2046;      // in int[]: {channel count n, gain of channel 0 .. n-1}
inline constexpr int ADCP_CHANNELS_IN_USE = 2048;    // in int: number of channels to acquire or view
inline constexpr int ADCP_USB_SPEED = 3100;          // out int: 1 USB 1.1, 2 USB 2.0; must answer exactly 1
inline constexpr int ADCP_GAIN50_COUNT = 4005;       // out int: entries of the 50 Ohm gain list
inline constexpr int ADCP_GAIN50_LIST = 4006;        // out pointer const int*: gains of the 50 Ohm input
inline constexpr int ADCP_GAIN1M_COUNT = 4007;       // out int: entries of the 1 MOhm gain list
inline constexpr int ADCP_GAIN1M_LIST = 4008;        // out pointer const int*: gains of the 1 MOhm input
inline constexpr int ADCP_SYNC_GAIN_COUNT_1 = 4009;  // out int: entries of the sync gain list of input 1
inline constexpr int ADCP_SYNC_GAIN_LIST_1 =
    4010;  // out pointer const int*: external-sync gains, sync input other than 0
inline constexpr int ADCP_SYNC_GAIN_COUNT_0 = 4011;    // out int: entries of the sync gain list of input 0
inline constexpr int ADCP_SYNC_GAIN_LIST_0 = 4012;     // out pointer const int*: external-sync gains, sync input 0
inline constexpr int ADCP_INPUT_RANGE2 = 4013;         // out float, volts: second input range
inline constexpr int ADCP_SYNC_CHANNELS = 4017;        // out int: channel entries of the sync-source list
inline constexpr int ADCP_SERIAL_NUMBER = 0x5A5A0008;  // out unsigned int: serial number; must answer exactly 1
inline constexpr int ADCP_HOTPLUG = 0x5A5A0100;        // out int: non-zero when hot plug is supported
inline constexpr int ADCP_CONNECTED = 0x5A5A0101;      // out int: non-zero while the board is connected
inline constexpr int ADCP_REINIT = 0x5A5A0102;         // out int: re-initialise a reconnected board; 0 = failed

// Capability word (ADCP_CAPS).
inline constexpr std::uint32_t ADCCAP_DMA = 0x00000001;                // the board uses DMA (probe asks the DMA list)
inline constexpr std::uint32_t ADCCAP_TIMER_SETTINGS = 0x00000400;     // 8254 timer page offered
inline constexpr std::uint32_t ADCCAP_EXTERNAL_START = 0x00000800;     // external start offered
inline constexpr std::uint32_t ADCCAP_EXTENDED = 0x00001000;           // extended device (records 25, 21, 5)
inline constexpr std::uint32_t ADCCAP_PREHISTORY = 0x00200000;         // prehistory can be set
inline constexpr std::uint32_t ADCCAP_PER_CHANNEL_GAINS = 0x00400000;  // a gain per channel
inline constexpr std::uint32_t ADCCAP_RATE_BEYOND_LIST = 0x00800000;   // one rate position beyond the list
inline constexpr std::uint32_t ADCCAP_HARDWARE_TRIGGER = 0x01000000;   // trigger found by the board
inline constexpr std::uint32_t ADCCAP_ALL_CHANNELS =
    0x08000000;  // records carry the channel range, sizes and rates over all channels
inline constexpr std::uint32_t ADCCAP_TYPE4_RECORD =
    0x40400001;  // all bits set (plain board): record 4 follows record 1 or 2
inline constexpr std::uint32_t ADCCAP_ORDER_MASK = 0x70000000;      // plain board: channels reversed when
inline constexpr std::uint32_t ADCCAP_ORDER_REVERSED = 0x20000000;  //   caps & ADCCAP_ORDER_MASK equals this

// The extended capability record (ADCP_EXT_CAPS). Only the flag word at byte 8 is read;
// its bytes 8..11 form one little-endian word (ADCEXT_*).
struct AdcExtendedCaps {
    std::uint32_t reserved0;
    std::uint32_t reserved1;
    std::uint32_t flags;
};
static_assert(sizeof(AdcExtendedCaps) == 12);
static_assert(offsetof(AdcExtendedCaps, flags) == 8);

inline constexpr std::uint32_t ADCEXT_MULTI_RECORD1 = 0x00000001;  // byte 8 bit 0: multi-record (with ADCEXT_PACKETS)
inline constexpr std::uint32_t ADCEXT_TYPE21 = 0x00000002;         // byte 8 bit 1: takes records of type 21
inline constexpr std::uint32_t ADCEXT_EXT_SYNC_GAIN = 0x00000008;  // byte 8 bit 3: external-sync gain list
inline constexpr std::uint32_t ADCEXT_HARDWARE_TRIGGER = 0x00000010;  // byte 8 bit 4: trigger found by the board
inline constexpr std::uint32_t ADCEXT_HIGH_PASS = 0x00000020;         // byte 8 bit 5: filter "High Pass"
inline constexpr std::uint32_t ADCEXT_LOW_PASS = 0x00000040;          // byte 8 bit 6: filter "Low Pass"
inline constexpr std::uint32_t ADCEXT_HYSTERESIS = 0x00000080;        // byte 8 bit 7: sync delay is a hysteresis, 0..20
inline constexpr std::uint32_t ADCEXT_OFFSETS = 0x00000400;           // byte 9 bit 2: input offsets
inline constexpr std::uint32_t ADCEXT_COUPLING = 0x00000800;          // byte 9 bit 3: AC/DC coupling
inline constexpr std::uint32_t ADCEXT_PACKETS = 0x00004000;           // byte 9 bit 6: multi-record and burst mode
inline constexpr std::uint32_t ADCEXT_SYNC_DELAY = 0x00008000;        // byte 9 bit 7: sync delay 0..65536
inline constexpr std::uint32_t ADCEXT_MASTER = 0x00010000;            // byte 10 bit 0: "Master" sync source
inline constexpr std::uint32_t ADCEXT_RATE_PER_CHANNEL =
    0x00020000;  // byte 10 bit 1: rate is per channel; size bar not divided
inline constexpr std::uint32_t ADCEXT_RATE_NOT_SHARED =
    0x00040000;                                          // byte 10 bit 2: rate maximum not shared by the channels
inline constexpr std::uint32_t ADCEXT_FSW = 0x00100000;  // byte 10 bit 4: FSW switch
inline constexpr std::uint32_t ADCEXT_TYPE25 =
    0x00400000;  // byte 10 bit 6: takes records of type 25 (also multi-record)
inline constexpr std::uint32_t ADCEXT_IMPEDANCE = 0x00800000;  // byte 10 bit 7: impedance and sync input selectable
inline constexpr std::uint32_t ADCEXT_AC_SYNC = 0x01000000;    // byte 11 bit 0: AC/DC coupling of the sync input
inline constexpr std::uint32_t ADCEXT_DEFAULT_50_OHM = 0x02000000;  // byte 11 bit 1: fixed impedance is 50 Ohm
inline constexpr std::uint32_t ADCEXT_RATE_2_BEYOND_LIST =
    0x08000000;  // byte 11 bit 3: two rate positions beyond the list
inline constexpr std::uint32_t ADCEXT_CHANNEL_SELECTION = 0x10000000;  // byte 11 bit 4: channels chosen by check boxes
