// What a start takes from its configuration is what closing saves back: a number of any length
// at its key's nearer bound, what the board offers as the board offers it, and for a value the
// program cannot use, what a first start has.
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/configuration/ConfiguredWindow.h"

#include "tests/components/boards/board_harness.h"

#include "Classes/mlog.h"
#include "engine/ConfigKeys.h"
#include "quorvi/AdcParamRecord.h"
#include "tests/support/controls.h"

#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>

namespace {

class SavedValues : public ConfiguredWindow {
protected:
    // What closing the window saves to its start configuration.
    std::string SavedAtClose()
    {
        form->close();
        return ReadTextFile(StartConfigPath);
    }
};

struct NumberCase {
    const char* name;
    const char* key;
    const char* value;
    const char* saved;
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.key << " = " << c.value;
}

class NumberOfAnyLength : public SavedValues, public testing::WithParamInterface<NumberCase> { };

TEST_P(NumberOfAnyLength, IsSavedBackAtItsKeysNearerBound)
{
    const NumberCase& c = GetParam();
    Start("A", BoardEntry("A") + Entry(c.key, c.value));
    EXPECT_EQ(SavedValue(SavedAtClose(), c.key), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberOfAnyLength,
                         testing::Values(NumberCase{"FontSizeAboveInt", "FontSize", "4294967305", "12"},
                                         NumberCase{"YCellsAboveInt", "YCells", "4294967302", "10"},
                                         NumberCase{"AveragingAboveInt", "Averaging", "4294967306", "50"},
                                         NumberCase{"FontSizeBelowInt", "FontSize", "-4294967287", "6"},
                                         NumberCase{"AveragingBelowInt64", "Averaging", "-18446744073709551607", "1"},
                                         NumberCase{"FadingRateOfManyDigits", "FadingRate",
                                                    "99999999999999999999999999999999999", "100"},
                                         NumberCase{"XCellsInHexAboveAWord", "XCells", "0x100000005", "10"}),
                         [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// The board's calls and the trace log of a start, kept in a folder of the test's own.
class BoardOffers : public SavedValues {
protected:
    void SetUp() override
    {
        SavedValues::SetUp();
        LogEnabled = true;
    }
    void TearDown() override
    {
        SavedValues::TearDown();
        LogEnabled = false;
    }

    // The last line of the journal that starts with the call's name.
    std::string LastCall(const std::string& call) const
    {
        std::istringstream lines(ReadTextFile(journal));
        std::string last;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(call + " ", 0) == 0)
                last = line;
        return last;
    }

    TempDir folder;
    const std::string journal = folder.File("journal.txt");
    ScopedWorkingDirectory inFolder{folder.Path()};
};

struct AddressCase {
    const char* preset;
    const char* address;  // one of the board's list, as the program writes it
};

void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << "board " << c.preset << " at " << c.address;
}

class ListedBaseAddress : public BoardOffers, public testing::WithParamInterface<AddressCase> { };

// Board D's 0x700 answers its set-up with an error; it is still the address chosen.
TEST_P(ListedBaseAddress, IsTheOneTheBoardIsSetUpAtAndSavedBack)
{
    const AddressCase& c = GetParam();
    Start(c.preset, BoardEntry(c.preset) + Entry("BaseAddress", c.address), journal);
    EXPECT_NE(ReadTextFile(LogFilePath()).find("\r\nBase address found"), std::string::npos);
    EXPECT_EQ(LastCall("Setup").rfind("Setup base=" + std::string(c.address) + " ", 0), 0u) << LastCall("Setup");
    EXPECT_EQ(SavedValue(SavedAtClose(), "BaseAddress"), c.address);
}

INSTANTIATE_TEST_SUITE_P(Boards, ListedBaseAddress,
                         testing::Values(AddressCase{"D", "0x700"}, AddressCase{"B", "0xD000"}, AddressCase{"A", "0x1"},
                                         AddressCase{"C", "0x1"}),
                         [](const testing::TestParamInfo<AddressCase>& info) {
                             return std::string("Board") + info.param.preset;
                         });

struct RateCase {
    const char* name;
    const char* preset;
    std::string lines;       // the rate and the channels
    std::size_t rateOffset;  // of the rate in the board's record
    const char* caption;     // the rate group's title
    const char* saved;
};

void PrintTo(const RateCase& c, std::ostream* out)
{
    *out << c.name;
}

class RateBetweenTheSlidersKHz : public BoardOffers, public testing::WithParamInterface<RateCase> { };

TEST_P(RateBetweenTheSlidersKHz, IsSentShownAndSavedAsItWas)
{
    const RateCase& c = GetParam();
    Start(c.preset, BoardEntry(c.preset) + c.lines, journal);
    EXPECT_EQ(RateGroupBox(form.get())->title().toStdString(), c.caption);
    const std::int32_t word = JournalRecordWord(LastCall("Init"), c.rateOffset);
    float sent = 0;
    std::memcpy(&sent, &word, sizeof sent);
    EXPECT_EQ(sent, std::stof(c.saved));
    EXPECT_EQ(SavedValue(SavedAtClose(), "SamplingRate"), c.saved);
}

// Board D's slider holds each channel's kHz, board C's those of all its channels; each takes
// the rate of a whole divider of its clock.
INSTANTIATE_TEST_SUITE_P(Boards, RateBetweenTheSlidersKHz,
                         testing::Values(RateCase{"TwoChannelsOfAPlainBoard", "D",
                                                  Entry("SamplingRate", "5000.000") + Entry("FirstChannel", "0")
                                                      + Entry("ChannelsNumber", "2") + Entry("Channel", "0 1 -1"),
                                                  offsetof(AdcParamRecord1, rate), "Freq: 2.5 kHz", "5000.000"},
                                         RateCase{"ABoardWithoutARateList", "C", Entry("SamplingRate", "46875.000"),
                                                  offsetof(AdcParamRecord5, rate), "Freq: 46.88 kHz", "46875.000"},
                                         // In burst mode board D's record takes each channel's rate.
                                         RateCase{"BurstModeOfAPlainBoard", "D",
                                                  Entry("BirstMode", "1") + Entry("SamplingRate", "2500.000")
                                                      + Entry("FirstChannel", "0") + Entry("ChannelsNumber", "2")
                                                      + Entry("Channel", "0 1 -1"),
                                                  offsetof(AdcParamRecord1, rate), "Freq: 2.5 kHz", "2500.000"}),
                         [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// Board D refuses its set-up at 0x700: nothing it answered stands in for what the file asked.
TEST_F(SavedValues, ABoardThatIsNotSetUpSavesTheRateAndGainAsTheyWere)
{
    Start("D",
          BoardEntry("D") + Entry("BaseAddress", "0x700") + Entry("SamplingRate", "5000.000")
              + Entry("FirstChannel", "0") + Entry("ChannelsNumber", "2") + Entry("Channel", "0 1 -1"));
    ASSERT_EQ(form->State.DeviceReady, 0);
    const std::string saved = SavedAtClose();
    EXPECT_EQ(SavedValue(saved, "SamplingRate"), "5000.000");
    EXPECT_EQ(SavedValue(saved, "Gain"), "1") << "the gain the tool bar shows";
}

// Every key with a default: what a start with a value of no use for it saves back.
std::string UnusableValues()
{
    std::string lines;
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i)
        if (keys[i].range.hasDefault)
            lines += Entry(keys[i].name, "fast");
    return lines;
}

TEST_F(SavedValues, AValueOfNoUseGivesWhatTheFirstStartHas)
{
    Start("A", "");
    ASSERT_EQ(Control<TComboBox>(form.get(), "ComboBoxGain")->currentText().toStdString(), "1") << "board A's first gain";
    const std::string first = SavedAtClose();
    EXPECT_EQ(SavedValue(first, "Gain"), "1") << "the gain the tool bar shows";
    EXPECT_EQ(SavedValue(first, "XCells"), "10");
    EXPECT_EQ(SavedValue(first, "YCells"), "8");

    // The board's name is a value of use, so that the file is taken.
    Start("A", BoardEntry("A") + UnusableValues());
    const std::string saved = SavedAtClose();
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i) {
        if (keys[i].range.hasDefault) {
            EXPECT_EQ(SavedValue(saved, keys[i].name), SavedValue(first, keys[i].name)) << keys[i].name;
        }
    }
}

}  // namespace
