// The rate track bar against a simulated board loaded through the registry: what the
// board's journal shows for a change while stopped and while running.
#include "tests/components/boards/board_harness.h"
#include "tests/support/controls.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/SizeRateGroups.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bytes 24..27 of a record of type 1 hold the rate.
float RecordRate(const std::string& line)
{
    // The 7 skips the characters of "record=", so start points at the first hex pair.
    const auto start = line.find("record=") + 7;
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(std::stoi(line.substr(start + 2 * (24 + i), 2), nullptr, 16));
    float rate;
    // The four bytes become a float in the host's byte order.
    std::memcpy(&rate, bytes, sizeof rate);
    return rate;
}

class SimulatedBoardControls : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        registry.AddDriver("E", BoardLibraryPath("E"));
        // A time-scale percent of 0 is set on the simulated board before it is loaded.
        registry.SetSwitch("E", "TimeScalePercent", 0);
        journal = registry.Directory().File("journal.txt");
        registry.SetSwitch("E", "Journal", journal);
        board = std::make_unique<LoadedBoard>("E");
        IADCDevice* device = board->device();
        ASSERT_NE(device, nullptr);
        // The remaining setup only makes sense with a polled device, so a failure stops the test
        // here.
        ASSERT_EQ(SetupPolled(device), 1);
        form->State.DeviceCaps = static_cast<std::uint32_t>(ParamInt(device, ADCP_CAPS, 0));
        form->State.DeviceMode = 0;
        form->State.DeviceChannels = ParamInt(device, ADCP_CHANNELS, 1);
        form->State.SoftSync = 1;
        form->State.ADC = device;
        form->State.FromChannel = 0;
        form->State.ToChannel = 0;
        form->State.RateSliderShown = 1;
        form->show();
    }

    void TearDown() override
    {
        // A running session is stopped before the form is destroyed, so no acquisition is left
        // running.
        if (form && form->State.Running)
            form->session().ToggleRun();
        form.reset();
        board.reset();
    }

    // The rates of the "Init mode=<mode>" lines, in order.
    std::vector<float> InitRates(int mode) const
    {
        std::vector<float> rates;
        std::ifstream file(journal);
        const std::string prefix = "Init mode=" + std::to_string(mode);
        for (std::string line; std::getline(file, line);) {
            // rfind at position 0 matches only lines that begin with the prefix.
            if (line.rfind(prefix, 0) == 0)
                rates.push_back(RecordRate(line));
        }
        return rates;
    }

    bool ReadAfterApplying(float rate) const
    {
        std::ifstream file(journal);
        bool applied = false;
        for (std::string line; std::getline(file, line);) {
            // Each mode-1 init resets the flag, so only a read following the most recent init with
            // this rate counts.
            if (line.rfind("Init mode=1", 0) == 0)
                applied = RecordRate(line) == rate;
            // A "GetData" line after the matching init means a block was read with the new rate.
            if (applied && line.rfind("GetData", 0) == 0)
                return true;
        }
        return false;
    }

    BoardRegistry registry;
    std::unique_ptr<LoadedBoard> board;
    std::string journal;
};

TEST_F(SimulatedBoardControls, BoardChecksTheRateWhileStoppedAndAppliesItBeforeTheNextBlockWhileRunning)
{
    // While stopped, a change is only checked with mode 0; no mode-1 init may appear.
    Slide(RateSlider(form.get()), 50);
    const std::vector<float> checked = InitRates(0);
    ASSERT_FALSE(checked.empty());
    // A slider position of 50 reaches the board as 50000.
    EXPECT_EQ(checked.back(), 50000.0f);
    EXPECT_TRUE(InitRates(1).empty());

    form->session().ToggleRun();
    // RunUntil waits until a block has been read after the rate was applied.
    ASSERT_TRUE(RunUntil([&] { return ReadAfterApplying(50000.0f); }));
    // Moving to 20 while running must be applied before a later block, seen as 20000.
    Slide(RateSlider(form.get()), 20);
    EXPECT_TRUE(RunUntil([&] { return ReadAfterApplying(20000.0f); }));
}

}  // namespace
