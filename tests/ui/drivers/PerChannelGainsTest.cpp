// Per-channel gains against the simulated boards with one gain per channel (B: two channels,
// record 21; D: sixteen channels, records 1 and 4): what each board receives, the volts scale
// of each channel, the autosaved description, and configurations saved and loaded across
// boards.
#include "Classes/kvconfig.h"
#include "tests/support/controls.h"
#include "tests/support/saved_config.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ToolBarChoices.h"
#include "tests/ui/drivers/DriverFixture.h"
#include "ui/GainsWindow.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads whitespace-separated integers until the first token that is not a number, so "8 x 4" gives
// only {8}.
std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> numbers;
    std::istringstream in(text);
    for (int n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

class PerChannelGains : public DriverFixture {
protected:
    // Registers a simulated driver for each of the presets A, B and D before the window is made,
    // so every test can switch among the three boards.
    void SetUp() override
    {
        DriverFixture::SetUp();
        for (const char* preset : {"A", "B", "D"}) {
            AddDriver(std::string("SimBoard") + preset, preset);
            SetSwitches(preset, {});
        }
        MakeWindow();
    }

    // Stops a run that is still going before the base teardown.
    void TearDown() override
    {
        if (form && form->State.Running)
            form->session().ToggleRun();
        DriverFixture::TearDown();
    }

    // Loads and sets up the board of the preset.
    void Use(const std::string& preset)
    {
        // Rediscovers the boards, then finds the preset's board by name among the listed devices
        // and switches to it. The ASSERT and FAIL only end this helper, so a caller goes on after
        // a failure here.
        form->session().DiscoverBoards();
        const std::string name = "SimBoard" + preset;
        for (int i = 0; i < Control<TComboBox>(form->Settings, "ComboBoxDevice")->ItemCount(); ++i) {
            if (name == form->State.DeviceNames[i]) {
                form->State.DeviceIndex = i;
                form->session().DoDeviceChange(true);
                ASSERT_NE(form->State.ADC, nullptr);
                return;
            }
        }
        FAIL() << name << " is not listed";
    }

    TFormGains& Popup() { return *form->GainsPopup; }

    // The user picks the gain in the channel's row.
    void ChooseGain(int channel, int gain)
    {
        // The row index is the channel number, since the popup has one row per board channel.
        ASSERT_LT(channel, Popup().RowCount());
        TComboBox* list = Popup().Row(channel)->ComboBox1;
        // The gain is looked up by its text in the row's list; a gain the board does not offer
        // fails here.
        const int at = list->findText(QString::number(gain));
        ASSERT_GE(at, 0) << gain;
        list->SetItemIndex(at);
        // Setting the index alone does not emit activated, so the signal is emitted by hand to run
        // the same handler a user's pick runs.
        emit list->activated(at);
    }

    std::vector<int> RowGains()
    {
        std::vector<int> gains;
        for (int i = 0; i < Popup().RowCount(); ++i)
            gains.push_back(Popup().Row(i)->ComboBox1->Text().toInt());
        return gains;
    }

    // Copies the first count entries of the list's data.
    static std::vector<int> Entries(const MSimpleList<int>& list)
    {
        return std::vector<int>(list.data, list.data + list.count);
    }

    void UseChannels(int from, int to)
    {
        form->State.FromChannel = from;
        form->State.ToChannel = to;
    }

    void RunOneBlock()
    {
        // Sets the single-block button, so the run started next stops by itself after one block.
        ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
        form->session().ToggleRun();
        ASSERT_TRUE(RunUntil([&] { return form->State.Running == 0; }));
    }

    // Volts per code of each board channel.
    std::vector<float> VoltSteps(int channels)
    {
        std::vector<float> steps;
        for (int c = 0; c < channels; ++c) {
            float step = 0.0f;
            float offset = 0.0f;
            // The offset is read but not kept.
            form->GetChannelScale(c, &step, &offset);
            steps.push_back(step);
        }
        return steps;
    }

    std::string Saved(const char* name)
    {
        const std::string path = dir.File(name);
        // Saves through the session, so the file is what the program itself writes.
        EXPECT_TRUE(form->session().SaveCustomCfg(path.c_str(), StartConfigArgument()));
        return path;
    }

    // The same file naming another board.
    std::string ForBoard(const std::string& path, const std::string& from, const std::string& to)
    {
        // Swaps only the first quoted board name; if none is found the EXPECT fails and the text
        // is written unchanged.
        std::string text = ReadTextFile(path);
        const std::string quoted = "\"SimBoard" + from + "\"";
        const std::size_t at = text.find(quoted);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            text.replace(at, quoted.size(), "\"SimBoard" + to + "\"");
        // The copy is written beside the original with the target preset in its name.
        const std::string moved = path + "." + to + ".cfg";
        WriteTextFile(moved, text);
        return moved;
    }

    TempDir dir;
};

TEST_F(PerChannelGains, EveryBoardHasRowsOfItsOwnAndNoneOutlivesIt)
{
    Use("D");
    ASSERT_EQ(Popup().RowCount(), 16);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpeedButtonGains")->isHidden());
    EXPECT_TRUE(Control<TComboBox>(form.get(), "ComboBoxGain")->isHidden());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Popup().Row(i)->ComboBox1->ItemCount(), 4) << i;
        EXPECT_EQ(Popup().Row(i)->Label1->text(), "Channel " + QString::number(i));
    }
    // A freshly set up D starts all 16 channels at gain 1.
    EXPECT_EQ(Entries(form->State.ChannelGains), std::vector<int>(16, 1));
    ChooseGain(9, 4);

    // The gain 4 chosen for D's channel 9 does not carry over to B's rows or list.
    Use("B");
    EXPECT_EQ(Popup().RowCount(), 2);
    EXPECT_EQ(RowGains(), (std::vector<int>{1, 1}));
    EXPECT_EQ(Entries(form->State.ChannelGains), (std::vector<int>{1, 1}));

    Use("A");
    EXPECT_EQ(Popup().RowCount(), 0);
    EXPECT_EQ(form->State.ChannelGains.count, 0);
    EXPECT_EQ(form->State.AppliedChannelGains.count, 0);
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpeedButtonGains")->isHidden());
    EXPECT_FALSE(Control<TComboBox>(form.get(), "ComboBoxGain")->isHidden());

    // Coming back to D rebuilds its rows at gain 1, so the earlier choice of 4 is gone.
    Use("D");
    EXPECT_EQ(RowGains(), std::vector<int>(16, 1));

    // A board released for file data takes its rows along.
    form->session().ReleaseBoardForFileData();
    EXPECT_EQ(Popup().RowCount(), 0);
    EXPECT_EQ(form->State.ChannelGains.count, 0);
    EXPECT_EQ(form->State.AppliedChannelGains.count, 0);
}

TEST_F(PerChannelGains, BoardBReceivesTheGainOfEachOfItsChannels)
{
    Use("B");
    UseChannels(0, 1);
    ChooseGain(1, 8);
    EXPECT_EQ(Entries(form->State.ChannelGains), (std::vector<int>{1, 8}));
    RunOneBlock();

    const std::vector<std::string> gains = Calls("B", "Param code=2046");
    ASSERT_FALSE(gains.empty());
    // A count of 2 followed by the gains of channels 0 and 1.
    EXPECT_EQ(JournalValues(gains.back(), "in"), (std::vector<int>{2, 1, 8}));
    const std::vector<std::string> applied = Calls("B", "Init mode=1");
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(JournalRecordWord(applied.back(), 0), ADC_RECORD_TYPE21);
    EXPECT_EQ(JournalRecordWord(applied.back(), 36), 1);
    EXPECT_EQ(JournalRecordWord(applied.back(), 40), 8);

    EXPECT_EQ(Entries(form->State.AppliedChannelGains), (std::vector<int>{1, 8}));
    const std::vector<float> steps = VoltSteps(2);
    // The scale is a 2 V range over 65536 codes divided by the channel's gain: 2 / 65536 for gain
    // 1, 2 / 8 / 65536 for gain 8.
    EXPECT_FLOAT_EQ(steps[0], 2.0f / 65536.0f);
    EXPECT_FLOAT_EQ(steps[1], 2.0f / 8.0f / 65536.0f);
}

TEST_F(PerChannelGains, BoardDReceivesTheGainsOfTheChannelsInUse)
{
    Use("D");
    UseChannels(2, 5);
    ChooseGain(2, 2);
    ChooseGain(3, 4);
    ChooseGain(4, 8);
    RunOneBlock();

    std::vector<std::string> withGains;
    for (const std::string& line : Calls("D", "Init mode=1"))
        if (line.find(" gains=") != std::string::npos)
            withGains.push_back(line);
    ASSERT_FALSE(withGains.empty());
    EXPECT_EQ(JournalRecordWord(withGains.back(), 0), ADC_RECORD_TYPE4);
    // Channels 2, 3 and 4 carry the chosen gains 2, 4 and 8; channel 5 was never chosen and stays
    // at 1.
    EXPECT_EQ(JournalValues(withGains.back(), "gains"), (std::vector<int>{2, 4, 8, 1}));
    EXPECT_EQ(JournalValues(withGains.back(), "channels"), (std::vector<int>{2, 3, 4, 5}));

    EXPECT_EQ(Popup().VisibleRowCount(), 4);
    // Only the rows of channels 2 to 5 are shown, and the first shown row sits at the top of the
    // popup.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Popup().Row(i)->isHidden(), i < 2 || i > 5) << i;
    EXPECT_EQ(Popup().Row(2)->y(), 0);
}

TEST_F(PerChannelGains, AGainChangedWhileRunningReachesTheBoardBeforeItsNextBlock)
{
    Use("D");
    UseChannels(0, 3);
    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), false);
    form->session().ToggleRun();
    // Waits for three blocks, so the scales read next are those of a run already fetching data.
    ASSERT_TRUE(RunUntil([&] { return Calls("D", "GetData").size() >= 3; }));
    const std::vector<float> before = VoltSteps(16);

    // Journal lines before the mark belong to the run before the gain change.
    const std::size_t mark = Journal("D").size();
    ChooseGain(3, 8);
    // Returns the first Start after the mark; 0 means none, and a real match can't be 0 because
    // the mark already lies past the GetData lines.
    auto startAfterMark = [&] {
        const std::vector<std::string> lines = Journal("D");
        for (std::size_t i = mark; i < lines.size(); ++i)
            if (lines[i].rfind("Start", 0) == 0)
                return i;
        return std::size_t{0};
    };
    ASSERT_TRUE(RunUntil([&] { return startAfterMark() != 0 && Calls("D", "GetData").size() > 3; }));
    const std::size_t start = startAfterMark();
    form->session().ToggleRun();

    const std::vector<std::string> lines = Journal("D");
    bool applied = false;
    // Only lines before that Start count, so the new gain must reach the board before the next
    // block begins.
    for (std::size_t i = mark; i < start; ++i)
        applied |=
            lines[i].rfind("Init mode=1", 0) == 0 && JournalValues(lines[i], "gains") == std::vector<int>{1, 1, 1, 8};
    EXPECT_TRUE(applied) << "no record with the new gain before the next start";

    const std::vector<float> after = VoltSteps(16);
    // Only channel 3 changed from gain 1 to 8, so its volts per code is an eighth of before and
    // every other channel's is unchanged.
    for (int c = 0; c < 16; ++c) {
        if (c == 3)
            EXPECT_FLOAT_EQ(after[3], before[3] / 8.0f);
        else
            EXPECT_FLOAT_EQ(after[static_cast<std::size_t>(c)], before[static_cast<std::size_t>(c)]) << c;
    }
}

TEST_F(PerChannelGains, ACommonGainBoardAfterAPerChannelOneGetsItsCommonGain)
{
    Use("D");
    ChooseGain(0, 8);
    ChooseGain(1, 4);
    Use("A");
    RunOneBlock();
    const std::vector<std::string> applied = Calls("A", "Init mode=1");
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(JournalRecordWord(applied.back(), 0), ADC_RECORD_TYPE25);
    const std::vector<int> gains = JournalValues(applied.back(), "gains");
    // Record 25 carries 32 gains: the first is the common gain, and the second is 1 rather than
    // the 4 chosen for D's channel 1.
    ASSERT_EQ(gains.size(), 32u);
    EXPECT_EQ(gains[0], form->State.Gain);
    EXPECT_EQ(gains[1], 1);
}

// One board's channels in use, the gains chosen for some of them, and the range in volts expected
// for each channel in use.
struct DescriptionCase {
    const char* preset;
    int from;
    int to;
    std::vector<std::pair<int, int>> choices;  // channel, gain
    std::vector<double> ranges;
};

class AutoSavedGains : public PerChannelGains, public testing::WithParamInterface<DescriptionCase> { };

TEST_P(AutoSavedGains, TheDescriptionCarriesEachChannelsRange)
{
    const DescriptionCase& c = GetParam();
    Use(c.preset);
    UseChannels(c.from, c.to);
    for (const auto& [channel, gain] : c.choices)
        ChooseGain(channel, gain);
    const std::string base = dir.File("block");
    Control<TEdit>(form->Settings, "Edit1")->SetText(QString::fromStdString(base));
    form->State.AutoSave = 1;
    RunOneBlock();

    KvConfigWork_Class description;
    ASSERT_TRUE(description.Load(base + "0.txt"));
    // The count passes in the buffer's size and comes back as the number read; a negative count is
    // clamped to an empty result.
    std::vector<double> ranges(8);
    int count = 8;
    description.GetDoubleArray("SamplesRanges", ranges.data(), &count);
    ranges.resize(static_cast<std::size_t>(std::max(count, 0)));
    EXPECT_EQ(ranges, c.ranges);
}

// Each range is the board's full range divided by the gain: B's 1 V gives 1 and 1 / 8 = 0.125; D's
// 10 V gives 10 / 2 = 5, 10 / 4 = 2.5, 10 / 8 = 1.25, and 10 for channel 5 at gain 1.
INSTANTIATE_TEST_SUITE_P(Boards, AutoSavedGains,
                         testing::Values(DescriptionCase{"B", 0, 1, {{1, 8}}, {1.0, 0.125}},
                                         DescriptionCase{"D", 2, 5, {{2, 2}, {3, 4}, {4, 8}}, {5.0, 2.5, 1.25, 10.0}}),
                         [](const testing::TestParamInfo<DescriptionCase>& info) {
                             return std::string(info.param.preset);
                         });

TEST_F(PerChannelGains, EveryChannelsGainComesBackFromAConfiguration)
{
    Use("D");
    const int list[] = {1, 2, 4, 8};
    std::vector<int> chosen;
    for (int c = 0; c < 16; ++c) {
        // The index runs 1, 0, 3, 2 and repeats, so the gains go 2, 1, 8, 4 across the channels
        // and no two neighbours match.
        chosen.push_back(list[(3 * c + 1) % 4]);
        ChooseGain(c, chosen.back());
    }
    const std::string path = Saved("d.cfg");
    std::vector<int> written = chosen;
    // The file holds 32 gains; those past D's 16 channels are written as 1.
    written.resize(32, 1);
    EXPECT_EQ(Numbers(EntryValue(ReadTextFile(path), "Gains")), written);

    Use("D");
    // Reselecting D resets every row to gain 1, so the load below must bring back each choice.
    ASSERT_EQ(RowGains(), std::vector<int>(16, 1));
    EXPECT_EQ(form->session().LoadCustomCfg(true, path.c_str()), 2);
    EXPECT_EQ(RowGains(), chosen);
    EXPECT_EQ(Entries(form->State.ChannelGains), chosen);
}

TEST_F(PerChannelGains, ThirtyTwoDifferentGainsComeBack)
{
    int gains[32];
    for (int i = 0; i < 32; ++i)
        gains[i] = 10 * (i + 1);
    // The state keeps a pointer to this local array, which lives until the test ends.
    form->State.GainList = gains;
    form->State.GainCount = 32;
    form->State.DeviceChannels = 32;
    form->State.PerChannelGains = 1;
    form->session().TakeGainChoice(true);
    std::vector<int> chosen;
    for (int c = 0; c < 32; ++c) {
        chosen.push_back(gains[31 - c]);
        ChooseGain(c, chosen.back());
    }
    const std::string path = Saved("32.cfg");
    EXPECT_EQ(Numbers(EntryValue(ReadTextFile(path), "Gains")), chosen);

    // Rebuilding the rows sets each to the first gain, 10, so the load below must restore all 32.
    form->BuildGainFrames();
    ASSERT_EQ(RowGains(), std::vector<int>(32, 10));
    EXPECT_EQ(form->session().LoadCustomCfg(false, path.c_str()), 1);
    EXPECT_EQ(RowGains(), chosen);
    EXPECT_EQ(Entries(form->State.ChannelGains), chosen);
}

TEST_F(PerChannelGains, GainsOutsideTheListFallBackToTheFirstGainChannelByChannel)
{
    Use("D");
    const std::string path = dir.File("odd.cfg");
    WriteTextFile(path, "FadingRate = 23\r\nGains = 8 3 4 -2 2 0 1 16\r\n");
    EXPECT_EQ(form->session().LoadCustomCfg(false, path.c_str()), 1);
    // 3, -2, 0 and 16 are not among D's gains 1, 2, 4 and 8, so those channels take 1; channels
    // past the eight listed stay at 1.
    std::vector<int> expected = {8, 1, 4, 1, 2, 1, 1, 1};
    expected.resize(16, 1);
    EXPECT_EQ(RowGains(), expected);
    EXPECT_EQ(Entries(form->State.ChannelGains), expected);
    EXPECT_EQ(form->State.FadingRate, 23);
}

TEST_F(PerChannelGains, AConfigurationOfBoardBServesBoardAAndBack)
{
    Use("B");
    ChooseGain(0, 2);
    ChooseGain(1, 8);
    form->State.FadingRate = 41;
    const std::string fromB = Saved("b.cfg");
    EXPECT_EQ(Numbers(EntryValue(ReadTextFile(fromB), "Gains")).at(1), 8);

    form->State.FadingRate = 0;
    EXPECT_EQ(form->session().LoadCustomCfg(true, ForBoard(fromB, "B", "A").c_str()), 2);
    EXPECT_STREQ(form->State.DeviceNames[Control<TComboBox>(form->Settings, "ComboBoxDevice")->ItemIndex()], "SimBoardA");
    EXPECT_EQ(Popup().RowCount(), 0);
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpeedButtonGains")->isHidden());
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxGain")->Text(), "2");
    EXPECT_EQ(form->State.Gain, 2);
    EXPECT_EQ(form->State.FadingRate, 41);

    // A's gain 5 is not in B's list: channel 0 falls back to B's first gain.
    ChooseCommonGain(form.get(), "5");
    form->State.FadingRate = 17;
    const std::string fromA = Saved("a.cfg");
    EXPECT_EQ(Numbers(EntryValue(ReadTextFile(fromA), "Gains")).at(0), 5);

    // Loading on B brings back the gains button, and the 5 that B does not offer becomes 1.
    EXPECT_EQ(form->session().LoadCustomCfg(true, ForBoard(fromA, "A", "B").c_str()), 2);
    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpeedButtonGains")->isHidden());
    EXPECT_EQ(RowGains(), (std::vector<int>{1, 1}));
    EXPECT_EQ(Entries(form->State.ChannelGains), (std::vector<int>{1, 1}));
    EXPECT_EQ(form->State.FadingRate, 17);
}

}  // namespace
