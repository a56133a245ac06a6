// The input page: the channel pair shown, coupling, offsets and impedance.
#include "tests/support/controls.h"
#include "tests/ui/drivers/DriverFixture.h"

#include "tests/support/controls.h"
#include "tests/support/temp_dir.h"

#include "quorvi/AdcParamCodes.h"
#include "tests/support/controls.h"

#include <QTest>

#include <functional>
#include <string>

namespace {

// The language chosen, as the interface page's button reports it, and switched to.
void SwitchToRussian(TMainWindowForm& f)
{
    f.State.ChosenLanguage = 1;
    f.RadioLanguage();
}

class InputSettingsTest : public DriverFixture {
protected:
    // The pair chosen in the list as a person chooses it.
    void ChoosePair(int pair)
    {
        Choose(Control<TComboBox>(form->Settings, "cbChannelPairSelect"), pair);
    }
};

TEST_F(InputSettingsTest, PairThreeShowsChannelsSixAndSeven)
{
    UsePreset("A");
    form->State.InputCoupling[7] = 1;
    form->State.InputOffset[6] = -12;
    ChoosePair(3);
    TSettingsWindowForm& s = *form->Settings;
    EXPECT_EQ(form->State.ChannelPair, 3);
    EXPECT_EQ(Control<TRadioGroup>(&s, "RGISCh0")->title(), "Chn6");
    EXPECT_EQ(Control<TRadioGroup>(&s, "RGISCh1")->title(), "Chn7");
    EXPECT_EQ(Control<QLabel>(&s, "LabelOffset0")->text(), "Offset6");
    EXPECT_EQ(Control<QLabel>(&s, "LabelOffset1")->text(), "Offset7");
    EXPECT_EQ(Control<TRadioGroup>(&s, "RGISCh1")->ItemIndex(), 1);
    EXPECT_EQ(Control<TEdit>(&s, "EditOfs0")->Text(), "-12");

    SwitchToRussian(*form);
    EXPECT_EQ(Control<TRadioGroup>(&s, "RGISCh0")->title().toStdString(), "Канал6");
    EXPECT_EQ(Control<QLabel>(&s, "LabelOffset1")->text().toStdString(), "Смещ7");
}

TEST_F(InputSettingsTest, HandlersStoreIntoTheChannelsOfTheShownPair)
{
    UsePreset("A");
    ChoosePair(2);
    TSettingsWindowForm& s = *form->Settings;
    Choose(Control<TRadioGroup>(&s, "RGISCh1"), 1);
    EXPECT_EQ(form->State.InputCoupling[5], 1);
    struct Typed {
        const char* text;
        int value;
    };
    for (const Typed& typed : {Typed{"12a", 12}, Typed{"", 0}, Typed{"  -7", -7}, Typed{"x5", 0}, Typed{"+3", 3}}) {
        Type(Control<TEdit>(&s, "EditOfs0"), typed.text);
        EXPECT_EQ(form->State.InputOffset[4], typed.value) << typed.text;
    }
    // A pair outside 0..15 counts as pair 0.
    form->State.ChannelPair = 40;
    Type(Control<TEdit>(&s, "EditOfs1"), "9");
    EXPECT_EQ(form->State.InputOffset[1], 9);
}

// What changes the shown pair's record while the list shows another pair, and then a step that
// shows the pair again.
struct PairShownAgain {
    const char* name;
    std::function<void(TMainWindowForm&)> step;
};

class PairFollowsTheRecordTest : public InputSettingsTest, public testing::WithParamInterface<PairShownAgain> { };

TEST_P(PairFollowsTheRecordTest, TheRecordsPairStaysAndIsShown)
{
    UsePreset("A");
    form->State.InputOffset[4] = 21;
    form->State.ChannelPair = 2;  // the list still shows pair 0
    GetParam().step(*form);
    TSettingsWindowForm& s = *form->Settings;
    EXPECT_EQ(form->State.ChannelPair, 2);
    EXPECT_EQ(Control<TComboBox>(&s, "cbChannelPairSelect")->ItemIndex(), 2);
    EXPECT_TRUE(Control<QLabel>(&s, "LabelOffset0")->text().endsWith("4")) << Control<QLabel>(&s, "LabelOffset0")->text().toStdString();
    EXPECT_EQ(Control<TEdit>(&s, "EditOfs0")->Text(), "21");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PairFollowsTheRecordTest,
    testing::Values(PairShownAgain{"LanguageSwitch", SwitchToRussian},
                    PairShownAgain{"ParameterCheck", [](TMainWindowForm& f) { f.session().Check(false); }}),
    [](const testing::TestParamInfo<PairShownAgain>& info) { return std::string(info.param.name); });

// Showing a pair puts its impedance into the impedance group; that is no choice of an impedance
// for every channel.
TEST_F(InputSettingsTest, ShowingAPairChoosesNoImpedance)
{
    UsePreset("A");
    form->State.InputImpedance[4] = 1;
    form->State.InputCoupling[1] = 1;
    ChoosePair(2);
    EXPECT_EQ(Control<TRadioGroup>(form->Settings, "RadioGroupInResistance")->ItemIndex(), 1);
    EXPECT_EQ(form->State.DefaultImpedance, 0);
    EXPECT_EQ(form->State.InputImpedance[0], 0);
    EXPECT_EQ(form->State.InputCoupling[1], 1);
}

// Board A counts the prehistory in samples in its steps of 16: a typed 32 is its prehistory.
TEST_F(InputSettingsTest, APrehistoryTypedInTheBoardsUnitsIsKept)
{
    UsePreset("A");
    form->InstallAcquisitionSettingsHandlers();
    TEdit* prehistory = Control<TEdit>(form->Settings, "EditPrehist");
    prehistory->SetText("32");
    QTest::keyClick(prehistory, Qt::Key_Return);
    form->session().Check(false);
    EXPECT_EQ(form->State.Prehistory, 32);
    EXPECT_EQ(prehistory->Text(), "32");
}

TEST_F(InputSettingsTest, FiftyOhmResetsCouplingAndUsesItsOwnGainList)
{
    UsePreset("A");
    TSettingsWindowForm& s = *form->Settings;
    for (int& coupling : form->State.InputCoupling)
        coupling = 1;
    const std::size_t before = Journal("A").size();
    Choose(Control<TRadioGroup>(&s, "RadioGroupInResistance"), 1);
    EXPECT_EQ(form->State.DefaultImpedance, 1);
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        EXPECT_EQ(form->State.InputImpedance[c], 1);
        EXPECT_EQ(form->State.InputCoupling[c], 0);
    }
    EXPECT_FALSE(Control<TRadioGroup>(&s, "RGISCh0")->isEnabled());
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxGain")->ItemCount(), 3);  // the 50 Ohm list of board A
    EXPECT_EQ(Control<TRadioGroup>(&s, "RadioGroupInResistance")->toolTip(), "Low-impedance input, 50 Ohm");

    Choose(Control<TRadioGroup>(&s, "RadioGroupInResistance"), 0);
    EXPECT_TRUE(Control<TRadioGroup>(&s, "RGISCh0")->isEnabled());
    EXPECT_EQ(form->State.InputCoupling[0], 0);
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxGain")->ItemCount(), 5);  // the 1 MOhm list

    // A board with lists per impedance is never told the impedance by code.
    const std::vector<std::string> journal = Journal("A");
    for (std::size_t i = before; i < journal.size(); ++i) {
        for (const int code : {ADCP_INPUT_IMPEDANCE, ADCP_INPUT_IMPEDANCE2, ADCP_INPUT_IMPEDANCE3})
            EXPECT_EQ(journal[i].find("Param code=" + std::to_string(code) + " "), std::string::npos) << journal[i];
    }
}

TEST_F(InputSettingsTest, TheImpedanceInEffectChangesNothing)
{
    UsePreset("A");
    Control<TComboBox>(form.get(), "ComboBoxGain")->ClearItems();
    Choose(Control<TRadioGroup>(form->Settings, "RadioGroupInResistance"), 0);
    EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxGain")->ItemCount(), 0);
}

TEST_F(InputSettingsTest, ABoardWithoutListsPerImpedanceIsToldTheImpedance)
{
    UsePreset("B");
    const std::size_t before = Journal("B").size();
    // The board offers no choice of impedance: only a configuration asks for one.
    TempDir dir;
    const std::string path = dir.File("fifty-ohm.cfg");
    WriteTextFile(path, "ActiveChannel            1\r\n");
    ASSERT_EQ(form->session().LoadCustomCfg(false, path.c_str()), 1);
    std::vector<int> sent;
    const std::vector<std::string> journal = Journal("B");
    for (std::size_t i = before; i < journal.size(); ++i) {
        for (const int code : {ADCP_INPUT_IMPEDANCE, ADCP_INPUT_IMPEDANCE3, ADCP_INPUT_IMPEDANCE2}) {
            if (journal[i].rfind("Param code=" + std::to_string(code) + " in=1", 0) == 0)
                sent.push_back(code);
        }
    }
    EXPECT_EQ(sent, (std::vector<int>{ADCP_INPUT_IMPEDANCE, ADCP_INPUT_IMPEDANCE3, ADCP_INPUT_IMPEDANCE2}));
    // The general list, one gain per channel on this board.
    EXPECT_EQ(form->State.GainCount, 4);
    EXPECT_EQ(form->State.ChannelGains.count, 2);
}

}  // namespace
