// The display, spectrum, marker, colour and file controls used on the program started on
// board A: each control and value reaches its member and shows on the plot; a colour scheme
// applied while acquiring; autosave switched on from the File page.
#include "tests/support/controls.h"
#include "tests/ui/display_settings/DisplayOnBoard.h"

#include "engine/Processing.h"
#include "ui/MarkersWindow.h"
#include "ui/settings/SchemeComboBox.h"

#include <QLineEdit>

#include <functional>
#include <sys/stat.h>

namespace {

// kFrame and kChannel0 are the two colours FillScheme writes into a scheme. The tests then look
// for them in the painted picture: the frame pixel must equal kFrame, and more than 100 pixels
// must carry kChannel0. The save test also searches the written configuration for kFrame's hex
// spelling.
constexpr COLORREF kFrame = 0x00123456;
constexpr COLORREF kChannel0 = 0x0000C0F0;

void FillScheme(TSettingsWindowForm& s, int scheme)
{
    // Only the frame element and channel 0's element are set, and the rest of the scheme keeps
    // what it held. Nothing reaches the plot until the scheme is chosen in CBClrScheme and
    // BitBtnApplyClrs is clicked.
    s.State.ColorSchemes[scheme][CLR_FRAME] = kFrame;
    s.State.ColorSchemes[scheme][CLR_CHANNEL0] = kChannel0;
}

// ===== A table of controls: what each sets, and what the plot shows after it =====

struct ControlCase {
    // The name becomes the test's suffix through the INSTANTIATE lambda, so each name must be
    // unique and a valid identifier.
    const char* name;
    const char* configuration;  // besides board A's lines
    // change runs after the first block has been acquired and painted. check runs only after the
    // events that change posted have been processed.
    std::function<void(DisplayOnBoard&)> change;
    std::function<void(DisplayOnBoard&)> check;
};

// Every case starts from board A's configuration plus its own lines. Cases that need the spectrum
// view add "AnalisysMode = 1".
std::vector<ControlCase> ControlCases()
{
    return {
        {"FontSizeTwelve", "",
         [](DisplayOnBoard& t) {
             // The data area's left edge is taken from the block already painted by the TEST_P.
             // check compares against it after a repaint with the larger font.
             t.remembered = t.DataLeft(t.Picture());
             Type(Control<TUpDown>(&t.Settings(), "UpDownFont"), 12);
         },
         [](DisplayOnBoard& t) {
             EXPECT_EQ(t.Form().State.DisplayStyle.FontSize, 12);
             EXPECT_EQ(Control<QLabel>(&t.Settings(), "LabelAxisFont")->text(), "12");
             // A new block repaints the plot, so the layout is measured with the new font size.
             t.AcquireBlock();
             // The larger labels push the data area to the right.
             EXPECT_GT(t.DataLeft(t.Picture()), t.remembered + 5);
         }},
        {"AveragingFive", "", [](DisplayOnBoard& t) { Type(Control<TUpDown>(&t.Settings(), "UpDownAV"), 5); },
         [](DisplayOnBoard& t) {
             EXPECT_EQ(t.Form().State.Averaging, 5);
             EXPECT_EQ(Control<QLabel>(&t.Settings(), "LabelAV")->text(), "5");
         }},
        {"SpectrumFloor", "AnalisysMode = 1 ;\r\n",
         [](DisplayOnBoard& t) { Type(Control<TUpDown>(&t.Settings(), "UpDownDB"), -60); },
         [](DisplayOnBoard& t) {
             // The label appends "db" to the floor. View.Y0 only takes the floor once a spectrum
             // block is acquired, which is why the case loads AnalisysMode = 1.
             EXPECT_EQ(Control<QLabel>(&t.Settings(), "LabelDB")->text(), "-60db");
             t.AcquireBlock();
             EXPECT_EQ(t.Form().State.View.Y0, -60.0f);
         }},
        {"WindowFunction", "AnalisysMode = 1 ;\r\nWindowFunction = 2 ;\r\n",
         [](DisplayOnBoard& t) {
             // AverageStarted is set to 1 so that check can show that choosing a window resets it
             // to 0.
             t.Form().State.AverageStarted = 1;
             const std::vector<float> before = t.ShownSpectrum();
             Choose(Control<TComboBox>(&t.Settings(), "ComboBoxWindow"), 0);
             // The block on view is transformed again with the new window.
             EXPECT_NE(t.ShownSpectrum(), before);
             // A new window changes the values but not the number of spectrum points.
             EXPECT_EQ(t.ShownSpectrum().size(), before.size());
         },
         [](DisplayOnBoard& t) { EXPECT_EQ(t.Form().State.AverageStarted, 0); }},
        {"CalculateParameters", "",
         [](DisplayOnBoard& t) {
             // Channel 0's statistics are cleared first, so a positive Rms after the next block
             // proves the calculation ran on that block.
             t.Form().State.Stats[0] = {};
             ClickTo(Control<TCheckBox>(&t.Settings(), "CheckBoxIVCalc"), true);
         },
         [](DisplayOnBoard& t) {
             EXPECT_EQ(t.Form().State.CalcParams, 1);
             t.AcquireBlock();
             EXPECT_GT(t.Form().State.Stats[0].Sample.Rms, 0.0f);
         }},
        {"SpectrumInVolts", "AnalisysMode = 1 ;\r\n",
         [](DisplayOnBoard& t) { Choose(Control<TRadioGroup>(&t.Settings(), "RadioGroupFFTAmpMode"), 0); },
         [](DisplayOnBoard& t) {
             t.AcquireBlock();
             EXPECT_EQ(t.Form().State.View.Mode, 1);
             // With radio item 0 chosen in spectrum mode, the top of the view is expected to equal
             // UnitsPerCode.
             EXPECT_FLOAT_EQ(t.Form().State.View.Y1, t.Form().State.UnitsPerCode);
         }},
        {"HideMarkerOne", "",
         [](DisplayOnBoard& t) {
             // Marker 1 is placed at sample 300 and painted, so the X1 row holds a value. The
             // ASSERT ensures that "N/A" in check comes from the hide button and was not there
             // already.
             t.Form().State.Marker1Sample = 300;
             t.Form().OnPaint();
             ASSERT_NE(t.Form().State.MarkersInfoText[RowX1], "N/A");
             Control<TBitBtn>(&t.Settings(), "BitBtnM1Hide")->click();
         },
         [](DisplayOnBoard& t) {
             EXPECT_EQ(t.Form().State.Marker1Sample, -1);
             EXPECT_EQ(t.Form().State.MarkersInfoText[RowX1], "N/A");
         }},
        {"ApplyColourScheme", "",
         [](DisplayOnBoard& t) {
             FillScheme(t.Settings(), 2);
             // The order matters: the scheme is filled, then chosen, then applied. The apply
             // button uses the index chosen in CBClrScheme.
             Choose(Control<TComboBox>(&t.Settings(), "CBClrScheme"), 2);
             Control<TBitBtn>(&t.Settings(), "BitBtnApplyClrs")->click();
         },
         [](DisplayOnBoard& t) {
             EXPECT_EQ(t.Form().State.ColorSchemeIndex, 2);
             EXPECT_EQ(t.Form().State.ChannelPalette[0], kChannel0);
             const QImage picture = t.Picture();
             EXPECT_EQ(DisplayOnBoard::FramePixel(picture), DisplayOnBoard::Rgb(kFrame));
             // More than 100 pixels in channel 0's colour means the trace itself was drawn in the
             // new scheme, not a stray pixel.
             EXPECT_GT(DisplayOnBoard::CountInside(picture, kChannel0), 100);
         }},
        {"TypedRange", "",
         [](DisplayOnBoard& t) {
             // CheckBox8 lets the range be typed. selectAll makes the key clicks replace the box's
             // text instead of appending to it.
             Control<TCheckBox>(&t.Settings(), "CheckBox8")->SetChecked(true);
             QLineEdit* edit = Control<TComboBox>(&t.Settings(), "ComboBoxSencivity")->lineEdit();
             edit->selectAll();
             QTest::keyClicks(edit, "3.3");
             Control<TBitBtn>(&t.Settings(), "ButtonSetAxis")->click();
         },
         [](DisplayOnBoard& t) {
             const TMainWindowForm& f = t.Form();
             EXPECT_FLOAT_EQ(f.State.InputRange, 3.3f);
             // The expected units per code are the range divided by the applied gain when a gain
             // list exists and the gain is nonzero, and the range itself otherwise. For example,
             // gain 2 gives 1.65, and no gain list gives 3.3.
             const float units = f.State.AppliedGain != 0 && f.State.GainList ? 3.3f / f.State.AppliedGain : 3.3f;
             EXPECT_FLOAT_EQ(f.State.UnitsPerCode, units);
             t.AcquireBlock();
             EXPECT_FLOAT_EQ(f.State.View.Y1, units);
         }},
    };
}

// This fixture combines the board fixture with one ControlCase per instance.
class ControlOnBoard : public DisplayOnBoard, public testing::WithParamInterface<ControlCase> { };

TEST_P(ControlOnBoard, ReachesItsMemberAndThePlot)
{
    const ControlCase& c = GetParam();
    Start("A", std::string(kBoardA) + c.configuration);
    AcquireBlock();
    c.change(*this);
    // Handlers may post work. check must run only after that work, and the ASSERT stops the test
    // if the pending events could not be processed.
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    c.check(*this);
    // Any message box counts as a failure, and MessageTexts prints what was shown.
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u) << MessageTexts();
}

// Each instance is named after its case, for example
// Controls/ControlOnBoard.ReachesItsMemberAndThePlot/FontSizeTwelve.
INSTANTIATE_TEST_SUITE_P(Controls, ControlOnBoard, testing::ValuesIn(ControlCases()),
                         [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// ===== The typed range and the impedance =====

TEST_F(DisplayOnBoard, ImpedanceChangeTakesTheTypedRange)
{
    Start("A", kBoardA);
    TSettingsWindowForm& s = *form->Settings;
    Control<TCheckBox>(&s, "CheckBox8")->SetChecked(true);
    QLineEdit* edit = Control<TComboBox>(&s, "ComboBoxSencivity")->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "1.6");
    // Index -1 confirms that "1.6" is typed text, not a listed item. Any range of 1.6 after the
    // impedance change must therefore come from the typing.
    ASSERT_EQ(Control<TComboBox>(&s, "ComboBoxSencivity")->ItemIndex(), -1);
    const int impedance = form->State.DefaultImpedance;

    // 1 - impedance flips a 0 to 1 and a 1 to 0, so the impedance always changes.
    Choose(Control<TRadioGroup>(&s, "RadioGroupInResistance"), 1 - impedance);

    EXPECT_EQ(form->State.DefaultImpedance, 1 - impedance);
    EXPECT_FLOAT_EQ(form->State.InputRange, 1.6f);
    EXPECT_EQ(Control<TComboBox>(&s, "ComboBoxSencivity")->Text(), "1.6");
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u) << MessageTexts();
}

// ===== A colour scheme applied while acquiring =====

TEST_F(DisplayOnBoard, SchemeAppliedWhileAcquiringShowsAtTheNextPaintAndIsSaved)
{
    Start("A", kBoardA);
    form->session().ToggleRun();
    // Run is toggled on and two frames are awaited, so the scheme is applied while acquisition is
    // underway.
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->State.FrameCount >= 2; }));
    FillScheme(*form->Settings, 6);
    Choose(Control<TComboBox>(form->Settings, "CBClrScheme"), 6);
    Control<TBitBtn>(form->Settings, "BitBtnApplyClrs")->click();
    const int frames = form->State.FrameCount;
    // Two more frames after the click ensure that at least one paint happened with the new scheme
    // before the picture is taken. Run is toggled off only after the picture is taken.
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->State.FrameCount >= frames + 2; }));
    const QImage running = Picture();
    form->session().ToggleRun();
    EXPECT_EQ(FramePixel(running), Rgb(kFrame));
    EXPECT_GT(CountInside(running, kChannel0), 100);

    const std::string saved = registry->Directory().File("scheme.cfg");
    ASSERT_TRUE(form->session().SaveCustomCfg(saved.c_str(), StartConfigArgument()));
    const std::string text = ReadTextFile(saved);
    const std::size_t key = text.find("ColorSchemeNo =");
    ASSERT_NE(key, std::string::npos);
    // 15 is the length of "ColorSchemeNo =", so atoi starts right after the equals sign and skips
    // the blank.
    EXPECT_EQ(std::atoi(text.c_str() + key + 15), 6);
    EXPECT_NE(text.find("0x00123456"), std::string::npos);

    // The form and registry are dropped, so the next Start builds everything from the saved text
    // alone. That text replaces kBoardA rather than being appended to it.
    form.reset();
    registry.reset();
    Start("A", text);
    AcquireBlock();
    EXPECT_EQ(form->State.ColorSchemeIndex, 6);
    EXPECT_EQ(FramePixel(Picture()), Rgb(kFrame));
}

// ===== Autosave from the File page =====

TEST_F(DisplayOnBoard, AutosaveSwitchedOnFromTheFilePageWritesTheNextBlocks)
{
    Start("A", kBoardA);
    AcquireBlock();
    TSettingsWindowForm& s = *form->Settings;
    // The base name points into a "saved" subdirectory. Block numbers and extensions are appended
    // to it, giving names such as block0.dat.
    const std::string base = registry->Directory().File("saved/block");
    Control<TEdit>(&s, "Edit1")->SetText(QString::fromStdString(base));
    // CheckBox6 is enabled only once Edit1 holds a base name, as the Refresh test shows.
    ASSERT_TRUE(Control<TCheckBox>(&s, "CheckBox6")->isEnabled());
    Control<TCheckBox>(&s, "CheckBox6")->click();
    ASSERT_EQ(form->State.AutoSave, 1);

    AcquireBlock();
    AcquireBlock();
    // Switching off after two blocks means the third block must leave no file. That is why 2.dat
    // is expected to be missing.
    Control<TCheckBox>(&s, "CheckBox6")->click();
    EXPECT_EQ(form->State.AutoSave, 0);
    AcquireBlock();

    // The lambda returns -1 for a missing file, so "not written" and "empty" give different
    // results.
    const auto size = [](const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1LL;
    };
    // Two bytes per sample times block size times channels. For example, 1024 samples on 2
    // channels give 4096 bytes per .dat file.
    const long long blockBytes = 2LL * form->State.AppliedBlockSize * form->State.ChannelCount;
    EXPECT_EQ(size(base + "0.dat"), blockBytes);
    EXPECT_EQ(size(base + "1.dat"), blockBytes);
    EXPECT_GT(size(base + "0.txt"), 0);
    EXPECT_EQ(size(base + "2.dat"), -1);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u) << MessageTexts();
}

TEST_F(DisplayOnBoard, OneFileAutosaveHoldsEveryBlockInOrder)
{
    Start("A", kBoardA);
    TSettingsWindowForm& s = *form->Settings;
    const std::string base = registry->Directory().File("all");
    Control<TEdit>(&s, "Edit1")->SetText(QString::fromStdString(base));
    // CheckBox7 is ticked before autosave is switched on, so every block goes into the single file
    // base + ".dat".
    Control<TCheckBox>(&s, "CheckBox7")->click();
    Control<TCheckBox>(&s, "CheckBox6")->click();
    for (int block = 0; block < 3; ++block)
        AcquireBlock();
    Control<TCheckBox>(&s, "CheckBox6")->click();

    struct stat info;
    ASSERT_EQ(stat((base + ".dat").c_str(), &info), 0);
    // Three blocks appended one after another give three times one block's byte count.
    EXPECT_EQ(info.st_size, 3LL * 2 * form->State.AppliedBlockSize * form->State.ChannelCount);
    // A file handle of -1 after switching off shows the single file was closed.
    EXPECT_EQ(form->State.AutoSaveState.file, -1);
}

}  // namespace
