// Driver set-up: resources, error codes, hot plug and the fault switches read at Setup.
#include "board_harness.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kWithNotify = ADC_IRQ_WITH_NOTIFY;

// Every test in this fixture sees driver D registered under key "D".
class BoardD : public testing::Test {
protected:
    BoardD() { registry.AddDriver("D", BoardLibraryPath("D")); }

    BoardRegistry registry;
};

// Every error text of the set-up table is reachable through a base address of board D.
TEST_F(BoardD, EachErrorBaseAnswersItsCode)
{
    // The 17 codes, in the same order as the error bases that follow in the list.
    const int codes[] = {0, -1, -2, -3, -4, -5, -6, -7, -8, -10, -11, -12, -13, -14, -15, -16, -20};
    LoadedBoard board("D");
    const int* bases = ParamList<int>(board.device(), ADCP_BASE_LIST);
    ASSERT_NE(bases, nullptr);
    int index = 0;
    // Skips the leading bases, which lie between 0 and 0x700; the next 17 entries must answer the
    // codes in order, and a 0 follows them.
    while (bases[index] > 0 && bases[index] < 0x700)
        ++index;
    for (int code : codes) {
        ASSERT_GT(bases[index], 0) << "the list offers every error base";
        EXPECT_EQ(board->Setup(bases[index], 1, 0, nullptr), code) << std::hex << bases[index];
        ++index;
    }
    EXPECT_EQ(bases[index], 0);
    EXPECT_EQ(board->Setup(0x300, 1, 0, nullptr), 1);
    // 0x310 is not in the list and gets -3.
    EXPECT_EQ(board->Setup(0x310, 1, 0, nullptr), -3) << "a base outside the list";
}

TEST_F(BoardD, InterruptAndDmaResourcesAnswerAsListed)
{
    LoadedBoard board("D");
    const DriverNotifyRecord notify{nullptr, WM_DATA_READY, 0};
    struct Case {
        int irq;
        int dma;
        int expected;
    };
    // Interrupts: -7 for in use, -4 for not offered. DMA channels: -6 for in use, -5 for not
    // offered.
    const Case cases[] = {
        {5, 1, 1},    // interrupt mode
        {7, 1, 1},    // held by another device only in the free mask
        {10, 1, -7},  // in use: the program retries without it
        {9, 1, -4},   // not offered
        {0, 1, 1},    // polled
        {0, 3, 1},    // held by another device only in the free mask
        {0, 5, -6},   // in use
        {0, 2, -5},   // not offered
    };
    for (const Case& c : cases) {
        // An interrupt is passed with the notify flag and a record whose window is null; polled
        // cases pass 0 and no record.
        const std::uint32_t irq = c.irq ? (static_cast<std::uint32_t>(c.irq) | kWithNotify) : 0;
        EXPECT_EQ(board->Setup(0x300, c.dma, irq, c.irq ? &notify : nullptr), c.expected)
            << "irq " << c.irq << " dma " << c.dma;
    }
    // 5 and 1 show as free. 7 and 3 don't, although Setup accepted them.
    const std::uint32_t irqMask = static_cast<std::uint32_t>(ParamInt(board.device(), ADCP_FREE_IRQ_MASK));
    const std::uint32_t dmaMask = static_cast<std::uint32_t>(ParamInt(board.device(), ADCP_FREE_DRQ_MASK));
    EXPECT_TRUE(irqMask & (1u << 5));
    EXPECT_FALSE(irqMask & (1u << 7));
    EXPECT_TRUE(dmaMask & (1u << 1));
    EXPECT_FALSE(dmaMask & (1u << 3));
    const int* irqs = ParamList<int>(board.device(), ADCP_IRQ_LIST);
    ASSERT_NE(irqs, nullptr);
    // Index 3 holds 0, and -1 comes after it.
    EXPECT_EQ(irqs[3], 0) << "the last entry means no interrupt";
    EXPECT_EQ(irqs[4], -1);
}

// Test answers 0 before any Setup. Switches written after the board is loaded still take effect at
// the next Setup.
TEST_F(BoardD, SwitchedResultsOfSetupAndTestAreTakenAtSetup)
{
    LoadedBoard board("D");
    EXPECT_EQ(board->Test(), 0) << "not set up yet";
    EXPECT_EQ(board->Setup(0x300, 1, 0, nullptr), 1);
    EXPECT_EQ(board->Test(), 1);
    registry.SetSwitch("D", "SetupResult", -15);
    registry.SetSwitch("D", "TestResult", 0);
    EXPECT_EQ(board->Setup(0x300, 1, 0, nullptr), -15);
    EXPECT_EQ(board->Test(), 0);
}

TEST(BoardHotPlug, UnpluggedBoardRefusesSetupAndReadsNothing)
{
    BoardRegistry registry;
    registry.AddDriver("C", BoardLibraryPath("C"));
    // Connected 0 makes Setup refuse with ADC_SETUP_NOT_CONNECTED, and READY is not answered, with
    // 0 written.
    registry.SetSwitch("C", "Connected", 0);
    LoadedBoard board("C");
    EXPECT_EQ(ParamInt(board.device(), ADCP_HOTPLUG), 1);
    EXPECT_EQ(ParamInt(board.device(), ADCP_CONNECTED), 0);
    EXPECT_EQ(SetupPolled(board.device()), ADC_SETUP_NOT_CONNECTED);
    int ready = 1;
    EXPECT_EQ(board->Param(ADCP_READY, &ready), 0);
    EXPECT_EQ(ready, 0);
}

// The board unplugs 300 ms after loading and comes back at 600 ms; WaitUntil polls CONNECTED for
// each change. REINIT reads 0 while unplugged and 1 after replug, and Start answers -20 until Init
// is called again.
TEST(BoardHotPlug, TimedUnplugAndReplugNeedsTheParametersAgain)
{
    BoardRegistry registry;
    registry.AddDriver("A", BoardLibraryPath("A"));
    registry.SetSwitch("A", "TimeScalePercent", 0);
    registry.SetSwitch("A", "UnplugAfterMs", 300);
    registry.SetSwitch("A", "ReplugAfterMs", 600);
    LoadedBoard board("A");
    ASSERT_EQ(SetupPolled(board.device()), 1);
    AdcParamRecord record = Make5(1e6f, 1024, 0, 1, 1, 0);
    ASSERT_EQ(board->Init(1, &record, nullptr), 1);
    std::vector<std::int16_t> samples(1024);
    ASSERT_EQ(board->Start(), 1);
    board->Stop();
    EXPECT_EQ(board->GetData(ADC_READ_CHANNEL_0, samples.data(), 1024, nullptr), 1024);

    ASSERT_TRUE(WaitUntil([&] { return ParamInt(board.device(), ADCP_CONNECTED) == 0; }));
    EXPECT_EQ(board->GetData(ADC_READ_CHANNEL_0, samples.data(), 1024, nullptr), 0);
    EXPECT_LT(board->Start(), 1);
    EXPECT_EQ(ParamInt(board.device(), ADCP_REINIT), 0);

    ASSERT_TRUE(WaitUntil([&] { return ParamInt(board.device(), ADCP_CONNECTED) == 1; }));
    EXPECT_EQ(ParamInt(board.device(), ADCP_REINIT), 1);
    EXPECT_EQ(board->Start(), -20) << "an unplugged board forgot its parameters";
    ASSERT_EQ(board->Init(1, &record, nullptr), 1);
    EXPECT_EQ(board->Start(), 1);
}

TEST(BoardHotPlug, FailedReinitialisationIsReported)
{
    BoardRegistry registry;
    registry.AddDriver("C", BoardLibraryPath("C"));
    // Nothing unplugs C here, yet REINIT reads 0 because the switch sets it.
    registry.SetSwitch("C", "ReinitResult", 0);
    LoadedBoard board("C");
    EXPECT_EQ(ParamInt(board.device(), ADCP_REINIT), 0);
}

// A answers speed 2 and a nonzero serial. B doesn't answer at all until its UsbSpeed switch is
// set, which only a newly loaded board picks up.
TEST(BoardSetup, UsbSpeedAnswersExactlyOneOrNothing)
{
    BoardRegistry registry;
    registry.AddDriver("A", BoardLibraryPath("A"));
    registry.AddDriver("B", BoardLibraryPath("B"));
    {
        LoadedBoard a("A");
        int speed = 0;
        EXPECT_EQ(a->Param(ADCP_USB_SPEED, &speed), 1);
        EXPECT_EQ(speed, 2);
        unsigned serial = 0;
        EXPECT_EQ(a->Param(ADCP_SERIAL_NUMBER, &serial), 1);
        EXPECT_NE(serial, 0u);
    }
    LoadedBoard b("B");
    EXPECT_EQ(b->Param(ADCP_USB_SPEED, nullptr), 0);
    registry.SetSwitch("B", "UsbSpeed", 1);
    LoadedBoard switched("B");
    EXPECT_EQ(ParamInt(switched.device(), ADCP_USB_SPEED), 1);
}

}  // namespace
