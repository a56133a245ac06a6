#pragma once
// The board driver object. Virtual functions in slot order: the vtable is the contract
// between separately built libraries. Slots 0, 8 and 10 are never called but hold their
// places. No destructor slot: an object ends through Release. Every call comes from the
// program's user-interface thread.
#include "quorvi/AdcParamRecord.h"
#include "quorvi/WinTypes.h"

#include <cstddef>
#include <cstdint>

// Posted by a driver with an interrupt line when an armed block is complete (wParam = lParam = 0).
inline constexpr UINT WM_DATA_READY = WM_USER + 100;
static_assert(WM_DATA_READY == 0x464);

// Where the driver posts WM_DATA_READY. Valid only during Setup: the driver keeps a copy.
struct DriverNotifyRecord {
    HWND window;
    UINT message;           // WM_DATA_READY
    std::int32_t reserved;  // 0
};
static_assert(sizeof(DriverNotifyRecord) == 16);
static_assert(offsetof(DriverNotifyRecord, window) == 0);
static_assert(offsetof(DriverNotifyRecord, message) == 8);
static_assert(offsetof(DriverNotifyRecord, reserved) == 12);

// Bit 31 of Setup's irq argument marks an interrupt line with a DriverNotifyRecord.
inline constexpr std::uint32_t ADC_IRQ_WITH_NOTIFY = 0x80000000u;

// Setup results beyond >= 1 (ok) that the program tells apart.
inline constexpr int ADC_SETUP_NOT_CONNECTED = -3;
inline constexpr int ADC_SETUP_IRQ_BUSY = -7;
inline constexpr int ADC_SETUP_NO_CONTROLLER_INFO = -11;

// GetData flags.
inline constexpr int ADC_READ_PLAIN = 0x00000002;
inline constexpr int ADC_READ_INTERLEAVED = 0x08000002;  // several channels, extended board
inline constexpr int ADC_READ_CHANNEL_N = 0x10000002;    // one channel above 0, extended board
inline constexpr int ADC_READ_CHANNEL_0 = 0x20000002;    // channel 0 alone, extended board

class IADCDevice {
public:
    // Slot 0: never called.
    virtual int Unused0() = 0;
    // Slot 1: the object is gone (worker stopped, nothing posted later); its library may be freed at once.
    virtual int Release() = 0;
    // Slot 2: base address, DMA channel, irq (IRQ | ADC_IRQ_WITH_NOTIFY, or 0), notify (null without irq).
    // >= 1 ok; -3 not connected; -7 IRQ in use; -11 no controller information; other values below 1 errors.
    virtual int Setup(int base, int dma, std::uint32_t irq, const DriverNotifyRecord* notify) = 0;
    // Slot 3: board self-test; 0 = failed.
    virtual int Test() = 0;
    // Slot 4: mode 0 checks (may correct *record in place), 1 applies; <= 0 refused. reserved: null.
    virtual int Init(int mode, AdcParamRecord* record, void* reserved) = 0;
    // Slot 5: starts one block; below 1 failure.
    virtual int Start() = 0;
    // Slot 6: stops; harmless when idle. Nothing is posted after it.
    virtual int Stop() = 0;
    // Slot 7: copies the finished block: count 16-bit samples (all channels), left-justified. > 0 valid.
    virtual int GetData(int flags, std::int16_t* buffer, int count, void* reserved) = 0;
    // Slot 8: never called.
    virtual int Unused8() = 0;
    // Slot 9: code ADCP_*, value read or written as the code defines; 0 = not supported.
    virtual int Param(int code, void* value) = 0;
    // Slot 10: never called.
    virtual int Unused10() = 0;
    // Slot 11: the next Start posts one WM_DATA_READY when its block is complete.
    virtual int ArmInterrupt() = 0;

protected:
    ~IADCDevice() = default;
};
