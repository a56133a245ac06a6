// Configurations loaded at start on board A run the display handlers: each key reaches its
// members and the painted plot, values outside a control's range are brought into it, and a
// configuration saved after setting things by hand brings back what was set.
#include "tests/support/controls.h"
#include "tests/ui/display_settings/DisplayOnBoard.h"

#include "engine/Processing.h"
#include "ui/settings/SchemeComboBox.h"
#include <QScrollBar>

#include <functional>

namespace {

struct LoadCase {
    // The configuration is appended to board A's lines. check runs once one block has been
    // acquired and painted.
    const char* name;
    const char* configuration;                   // besides board A's lines
    std::function<void(DisplayOnBoard&)> check;  // after a block has been painted
};

// This is the DisplayFlags value expected with pixel mode on, both when loaded here and after the
// hand-set round trip below.
constexpr int kPixelModeFlags = 0xA0;

std::vector<LoadCase> LoadCases()
{
    return {
        {"PixelMode", "PixelMode = 1 ;\r\n",
         [](DisplayOnBoard& t) {
             // The loaded PixelMode shows as the button held down on the main window.
             EXPECT_TRUE(Control<TSpeedButton>(&t.Form(), "SpeedButton1")->Down());
             EXPECT_EQ(t.Form().State.DisplayFlags, kPixelModeFlags);
             // Dots, not a line: clicking the button off draws the same trace with far more pixels.
             const int dots = DisplayOnBoard::CountInside(t.Picture(), t.Form().State.ChannelPalette[0]);
             // Clicking the button off and acquiring again repaints the same trace as a line. For
             // example, 50 dot pixels must become more than 100 line pixels.
             Control<TSpeedButton>(&t.Form(), "SpeedButton1")->click();
             t.AcquireBlock();
             const int line = DisplayOnBoard::CountInside(t.Picture(), t.Form().State.ChannelPalette[0]);
             EXPECT_GT(dots, 0);
             EXPECT_GT(line, 2 * dots);
         }},
        {"AnalysisMode", "AnalisysMode = 1 ;\r\n",
         [](DisplayOnBoard& t) {
             const TMainWindowForm& f = t.Form();
             EXPECT_EQ(f.State.SpectrumMode, 1);
             // In spectrum mode, dragging and the scroll bar are disabled. The check on
             // PointsDrawn expects every spectrum point to be drawn.
             EXPECT_FALSE(Control<TSpeedButton>(&f, "SpdBtnDrag")->isEnabled());
             EXPECT_FALSE(Control<QScrollBar>(&f, "ScrollBar2")->isEnabled());
             EXPECT_EQ(f.State.View.Mode, 1);
             EXPECT_EQ(f.State.View.PointsDrawn, f.State.View.Points);
             EXPECT_GT(DisplayOnBoard::CountInside(t.Picture(), t.Form().State.ChannelPalette[0]), 0);
         }},
        {"ColourScheme",
         "ColorSchemeNo = 3 ;\r\n"
         "ColorScheme3 = 0x00808080 0x00123456 0x00000000 0x00C0C0C0 0x00FFFFFF 0x00FF0000 0x000000FF 0x0000FFFF "
         "0x0000C0F0 ;\r\n",
         [](DisplayOnBoard& t) {
             // The test expects the second value of ColorScheme3 as the frame colour and the ninth
             // as channel 0's colour. The combo box follows the loaded scheme number.
             EXPECT_EQ(t.Form().State.ColorSchemeIndex, 3);
             EXPECT_EQ(Control<TComboBox>(&t.Settings(), "CBClrScheme")->ItemIndex(), 3);
             EXPECT_EQ(t.Form().State.ChannelPalette[0], 0x0000C0F0u);
             EXPECT_EQ(t.Form().State.DisplayStyle.FrameColour, 0x00123456u);
             const QImage picture = t.Picture();
             EXPECT_EQ(DisplayOnBoard::FramePixel(picture), DisplayOnBoard::Rgb(0x00123456));
             EXPECT_GT(DisplayOnBoard::CountInside(picture, 0x0000C0F0), 100);
         }},
        {"TypedRange", "Range = 2.5 ;\r\nManualInput = 1 ;\r\n",
         [](DisplayOnBoard& t) {
             const TMainWindowForm& f = t.Form();
             // ManualInput = 1 ticks CheckBox8 and enables the range box, and the range of 2.5
             // goes through the same gain rule as a typed range.
             EXPECT_TRUE(Control<TCheckBox>(&t.Settings(), "CheckBox8")->Checked());
             EXPECT_TRUE(Control<TComboBox>(&t.Settings(), "ComboBoxSencivity")->isEnabled());
             EXPECT_FLOAT_EQ(f.State.InputRange, 2.5f);
             const float units = f.State.AppliedGain != 0 && f.State.GainList ? 2.5f / f.State.AppliedGain : 2.5f;
             EXPECT_FLOAT_EQ(f.State.UnitsPerCode, units);
             EXPECT_FLOAT_EQ(f.State.View.Y1, units);
         }},
        {"FontSize", "FontSize = 9 ;\r\n",
         [](DisplayOnBoard& t) {
             EXPECT_EQ(Control<TUpDown>(&t.Settings(), "UpDownFont")->Position(), 9);
             EXPECT_EQ(Control<QLabel>(&t.Settings(), "LabelAxisFont")->text(), "9");
             EXPECT_EQ(t.Form().State.DisplayStyle.FontSize, 9);
         }},
        {"Averaging", "Averaging = 5 ;\r\n",
         [](DisplayOnBoard& t) {
             EXPECT_EQ(t.Form().State.Averaging, 5);
             EXPECT_EQ(Control<QLabel>(&t.Settings(), "LabelAV")->text(), "5");
         }},
        {"SpectrumFloor", "AnalisysMode = 1 ;\r\nFFTMin = -65 ;\r\n",
         [](DisplayOnBoard& t) {
             // A value inside the range is not always kept as is: FFTMin = -65 comes in as -60 on
             // the up-down, the label and View.Y0 alike.
             EXPECT_EQ(Control<TUpDown>(&t.Settings(), "UpDownDB")->Position(), -60);
             EXPECT_EQ(Control<QLabel>(&t.Settings(), "LabelDB")->text(), "-60db");
             EXPECT_EQ(t.Form().State.View.Y0, -60.0f);
         }},
        {"Calculate", "CalcParam = 1 ;\r\n",
         [](DisplayOnBoard& t) {
             EXPECT_EQ(t.Form().State.CalcParams, 1);
             // CalcParam = 1 means the block acquired in the TEST_P already has its statistics
             // calculated.
             EXPECT_GT(t.Form().State.Stats[0].Sample.Rms, 0.0f);
         }},
        // Values outside a control's range come in at its nearer end.
        {"AveragingAboveRange", "Averaging = 500 ;\r\n",
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.Averaging, 50); }},
        {"AveragingBelowRange", "Averaging = 0 ;\r\n",
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.Averaging, 1); }},
        {"FontAboveRange", "FontSize = 40 ;\r\n",
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.DisplayStyle.FontSize, 12); }},
        {"FontBelowRange", "FontSize = -3 ;\r\n",
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.DisplayStyle.FontSize, 6); }},
        {"FloorBelowRange", "AnalisysMode = 1 ;\r\nFFTMin = -1000 ;\r\n",
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.View.Y0, -400.0f); }},
        {"FloorAboveRange", "AnalisysMode = 1 ;\r\nFFTMin = 0 ;\r\n",
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.View.Y0, -40.0f); }},
        {"SchemeOutOfRange", "ColorSchemeNo = 12 ;\r\n",
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.ColorSchemeIndex, 9); }},
    };
}

// This fixture combines the board fixture with one LoadCase per instance.
class LoadedConfiguration : public DisplayOnBoard, public testing::WithParamInterface<LoadCase> { };

TEST_P(LoadedConfiguration, ReachesTheMembersAndThePaintedPlot)
{
    const LoadCase& c = GetParam();
    Start("A", std::string(kBoardA) + c.configuration);
    AcquireBlock();
    c.check(*this);
    // Bringing an out-of-range value into range must not show a message box.
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u) << MessageTexts();
}

// Each instance is named after its case, for example
// Keys/LoadedConfiguration.ReachesTheMembersAndThePaintedPlot/PixelMode.
INSTANTIATE_TEST_SUITE_P(Keys, LoadedConfiguration, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// ===== What a user set by hand comes back =====

TEST_F(DisplayOnBoard, ConfigurationBringsBackWhatWasSetByHand)
{
    Start("A", kBoardA);
    AcquireBlock();
    TSettingsWindowForm& s = *form->Settings;
    Type(Control<TUpDown>(&s, "UpDownFont"), 10);
    Type(Control<TUpDown>(&s, "UpDownAV"), 7);
    // -150 lies inside the floor's range of -400 to -40, so it must come back unchanged.
    Type(Control<TUpDown>(&s, "UpDownDB"), -150);
    Choose(Control<TComboBox>(&s, "ComboBoxWindow"), 0);
    ClickTo(Control<TCheckBox>(&s, "CheckBoxIVCalc"), true);
    // Only the frame element of scheme 5 is set, and directly in the settings State. It is then
    // chosen and applied like a user's scheme.
    s.State.ColorSchemes[5][CLR_FRAME] = 0x00654321;
    Choose(Control<TComboBox>(&s, "CBClrScheme"), 5);
    Control<TBitBtn>(&s, "BitBtnApplyClrs")->click();
    // The marker types are set directly, without a control, so only the saved configuration can
    // bring them back.
    s.State.MarkerTypes = {5, 2};
    Control<TSpeedButton>(form.get(), "SpeedButton1")->click();
    Control<TSpeedButton>(form.get(), "SpeedButtonFFT")->click();
    // A block is acquired after pixel mode and the spectrum are switched on, so the saved
    // configuration reflects the state in force.
    AcquireBlock();
    const std::string path = registry->Directory().File("by-hand.cfg");
    ASSERT_TRUE(form->session().SaveCustomCfg(path.c_str(), StartConfigArgument()));

    const std::string saved = ReadTextFile(path);
    form.reset();
    registry.reset();
    // The saved text alone is the start configuration, without kBoardA in front.
    Start("A", saved);
    AcquireBlock();
    const TMainWindowForm& f = *form;
    EXPECT_EQ(f.State.DisplayStyle.FontSize, 10);
    EXPECT_EQ(f.State.Averaging, 7);
    EXPECT_EQ(f.State.View.Y0, -150.0f);
    EXPECT_EQ(Control<TComboBox>(f.Settings, "ComboBoxWindow")->ItemIndex(), 0);
    EXPECT_EQ(f.State.CalcParams, 1);
    EXPECT_EQ(f.State.ColorSchemeIndex, 5);
    EXPECT_EQ(FramePixel(Picture()), Rgb(0x00654321));
    EXPECT_EQ(f.Settings->State.MarkerTypes, (std::array<std::uint8_t, 2>{5, 2}));
    EXPECT_EQ(f.State.DisplayFlags, kPixelModeFlags);
    EXPECT_EQ(f.State.SpectrumMode, 1);
    EXPECT_FALSE(Control<TSpeedButton>(&f, "SpdBtnDrag")->isEnabled());
}

}  // namespace
