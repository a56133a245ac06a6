// A file restored without one of its keys leaves that key's setting as it was: the window saves
// a configuration whose channels, view, gains, cursor, manual input, recent lists and packets
// differ from a first start's, the file without the key is restored through the file page's
// Restore button, and the window shows and saves what it had before.
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/configuration/ConfiguredWindow.h"

#include "ui/GainsWindow.h"

#include <map>
#include <sstream>
#include <string>

namespace {

struct MissingKeyCase {
    const char* name;    // the test's name
    const char* preset;  // the simulated board, whose configuration is kUnlikeAFirstStart's
    std::string key;     // the key the restored file lacks
};

void PrintTo(const MissingKeyCase& c, std::ostream* out)
{
    *out << c.key << " missing on board " << c.preset;
}

std::string Ones(int count)
{
    std::string ones;
    for (int i = 0; i < count; ++i)
        ones += i ? " 1" : "1";
    return ones;
}

// Settings unlike a first start's: board A has one gain for all channels, board B a gain for
// each channel and packets.
const std::map<std::string, std::string> kUnlikeAFirstStart = {
    {"A",
     BoardEntry("A") + Entry("FirstChannel", "2") + Entry("ChannelsNumber", "3") + Entry("Channel", "2 4 3")
         + Entry("Gain", "5") + Entry("Gains", "5 " + Ones(31)) + Entry("Cursor", "0") + Entry("ManualInput", "1")
         + Entry("BlockSizesList", "1024 2048 4096") + Entry("SamplingRatesList", "1000.000 2500.500")},
    {"B",
     BoardEntry("B") + Entry("Gains", "4 2 " + Ones(30)) + Entry("PacketSizeIndex", "2") + Entry("PacketNumber", "3")},
};

// The text without the key's line and its continuation lines.
std::string WithoutKey(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    std::string kept;
    bool dropping = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first == key)
            dropping = true;
        if (!dropping)
            kept += line + "\n";
        else if (line.substr(0, line.find(';')).find('\\') == std::string::npos)
            dropping = false;
    }
    return kept;
}

// What the window shows of the settings the cases' keys hold.
std::string ShownSettings(TMainWindowForm& f)
{
    TSettingsWindowForm& s = *f.Settings;
    std::ostringstream shown;
    shown << "channels " << Control<TComboBox>(&f, "ComboBoxCh")->ItemIndex() << "-" << Control<TComboBox>(&f, "ComboBoxCh1")->ItemIndex() << ", view "
          << Control<TComboBox>(&f, "ComboBoxView")->ItemIndex() << ", gain " << Control<TComboBox>(&f, "ComboBoxGain")->ItemIndex() << ", gains of each channel";
    for (int i = 0; f.GainsPopup && i < f.GainsPopup->RowCount(); ++i)
        shown << " " << f.GainsPopup->Row(i)->ComboBox1->ItemIndex();
    shown << ", cursor " << Control<QToolButton>(&f, "ToolButtonCursorOnOff")->isChecked() << ", manual input " << Control<TCheckBox>(&s, "CheckBox8")->Checked()
          << ", sizes";
    for (int i = 0; i < SizeBox(&f)->ItemCount(); ++i)
        shown << " " << SizeBox(&f)->Item(i).toStdString();
    shown << ", rates";
    for (int i = 0; i < RateBox(&f)->ItemCount(); ++i)
        shown << " " << RateBox(&f)->Item(i).toStdString();
    shown << ", packet size " << s.ComboBoxPacketSizeList->ItemIndex() << ", packets "
          << s.EditPacketNumber->Text().toStdString();
    return shown.str();
}

class RestoredWithoutAKey : public ConfiguredWindow, public testing::WithParamInterface<MissingKeyCase> { };

TEST_P(RestoredWithoutAKey, LeavesItsSettingAsItWas)
{
    const MissingKeyCase& c = GetParam();
    Start(c.preset, BoardEntry(c.preset));
    const std::string firstStart = SavedValue(Saved(), c.key);
    Start(c.preset, kUnlikeAFirstStart.at(c.preset));
    const std::string saved = Saved();
    ASSERT_NE(SavedValue(saved, c.key), firstStart) << "the case's value must differ from a first start's";
    const std::string shown = ShownSettings(*form);

    const std::string restored = WithoutKey(saved, c.key);
    ASSERT_EQ(SavedValue(restored, c.key), "<missing>");
    Restore(restored);
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_TRUE(dialogs.Last(QuestionKind::MessageBox).flags & MB_ICONINFORMATION) << "restored";

    EXPECT_EQ(ShownSettings(*form), shown);
    EXPECT_EQ(SavedValue(Saved(), c.key), SavedValue(saved, c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RestoredWithoutAKey,
    testing::Values(MissingKeyCase{"Channel", "A", "Channel"}, MissingKeyCase{"GainsOfAllChannels", "A", "Gains"},
                    MissingKeyCase{"GainsOfEachChannel", "B", "Gains"}, MissingKeyCase{"Cursor", "A", "Cursor"},
                    MissingKeyCase{"ManualInput", "A", "ManualInput"},
                    MissingKeyCase{"BlockSizesList", "A", "BlockSizesList"},
                    MissingKeyCase{"SamplingRatesList", "A", "SamplingRatesList"},
                    MissingKeyCase{"PacketSizeIndex", "B", "PacketSizeIndex"},
                    MissingKeyCase{"PacketNumber", "B", "PacketNumber"}),
    [](const testing::TestParamInfo<MissingKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
