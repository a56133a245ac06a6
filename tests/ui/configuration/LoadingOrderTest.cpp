// Loading applies the keys in an order that later keys depend on: the board before what its
// lists and its set-up take, the acquisition keys before they are checked, the channel count
// before a rate without a list, the trigger before multi-record, the manual range and the
// channel list last. Each case shows one such dependency in what the window saves, shows or
// sends to the board; its file names the keys the other way round, so that taking them in
// the file's order shows.
#include "tests/components/boards/board_harness.h"
#include "tests/ui/configuration/ConfiguredWindow.h"

#include "quorvi/AdcParamRecord.h"
#include "quorvi/IADCDevice.h"

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LoadingOrder;

struct OrderCase {
    const char* name;
    const char* preset;
    std::string configuration;
    std::function<std::string(LoadingOrder&)> observe;
    std::string expected;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadingOrder : public ConfiguredWindow, public testing::WithParamInterface<OrderCase> {
public:
    std::string SavedEntry(const std::string& key) { return SavedValue(Saved(), key); }
    std::string RateOnTheTimerPage() const { return TimerPageRateText(*form); }
};

std::function<std::string(LoadingOrder&)> SavedKey(const std::string& key)
{
    return [key](LoadingOrder& test) { return test.SavedEntry(key); };
}

std::vector<OrderCase> OrderCases()
{
    const std::string twoChannels = Entry("SamplingRate", "20000") + Entry("Channel", "0 1 -1")
        + Entry("FirstChannel", "0") + Entry("ChannelsNumber", "2");
    return {
        // The rate of a board without a rate list is the rate of all channels together.
        {"TheChannelCountIsReadBeforeARateWithoutList", "D", twoChannels, SavedKey("ResultingSampRate"), "10000.000"},
        {"TheTimerRateIsReadAfterTheRate", "D", Entry("ResultingSampRate", "2500") + twoChannels,
         SavedKey("ResultingSampRate"), "2500.000"},
        {"TheRateIsShownInTheLanguageReadBeforeIt", "A", Entry("SamplingRate", "250000") + Entry("Language", "1"),
         [](LoadingOrder& test) { return test.RateOnTheTimerPage(); }, "250 кГц"},
        // Multi-record without a trigger is refused, so the trigger comes first.
        {"MultiRecordIsTickedAfterTheTriggerIsOn", "B", Entry("UseMultiRecord", "1") + Entry("Synchronization", "1"),
         SavedKey("UseMultiRecord"), "1"},
        // Without manual input the board's own range is used, whatever range the file holds.
        {"ManualInputIsReadAfterTheRange", "A", Entry("ManualInput", "0") + Entry("Range", "2.5"), SavedKey("Range"),
         "5.000"},
        // The channel list chooses the channels last, over first channel and count.
        {"TheChannelListIsReadAfterFirstChannelAndCount", "A",
         Entry("Channel", "2 4 3") + Entry("FirstChannel", "0") + Entry("ChannelsNumber", "1"), SavedKey("Channel"),
         "2 4 3"},
    };
}

TEST_P(LoadingOrder, ShowsInWhatTheWindowEndsWith)
{
    const OrderCase& c = GetParam();
    Start(c.preset, BoardEntry(c.preset) + c.configuration);
    EXPECT_EQ(c.observe(*this), c.expected);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dependencies, LoadingOrder, testing::ValuesIn(OrderCases()),
                         [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// ---- what the board is told while the configuration loads ----

class LoadingOrderOnTheBoard : public ConfiguredWindow {
protected:
    std::vector<std::string> JournalLines() const
    {
        std::istringstream text(ReadTextFile(journal.File("journal.txt")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    static bool Starts(const std::string& line, const std::string& call) { return line.rfind(call, 0) == 0; }

    static float RecordFloat(const std::string& line, std::size_t offset)
    {
        const std::int32_t word = JournalRecordWord(line, offset);
        float value = 0;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }

    TempDir journal;
};

TEST_F(LoadingOrderOnTheBoard, TheBoardIsSetUpOnTheConfiguredResourcesAndCheckedWithTheConfiguredAcquisition)
{
    Start("D",
          BoardEntry("D") + Entry("BaseAddress", "0x320") + Entry("IRQ", "5") + Entry("DRQ", "3")
              + Entry("SamplingRate", "20000") + Entry("FirstChannel", "1") + Entry("ChannelsNumber", "2")
              + Entry("Channel", "1 2 -1"),
          journal.File("journal.txt"));
    std::vector<std::string> setups;
    std::string lastCheck;
    for (const std::string& line : JournalLines()) {
        if (Starts(line, "Setup "))
            setups.push_back(line);
        if (Starts(line, "Init mode=0 "))
            lastCheck = line;
    }
    ASSERT_EQ(setups.size(), 1u) << "one set-up, once the board's resources are read";
    char irq[16];
    std::snprintf(irq, sizeof irq, "0x%X", ADC_IRQ_WITH_NOTIFY | 5u);
    EXPECT_EQ(setups[0].rfind("Setup base=0x320 dma=3 irq=" + std::string(irq) + " ", 0), 0u) << setups[0];

    ASSERT_FALSE(lastCheck.empty());
    EXPECT_EQ(JournalRecordWord(lastCheck, offsetof(AdcParamRecord1, type)), ADC_RECORD_TYPE1);
    EXPECT_EQ(RecordFloat(lastCheck, offsetof(AdcParamRecord1, rate)), 20000.0f);
    EXPECT_EQ(JournalRecordWord(lastCheck, offsetof(AdcParamRecord1, firstChannel)), 1);
    EXPECT_EQ(JournalRecordWord(lastCheck, offsetof(AdcParamRecord1, channelCount)), 2);
}

TEST_F(LoadingOrderOnTheBoard, AnAutorunStartsOnceWithEverythingTheConfigurationSet)
{
    Start("A",
          BoardEntry("A") + Entry("SamplingRate", "250000") + Entry("BlockSize", "8192") + Entry("Synchronization", "1")
              + Entry("SyncSource", "-1") + Entry("Gains", "5") + Entry("CycleMode", "1") + Entry("Autorun", "1"),
          journal.File("journal.txt"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !IsRunning(*form); }));
    bool setUp = false;
    std::string applied;
    int starts = 0;
    for (const std::string& line : JournalLines()) {
        setUp = setUp || Starts(line, "Setup ");
        if (Starts(line, "Init mode=1 ")) {
            EXPECT_TRUE(setUp) << "applied before the set-up: " << line;
            applied = line;
        }
        if (Starts(line, "Start"))
            ++starts;
    }
    EXPECT_EQ(starts, 1);
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(JournalRecordWord(applied, offsetof(AdcParamRecord25, type)), ADC_RECORD_TYPE25);
    EXPECT_EQ(RecordFloat(applied, offsetof(AdcParamRecord25, rate)), 250000.0f);
    EXPECT_EQ(JournalRecordWord(applied, offsetof(AdcParamRecord25, samples)), 8192);
    EXPECT_NE(JournalRecordWord(applied, offsetof(AdcParamRecord25, mode)) & ADC_MODE_SYNC, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(JournalRecordWord(applied, offsetof(AdcParamRecord25, syncSource))),
              ADC_SYNCSOURCE_EXTERNAL);
    // The gains are read after the autorun key: the start waits for the whole configuration.
    const std::vector<int> gains = JournalValues(applied, "gains");
    ASSERT_FALSE(gains.empty());
    EXPECT_EQ(gains[0], 5);
}

}  // namespace
