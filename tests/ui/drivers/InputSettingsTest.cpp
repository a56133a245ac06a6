// The input page: the channel pair shown, coupling, offsets and impedance.
#include "tests/ui/drivers/DriverFixture.h"

#include "quorvi/AdcParamCodes.h"

namespace {

class InputSettingsTest : public DriverFixture { };

TEST_F(InputSettingsTest, PairThreeShowsChannelsSixAndSeven)
{
    UsePreset("A");
    form->State.InputCoupling[7] = 1;
    form->State.InputOffset[6] = -12;
    form->Settings->cbChannelPairSelect->SetItemIndex(3);
    form->ChannelPairChange();
    TSettingsWindowForm& s = *form->Settings;
    EXPECT_EQ(form->State.ChannelPair, 3);
    EXPECT_EQ(s.RGISCh0->title(), "Chn6");
    EXPECT_EQ(s.RGISCh1->title(), "Chn7");
    EXPECT_EQ(s.LabelOffset0->text(), "Offset6");
    EXPECT_EQ(s.LabelOffset1->text(), "Offset7");
    EXPECT_EQ(s.RGISCh1->ItemIndex(), 1);
    EXPECT_EQ(s.EditOfs0->Text(), "-12");

    form->State.Language = 1;
    form->ChannelPairChange();
    EXPECT_EQ(s.RGISCh0->title().toStdString(), "Канал6");
    EXPECT_EQ(s.LabelOffset1->text().toStdString(), "Смещ7");
}

TEST_F(InputSettingsTest, HandlersStoreIntoTheChannelsOfTheShownPair)
{
    UsePreset("A");
    form->Settings->cbChannelPairSelect->SetItemIndex(2);
    form->ChannelPairChange();
    TSettingsWindowForm& s = *form->Settings;
    s.RGISCh1->SetItemIndex(1);
    EXPECT_EQ(form->State.InputCoupling[5], 1);
    struct Typed {
        const char* text;
        int value;
    };
    for (const Typed& typed : {Typed{"12a", 12}, Typed{"", 0}, Typed{"  -7", -7}, Typed{"x5", 0}, Typed{"+3", 3}}) {
        s.EditOfs0->SetText(typed.text);
        EXPECT_EQ(form->State.InputOffset[4], typed.value) << typed.text;
    }
    // A pair outside 0..15 counts as pair 0.
    form->State.ChannelPair = 40;
    s.EditOfs1->SetText("9");
    EXPECT_EQ(form->State.InputOffset[1], 9);
}

TEST_F(InputSettingsTest, FiftyOhmResetsCouplingAndUsesItsOwnGainList)
{
    UsePreset("A");
    TSettingsWindowForm& s = *form->Settings;
    for (int& coupling : form->State.InputCoupling)
        coupling = 1;
    const std::size_t before = Journal("A").size();
    s.RadioGroupInResistance->SetItemIndex(1);
    EXPECT_EQ(form->State.DefaultImpedance, 1);
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        EXPECT_EQ(form->State.InputImpedance[c], 1);
        EXPECT_EQ(form->State.InputCoupling[c], 0);
    }
    EXPECT_FALSE(s.RGISCh0->isEnabled());
    EXPECT_EQ(form->ComboBoxGain->ItemCount(), 3);  // the 50 Ohm list of board A
    EXPECT_EQ(s.RadioGroupInResistance->toolTip(), "Low-impedance input, 50 Ohm");

    s.RadioGroupInResistance->SetItemIndex(0);
    EXPECT_TRUE(s.RGISCh0->isEnabled());
    EXPECT_EQ(form->State.InputCoupling[0], 0);
    EXPECT_EQ(form->ComboBoxGain->ItemCount(), 5);  // the 1 MOhm list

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
    form->ComboBoxGain->ClearItems();
    form->Settings->RadioGroupInResistance->SetItemIndex(0);
    form->ResistChange(nullptr);
    EXPECT_EQ(form->ComboBoxGain->ItemCount(), 0);
}

TEST_F(InputSettingsTest, ABoardWithoutListsPerImpedanceIsToldTheImpedance)
{
    UsePreset("B");
    const std::size_t before = Journal("B").size();
    form->Settings->RadioGroupInResistance->SetItemIndex(1);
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
