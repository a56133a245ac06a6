// Compiles the header alone: it must not lean on anything another header brings in.
#include "quorvi/AdcParamCodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Collects every named code and compares the count of distinct values with the count of names.
TEST(AdcParamCodes, EveryCodeIsDistinct)
{
    // A code left out of this list goes unchecked.
    const int codes[] = {ADCP_READY,
                         ADCP_BOARD_NAME,
                         ADCP_CAPS,
                         ADCP_BASE_LIST,
                         ADCP_IRQ_LIST,
                         ADCP_DRQ_LIST,
                         ADCP_EXT_CAPS,
                         ADCP_BASE_DEFAULT,
                         ADCP_IRQ_DEFAULT,
                         ADCP_DRQ_DEFAULT,
                         ADCP_RATE_MIN,
                         ADCP_RATE_MAX,
                         ADCP_RATE_LIST,
                         ADCP_BITS,
                         ADCP_FREE_IRQ_MASK,
                         ADCP_FREE_DRQ_MASK,
                         ADCP_CHANNELS,
                         ADCP_SIZE_LIST,
                         ADCP_SIZE_COUNT,
                         ADCP_RATE_COUNT,
                         ADCP_GAIN_LIST,
                         ADCP_GAIN_COUNT,
                         ADCP_MAX_BLOCK,
                         ADCP_PREHISTORY,
                         ADCP_INPUT_RANGE,
                         ADCP_PREHISTORY_STEP,
                         ADCP_PACKET_SIZE_LIST,
                         ADCP_PACKET_SIZE_COUNT,
                         ADCP_SYNC_GAIN_LIST,
                         ADCP_SYNC_GAIN_COUNT,
                         ADCP_DIFFERENTIAL,
                         ADCP_INPUT_IMPEDANCE,
                         ADCP_MASTER_MODE,
                         ADCP_EXTERNAL_CLOCK,
                         ADCP_INPUT_IMPEDANCE2,
                         ADCP_INPUT_IMPEDANCE3,
                         ADCP_VERSION1,
                         ADCP_VERSION2,
                         ADCP_VERSION3,
                         ADCP_VERSION4,
                         ADCP_POWER_STATE,
                         ADCP_CHANNEL_GAINS,
                         ADCP_CHANNELS_IN_USE,
                         ADCP_USB_SPEED,
                         ADCP_GAIN50_COUNT,
                         ADCP_GAIN50_LIST,
                         ADCP_GAIN1M_COUNT,
                         ADCP_GAIN1M_LIST,
                         ADCP_SYNC_GAIN_COUNT_1,
                         ADCP_SYNC_GAIN_LIST_1,
                         ADCP_SYNC_GAIN_COUNT_0,
                         ADCP_SYNC_GAIN_LIST_0,
                         ADCP_INPUT_RANGE2,
                         ADCP_SYNC_CHANNELS,
                         ADCP_SERIAL_NUMBER,
                         ADCP_HOTPLUG,
                         ADCP_CONNECTED,
                         ADCP_REINIT};
    // A set keeps one copy of each value, so any two names sharing a code make its size one less
    // than the array's.
    EXPECT_EQ(std::set<int>(std::begin(codes), std::end(codes)).size(), std::size(codes));
}

// The extended record's flags are defined by byte and bit; the word constants must match.
TEST(AdcParamCodes, ExtendedFlagsSitInTheirBytes)
{
    // flag is the expected word constant, byte its offset within AdcExtendedCaps, and bit the
    // single bit set in that byte.
    struct Case {
        std::uint32_t flag;
        int byte;
        unsigned bit;
    };
    // Every case uses bytes 8 to 11, so flags must cover exactly those four bytes. On a
    // little-endian machine, byte 10 with bit 0x40 reads back as 0x00400000, so ADCEXT_TYPE25 must
    // equal that.
    const Case cases[] = {
        {ADCEXT_TYPE21, 8, 0x02},
        {ADCEXT_EXT_SYNC_GAIN, 8, 0x08},
        {ADCEXT_HARDWARE_TRIGGER, 8, 0x10},
        {ADCEXT_HYSTERESIS, 8, 0x80},
        {ADCEXT_OFFSETS, 9, 0x04},
        {ADCEXT_COUPLING, 9, 0x08},
        {ADCEXT_PACKETS, 9, 0x40},
        {ADCEXT_SYNC_DELAY, 9, 0x80},
        {ADCEXT_MASTER, 10, 0x01},
        {ADCEXT_RATE_PER_CHANNEL, 10, 0x02},
        {ADCEXT_TYPE25, 10, 0x40},
        {ADCEXT_IMPEDANCE, 10, 0x80},
        {ADCEXT_AC_SYNC, 11, 0x01},
        {ADCEXT_DEFAULT_50_OHM, 11, 0x02},
        {ADCEXT_RATE_2_BEYOND_LIST, 11, 0x08},
        {ADCEXT_CHANNEL_SELECTION, 11, 0x10},
    };
    for (const Case& c : cases) {
        // The buffer is zeroed afresh for each case, so only one bit is set, and a constant with
        // any extra bit fails the comparison.
        unsigned char bytes[sizeof(AdcExtendedCaps)] = {};
        bytes[c.byte] = static_cast<unsigned char>(c.bit);
        AdcExtendedCaps caps;
        // memcpy fills every byte of caps from the buffer, so caps is fully defined even though it
        // was declared without an initializer.
        std::memcpy(&caps, bytes, sizeof caps);
        // The message names the byte and bit, so a failure shows which flag is out of place.
        EXPECT_EQ(caps.flags, c.flag) << "byte " << c.byte << " bit " << c.bit;
    }
}

}  // namespace
