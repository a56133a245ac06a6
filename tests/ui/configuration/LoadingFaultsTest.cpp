// What a loaded configuration restores takes effect as a whole: the controls show what the
// records hold, the board gets it, and saving writes it back; at start and on Restore alike.
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/configuration/ConfiguredWindow.h"

#include "tests/components/boards/board_harness.h"

#include "quorvi/AdcParamRecord.h"
#include "tests/support/controls.h"
#include "ui/controls/Shape.h"

#include <cstddef>
#include <sstream>
#include <string>

namespace {

class LoadedSettings : public ConfiguredWindow { };

TEST_F(LoadedSettings, SnapToTheMinimumShowsItsButtonDown)
{
    Start("A", BoardEntry("A") + Entry("SnapMarker1ToMax", "0"));
    EXPECT_TRUE(Control<TSpeedButton>(form->Settings, "SpdBtnM1Snap2Min")->Down());
    EXPECT_FALSE(Control<TSpeedButton>(form->Settings, "SpdBtnM1Snap2Max")->Down());
    EXPECT_TRUE(Control<TSpeedButton>(form->Settings, "SpdBtnM2Snap2Max")->Down());
}

TEST_F(LoadedSettings, FiftyOhmInputsAreShownUsedAndLeftByAClick)
{
    Start("A", BoardEntry("A") + Entry("ActiveChannel", "1"));
    EXPECT_EQ(Control<TRadioGroup>(form->Settings, "RadioGroupInResistance")->ItemIndex(), 1);
    EXPECT_EQ(form->State.InputImpedance[0], 1) << "the board's record takes every channel at 50 Ohm";
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupInResistance"), 0);
    EXPECT_EQ(SavedValue(Saved(), "ActiveChannel"), "0");
}

TEST_F(LoadedSettings, TheTriggerChannelIsShownAppliedAndSaved)
{
    Start("D", BoardEntry("D") + Entry("Synchronization", "1") + Entry("SyncSource", "1") + Entry("SyncLevel", "10"));
    EXPECT_EQ(Control<TRadioGroup>(form->Settings, "RadioGroupSyncSrc")->ItemIndex(), 1);
    EXPECT_EQ(form->State.SyncChannel, 1);
    EXPECT_EQ(SavedValue(Saved(), "SyncSource"), "1");
}

TEST_F(LoadedSettings, AnExternalStartShowsTheLoadedRateInTheTypedRateBox)
{
    Start("B", BoardEntry("B") + Entry("ExternalStart", "1") + Entry("SamplingRate", "50000"));
    ASSERT_TRUE(RateBox(form.get())->isVisibleTo(form.get()));
    EXPECT_EQ(RateBox(form.get())->Text().toStdString(), "50 kHz");
}

TEST_F(LoadedSettings, RestoreTakesThePacketSettings)
{
    Start("B", BoardEntry("B"));
    Restore(BoardEntry("B") + Entry("PacketSizeIndex", "2") + Entry("PacketNumber", "3"));
    EXPECT_EQ(form->Settings->ComboBoxPacketSizeList->ItemIndex(), 2);
    EXPECT_EQ(form->Settings->EditPacketNumber->Text().toStdString(), "3");
}

TEST_F(LoadedSettings, RestoreShowsTheReadyLampAndItsTimeInForce)
{
    Start("A", BoardEntry("A") + Entry("ShowReady", "1") + Entry("ShowTime", "500"));
    ASSERT_TRUE(Control<TCheckBox>(form->Settings, "ShowLampCheck")->Checked());
    Restore(BoardEntry("A") + Entry("ShowReady", "0") + Entry("ShowTime", "0"));
    EXPECT_FALSE(Control<TCheckBox>(form->Settings, "ShowLampCheck")->Checked());
    EXPECT_FALSE(Control<TShape>(form.get(), "LampReady")->isVisibleTo(form.get()));
    EXPECT_EQ(form->State.ReadyLampTime, 200) << "0 ms is no time the lamp can show";
    EXPECT_EQ(Control<TEdit>(form->Settings, "LampTimeEdit")->Text().toStdString(), "200");
}

TEST_F(LoadedSettings, TheSoftwareTriggersLevelKeepsItsWholeRange)
{
    Start("E", BoardEntry("E") + Entry("Synchronization", "1") + Entry("SyncLevel", "1000"));
    EXPECT_EQ(form->State.SyncLevel, 1000);
    EXPECT_EQ(SavedValue(Saved(), "SyncLevel"), "1000");
    Start("A", BoardEntry("A") + Entry("Synchronization", "1") + Entry("SyncLevel", "1000"));
    EXPECT_EQ(SavedValue(Saved(), "SyncLevel"), "127") << "a board's level is a signed byte";
}

// Places whose coordinates and sizes lie beyond any screen are not used: the windows keep
// their own, and saving writes those.
TEST_F(LoadedSettings, WindowPlacesAtTheIntegersExtremesAreNotUsed)
{
    const std::string extreme = "2147483647 2147483647 2147483647 2147483647";
    Start("A", BoardEntry("A"));
    const std::string own = Saved();
    Start("A",
          BoardEntry("A") + Entry("MainWindowRect", extreme) + Entry("ParamWindowRect", extreme)
              + Entry("MarkerWindowRect", "-2147483648 -2147483648 2147483647 2147483647")
              + Entry("SetupWindowPos", "2147483647 2147483647"));
    const std::string saved = Saved();
    for (const char* key : {"MainWindowRect", "ParamWindowRect", "MarkerWindowRect", "SetupWindowPos"})
        EXPECT_EQ(SavedValue(saved, key), SavedValue(own, key)) << key;
}

// Board C counts its block over all channels: the 2048 samples asked of channels 1-2 are 1024 of
// each channel's, which saving writes back as the 2048 asked, however the load's checks went.
TEST_F(LoadedSettings, ABlockCountedOverAllChannelsIsSavedAsItIsAskedFor)
{
    const std::string board = BoardEntry("C") + Entry("SamplingRate", "100000") + Entry("FirstChannel", "1")
        + Entry("ChannelsNumber", "2") + Entry("Channel", "1 2 -1");
    Start("C", board + Entry("BlockSize", "2048"));
    EXPECT_EQ(form->State.BlockSize, 1024) << "one channel's part";
    EXPECT_EQ(SavedValue(Saved(), "BlockSize"), "2048");
}

// A run divides the block board C counts over all channels by the channels it asked for, not by
// those of the load's check before it: the whole block is read, with no samples the board never
// wrote at its end, and the size the user set is saved back.
TEST_F(LoadedSettings, ABlockCountedOverAllChannelsIsReadWhole)
{
    TempDir dir;
    const std::string journal = dir.File("journal.txt");
    Start("C",
          BoardEntry("C") + Entry("SamplingRate", "100000") + Entry("FirstChannel", "1") + Entry("ChannelsNumber", "2")
              + Entry("Channel", "1 2 -1") + Entry("BlockSize", "2048") + Entry("Autorun", "1"),
          journal);
    ProcessEventsUntil([&] { return form->State.DataValid != 0; });
    EXPECT_EQ(form->State.BlockSize, 1024);
    std::string lastRead;
    std::istringstream lines(ReadTextFile(journal));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("GetData ", 0) == 0)
            lastRead = line;
    EXPECT_EQ(lastRead, "GetData flags=0x2 count=2048 -> 2048");
    EXPECT_EQ(SavedValue(Saved(), "BlockSize"), "2048");
}

// The check that a load ends with asks the board for the loaded packets.
TEST_F(LoadedSettings, TheLoadedPacketsAreCheckedWithTheBoard)
{
    TempDir dir;
    const std::string journal = dir.File("journal.txt");
    Start("B",
          BoardEntry("B") + Entry("Synchronization", "1") + Entry("UseMultiRecord", "1") + Entry("PacketSizeIndex", "2")
              + Entry("PacketNumber", "2"),
          journal);
    std::string last;
    std::istringstream lines(ReadTextFile(journal));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Init mode=0 ", 0) == 0)
            last = line;
    EXPECT_EQ(JournalRecordWord(last, offsetof(AdcParamRecord21, packetSize)), 1024);
    EXPECT_EQ(JournalRecordWord(last, offsetof(AdcParamRecord21, packetCount)), 2);
}

}  // namespace
