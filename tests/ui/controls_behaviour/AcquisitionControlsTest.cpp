/*
 * Tests the main window's acquisition controls: the rate and size sliders, the rate and size
 * boxes, and the channel and view combos. Each test drives a control and then checks the window's
 * State and what the fixture's fake board, adc, recorded of its Init, Read and Param calls. Swap
 * switches a group box between its slider and its box, and a second Swap switches it back. Tests
 * that point State at local arrays or local devices reset those pointers before returning.
 */
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/controls_behaviour/ControlsFixture.h"
#include "ui/PopupSliders.h"
#include "ui/SizeRateControls.h"

#include "quorvi/AdcParamCodes.h"

#include <QTest>

#include <algorithm>

namespace {

class AcquisitionControls : public ControlsFixture {
protected:
    // A board with a list of four sizes, the slider at the first, and multi-record mode in use
    // with packets of 3 x 1000 samples, as the multi-record page's handlers would leave it.
    void UseMultiRecordOnASizeList()
    {
        // Static, because State keeps these pointers after the method returns.
        static int sizes[4] = {1024, 2048, 4096, 8192};
        static int packetSizes[] = {1000};
        form->State.SizeList = sizes;
        form->State.SizeCount = 4;
        form->State.SizeSliderMin = 0;
        form->State.SizeSliderMax = 3;
        form->State.SizeSliderPosition = 0;
        // Shows the position now, so the slider is at the first size before a test moves it.
        form->View().ShowSizeSliderPosition();
        form->State.PacketSizeList = packetSizes;
        form->State.PacketSizeCount = 1;
        form->State.PacketSizeIndex = 0;
        form->State.PacketNumber = 3;
        form->State.MultiRecord = 1;
        // Clears earlier dialogs, so a test counts only the message boxes its own slides raise.
        dialogs.ClearQuestions();
    }

    void TearDown() override
    {
        // State points at arrays this class owns, not the window's, so both pointers are cleared
        // before the base TearDown runs.
        form->State.SizeList = nullptr;
        form->State.PacketSizeList = nullptr;
        ControlsFixture::TearDown();
    }
};

// The test driver with a fastest rate of its own.
class RateMaxDevice : public FakeAdcDevice {
public:
    // Answers ADCP_RATE_MAX with its own fastest rate and passes every other code to
    // FakeAdcDevice, so the rest of the fake's behaviour and logging stays the same.
    explicit RateMaxDevice(float fastest) : fastest_(fastest) { }

    int Param(int code, void* value) override
    {
        if (code == ADCP_RATE_MAX) {
            *static_cast<float*>(value) = fastest_;
            return 1;
        }
        return FakeAdcDevice::Param(code, value);
    }

private:
    float fastest_;
};

// While stopped, slider position 7 means 7 kHz, so the board gets a checking Init (mode 0) at 7000
// Hz. PendingBlock takes the applied block size, 777, so the last block is processed again, and
// ParamsDirty is set.
TEST_F(AcquisitionControls, RateTrackBarWhileStoppedChecksAndReprocessesTheLastBlock)
{
    form->State.AppliedBlockSize = 777;
    form->State.PendingBlock = 0;
    Slide(RateSlider(form.get()), 7);
    ASSERT_FALSE(adc.inits.empty());
    EXPECT_EQ(adc.LastInit().mode, 0);
    EXPECT_FLOAT_EQ(LastRequestedRate(), 7000.0f);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 7000.0f);
    EXPECT_EQ(form->State.PendingBlock, 777);
    EXPECT_EQ(form->State.ParamsDirty, 1);
}

// FillChannelCombos fills the combos first, so index 3 exists. Choosing it sets ToChannel to 3,
// and the checking Init carries 4 channels. PendingBlock stays 0, so unlike a rate change nothing
// is reprocessed.
TEST_F(AcquisitionControls, ChannelComboWhileStoppedChecksWithoutReprocessing)
{
    int first;
    int count;
    form->session().FillChannelCombos(&first, &count);
    form->State.AppliedBlockSize = 777;
    form->State.PendingBlock = 0;
    Choose(Control<TComboBox>(form.get(), "ComboBoxCh1"), 3);
    EXPECT_EQ(form->State.ToChannel, 3);
    EXPECT_EQ(adc.LastInit().record.type1.channelCount, 4);
    EXPECT_EQ(form->State.PendingBlock, 0);
}

// While running, the new rate must arrive as an applying Init (mode 1) at 9000 Hz. At least two
// more reads must follow, which shows acquisition goes on after the change before the test stops
// it.
TEST_F(AcquisitionControls, RateTrackBarWhileRunningReachesTheBoardBeforeTheNextBlock)
{
    Slide(RateSlider(form.get()), 5);
    form->session().ToggleRun();
    ASSERT_TRUE(RunUntil([&] { return !adc.reads.empty(); }));
    Slide(RateSlider(form.get()), 9);
    const std::size_t readsAtChange = adc.reads.size();
    const auto applied = [&] {
        return std::any_of(adc.inits.begin(), adc.inits.end(), [](const FakeAdcDevice::InitCall& call) {
            return call.mode == 1 && call.record.type1.rate == 9000.0f;
        });
    };
    ASSERT_TRUE(RunUntil(applied));
    ASSERT_TRUE(RunUntil([&] { return adc.reads.size() > readsAtChange + 1; }));
    form->session().ToggleRun();
    EXPECT_EQ(form->State.Running, 0);
}

// While the controls are being rebuilt, a slider move reaches no Init and only marks the
// parameters dirty.
TEST_F(AcquisitionControls, RebuildingControlsOnlyMarksTheParametersDirty)
{
    form->State.RebuildingControls = 1;
    form->State.ParamsDirty = 0;
    Slide(RateSlider(form.get()), 3);
    EXPECT_TRUE(adc.inits.empty());
    EXPECT_EQ(form->State.ParamsDirty, 1);
}

// The size slider's position is the size itself. A new size also clears AverageStarted, so
// averaging starts over.
TEST_F(AcquisitionControls, SizeTrackBarSetsTheBlockSizeAndRestartsTheAverage)
{
    form->State.AverageStarted = 1;
    Slide(SizeSlider(form.get()), 4096);
    EXPECT_EQ(form->State.BlockSize, 4096);
    EXPECT_EQ(LastRequestedSamples(), 4096);
    EXPECT_EQ(form->State.AverageStarted, 0);
}

// PopupSliderWindows creates the popup windows. The prehistory popup's maximum tracks the size
// slider: one above its minimum gives 15, at its minimum gives 14. The popup is hidden between the
// two clicks so the second click opens it again.
TEST_F(AcquisitionControls, PrehistoryMaximumFollowsTheSizeTrackBarMinimum)
{
    PopupSliderWindows sliders;
    TBitBtn* prehistory = Control<TBitBtn>(form->Settings, "ButtonSetPrehist");
    Slide(SizeSlider(form.get()), SizeSlider(form.get())->Min() + 1);
    prehistory->click();
    EXPECT_EQ(HorSliderForm->TrackBar1->Max(), 15);
    HorSliderForm->hide();
    Slide(SizeSlider(form.get()), SizeSlider(form.get())->Min());
    prehistory->click();
    EXPECT_EQ(HorSliderForm->TrackBar1->Max(), 14);
}

TEST_F(AcquisitionControls, TheSlidersPositionsAndWhetherTheyAreShownAreTheRecords)
{
    Slide(RateSlider(form.get()), 7);
    EXPECT_EQ(form->State.RateSliderPosition, 7);
    Slide(SizeSlider(form.get()), 4096);
    EXPECT_EQ(form->State.SizeSliderPosition, 4096);

    // Moved quietly: to show a picked rate, and within new limits.
    form->State.UserRates.Add(12000.0f);
    form->SizeAndRate().Show();
    Swap(RateGroupBox(form.get()));
    Choose(RateBox(form.get()), 0);
    EXPECT_EQ(form->State.RateSliderPosition, 12);
    EXPECT_EQ(RateSlider(form.get())->Position(), 12);
    Swap(RateGroupBox(form.get()));
    // A board whose fastest rate is 9000 Hz pulls the recorded rate position down to 9. A maximum
    // size of 2048 likewise pulls the size position down to 2048.
    RateMaxDevice device(9000.0f);
    form->State.ADC = &device;
    form->session().UpdateFreqTrackBar(1);
    EXPECT_EQ(form->State.RateSliderPosition, 9);
    form->State.MaxBlockSize = 2048;
    form->session().UpdateSizeTrackBar(1);
    EXPECT_EQ(form->State.SizeSliderPosition, 2048);
    // The local device goes out of scope at the end of the test, so adc is put back.
    form->State.ADC = &adc;

    Swap(RateGroupBox(form.get()));
    EXPECT_EQ(form->State.RateSliderShown, 0);
    Swap(RateGroupBox(form.get()));
    EXPECT_EQ(form->State.RateSliderShown, 1);
    Swap(SizeGroupBox(form.get()));
    EXPECT_EQ(form->State.SizeSliderShown, 0);
    Swap(SizeGroupBox(form.get()));
    EXPECT_EQ(form->State.SizeSliderShown, 1);
}

TEST_F(AcquisitionControls, ModeChangeMovesSizeTrackBarOnlyWhereItCan)
{
    // Local array, cleared from State at the end of the test. The size is the listed size times
    // RateMode: position 1 under mode 4 gives 2048 * 4.
    int sizes[4] = {1024, 2048, 4096, 8192};
    form->State.SizeList = sizes;
    form->State.SizeCount = 4;
    form->State.SizeSliderMin = 0;
    form->State.SizeSliderMax = 3;
    form->State.SizeSliderPosition = 1;
    form->View().ShowSizeSliderPosition();
    form->State.RateMode = 4;
    int size = 0;
    int previous = 1;
    form->session().GetSizeSetting(&size, &previous);
    EXPECT_EQ(SizeSlider(form.get())->Position(), 1);
    EXPECT_EQ(size, 2048 * 4);

    // Under mode 2, position 3 moves to 2 and gives 4096 * 2; neither case sends anything to the
    // board.
    form->State.SizeSliderPosition = 3;
    form->View().ShowSizeSliderPosition();
    form->State.RateMode = 2;
    previous = 1;
    form->session().GetSizeSetting(&size, &previous);
    EXPECT_EQ(SizeSlider(form.get())->Position(), 2);
    EXPECT_EQ(size, 4096 * 2);
    EXPECT_TRUE(adc.inits.empty()) << "showing the slider asks the board for nothing";
    form->State.SizeList = nullptr;
}

TEST_F(AcquisitionControls, ChannelCombosListTheChannelsOfTheRateMode)
{
    const struct {
        int rateMode;
        int from;
        int to;
        int items;
        int first;
        int count;
    } cases[] = {{1, 2, 5, 8, 2, 4}, {2, 0, 7, 4, 0, 4}, {4, 1, 1, 2, 1, 1}, {1, 6, 3, 8, 3, 1}};
    for (const auto& c : cases) {
        form->State.RateMode = c.rateMode;
        form->State.FromChannel = c.from;
        form->State.ToChannel = c.to;
        int first = -1;
        int count = -1;
        form->session().FillChannelCombos(&first, &count);
        EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxCh")->ItemCount(), c.items) << c.rateMode;
        EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxView")->ItemCount(), c.items + 1);
        EXPECT_EQ(Control<TComboBox>(form.get(), "ComboBoxView")->Item(0), "all");
        EXPECT_EQ(first, c.first) << c.rateMode << " " << c.from;
        EXPECT_EQ(count, c.count) << c.rateMode << " " << c.from;
        EXPECT_EQ(form->State.FromChannel, c.first);
    }
}

// In device mode 1 the first channel is forced to 0, so ToChannel 5 gives 6 channels, and the
// first-channel combo is disabled.
TEST_F(AcquisitionControls, ExtendedBoardAlwaysStartsAtChannelZero)
{
    form->State.DeviceMode = 1;
    form->State.FromChannel = 3;
    form->State.ToChannel = 5;
    int first;
    int count;
    form->session().FillChannelCombos(&first, &count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 6);
    EXPECT_FALSE(Control<TComboBox>(form.get(), "ComboBoxCh")->isEnabled());
}

TEST_F(AcquisitionControls, ViewComboTellsTheDriverTheChannelsInUse)
{
    int first;
    int count;
    form->State.FromChannel = 1;
    form->State.ToChannel = 3;
    form->session().FillChannelCombos(&first, &count);
    Choose(Control<TComboBox>(form.get(), "ComboBoxView"), 2);
    EXPECT_EQ(form->State.ViewChannel, 2);
    // The fake logs each Param call as text. The view change must leave this exact entry in that
    // log.
    EXPECT_NE(std::find(adc.calls.begin(), adc.calls.end(), "Param2048=3"), adc.calls.end());
}

TEST_F(AcquisitionControls, TypedSizeAboveTheMinimumIsCheckedAndTheDriversSizeRemembered)
{
    Swap(SizeGroupBox(form.get()));
    ASSERT_FALSE(SizeSlider(form.get())->isVisibleTo(SizeGroupBox(form.get())));
    // 256 reaches no Init and is not remembered. 257 is sent as typed, but the recent list and the
    // box keep 512, the size the fake driver corrected it to.
    TypeAndEnter(SizeBox(form.get()), "256");
    EXPECT_TRUE(adc.inits.empty());
    EXPECT_EQ(form->State.UserBlockSizes.count, 0);

    adc.correct = [](AdcParamRecord& r) { r.type1.samples = 512; };
    TypeAndEnter(SizeBox(form.get()), "257");
    ASSERT_FALSE(adc.inits.empty());
    EXPECT_EQ(adc.inits.front().record.type1.samples, 257);
    ASSERT_EQ(form->State.UserBlockSizes.count, 1);
    EXPECT_EQ(form->State.UserBlockSizes[0], 512);
    EXPECT_EQ(SizeBox(form.get())->Item(0), "512");
}

// After eleven sizes, 1001..1011, ten are kept, newest first: [0] is 1011, [9] is 1002, and 1001
// is dropped. Typing 1005 again leaves it at index 6 rather than moving it to the front.
TEST_F(AcquisitionControls, RecentSizesKeepTenAndDoNotMoveARepeatedSize)
{
    Swap(SizeGroupBox(form.get()));
    for (int i = 1; i <= 11; ++i) {
        TypeAndEnter(SizeBox(form.get()), QString::number(1000 + i));
    }
    ASSERT_EQ(form->State.UserBlockSizes.count, 10);
    EXPECT_EQ(form->State.UserBlockSizes[0], 1011);
    EXPECT_EQ(form->State.UserBlockSizes[9], 1002);
    EXPECT_EQ(SizeBox(form.get())->ItemCount(), 10);

    TypeAndEnter(SizeBox(form.get()), "1005");
    EXPECT_EQ(form->State.UserBlockSizes[0], 1011);
    EXPECT_EQ(form->State.UserBlockSizes[6], 1005);
    EXPECT_EQ(SizeBox(form.get())->Text(), "1005");

    // Swapping back shows the slider again and hides the box.
    Swap(SizeGroupBox(form.get()));
    EXPECT_TRUE(SizeSlider(form.get())->isVisibleTo(SizeGroupBox(form.get())));
    EXPECT_FALSE(SizeBox(form.get())->isVisibleTo(SizeGroupBox(form.get())));
}

TEST_F(AcquisitionControls, TypedSizeWithEnterAndPickedSizeReachTheBoard)
{
    Swap(SizeGroupBox(form.get()));
    SizeBox(form.get())->lineEdit()->setText("3000");
    QTest::keyClick(SizeBox(form.get())->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(LastRequestedSamples(), 3000);
    SizeBox(form.get())->lineEdit()->setText("5000");
    QTest::keyClick(SizeBox(form.get())->lineEdit(), Qt::Key_Return);
    // The recent list is newest first, 5000 then 3000, so item 1 picks 3000, and 3000 becomes both
    // the typed size and the last one requested.
    Choose(SizeBox(form.get()), 1);
    EXPECT_EQ(form->State.TypedBlockSize, 3000);
    EXPECT_EQ(LastRequestedSamples(), 3000);
}

// With a rate list, the typed 10000 Hz is asked for as 9999.9, just below it. The list remembers
// 10000, the rate the fake driver returned. The list is local, so it is cleared from State at the
// end.
TEST_F(AcquisitionControls, TypedRateWithRateListAsksJustBelowAndRemembersTheDriversRate)
{
    float list[2] = {20000.0f, 10000.0f};
    form->State.RateList = list;
    form->State.RateCount = 2;
    adc.correct = [](AdcParamRecord& r) { r.type1.rate = 10000.0f; };
    Swap(RateGroupBox(form.get()));
    TypeAndEnter(RateBox(form.get()), "10 kHz");
    ASSERT_FALSE(adc.inits.empty());
    EXPECT_FLOAT_EQ(adc.inits.front().record.type1.rate, 9999.9f);
    ASSERT_EQ(form->State.UserRates.count, 1);
    EXPECT_EQ(form->State.UserRates[0], 10000.0f);
    EXPECT_EQ(RateBox(form.get())->Item(0), "10 kHz");
    form->State.RateList = nullptr;
}

TEST_F(AcquisitionControls, TypedRateThatIsNoRateIsIgnored)
{
    Swap(RateGroupBox(form.get()));
    // A word, zero and a value too large for a float all leave the board untouched and the recent
    // list empty.
    for (const char* text : {"fast", "0", "1e300"}) {
        TypeAndEnter(RateBox(form.get()), text);
    }
    EXPECT_TRUE(adc.inits.empty());
    EXPECT_EQ(form->State.UserRates.count, 0);
}

// A text typed into the rate or size box and confirmed with Enter.
struct TypedCase {
    const char* name;
    bool rate;  // the rate box, else the size box
    const char* text;
    double taken;  // the rate or size that reaches the board; 0: the text is refused
};

class TypedValue : public ControlsFixture, public testing::WithParamInterface<TypedCase> { };

TEST_P(TypedValue, IsTakenWhenItCanBeReadAndOtherwiseKeptAndNamed)
{
    const TypedCase& c = GetParam();
    // These known values show that a refused text leaves the rate and size unchanged. Status panel
    // 1 is cleared so only this entry's message is checked.
    form->State.SamplingRate = 12345.0f;
    form->State.BlockSize = 1500;
    TComboBox* box = c.rate ? RateBox(form.get()) : SizeBox(form.get());
    c.rate ? Swap(RateGroupBox(form.get())) : Swap(SizeGroupBox(form.get()));
    form->StatusBar1->SetPanelText(1, "");
    box->lineEdit()->setText(QString::fromUtf8(c.text));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    const QString status = form->StatusBar1->PanelText(1);
    if (c.taken > 0) {
        ASSERT_FALSE(adc.inits.empty());
        EXPECT_DOUBLE_EQ(c.rate ? form->State.SamplingRate : form->State.BlockSize, c.taken);
        EXPECT_DOUBLE_EQ(c.rate ? LastRequestedRate() : LastRequestedSamples(), c.taken);
        EXPECT_EQ(status, "");
        return;
    }
    EXPECT_TRUE(adc.inits.empty());
    EXPECT_EQ(form->State.SamplingRate, 12345.0f);
    EXPECT_EQ(form->State.BlockSize, 1500);
    EXPECT_TRUE(status.startsWith(c.rate ? "Sampling rate not changed: " : "Block size not changed: "))
        << status.toStdString();
    // The refusal message must quote the text exactly as typed.
    EXPECT_NE(status.indexOf(QString("\"%1\"").arg(QString::fromUtf8(c.text))), -1) << status.toStdString();
}

// Accepted forms include k/M prefixes with or without a blank or unit, a decimal comma, a Cyrillic
// unit and surrounding blanks. Trailing punctuation, unknown units, two points, empty text and a
// size of 100 are refused.
const TypedCase kTypedCases[] = {
    {"RateWithBarePrefix", true, "100k", 100000},
    {"RateWithBlankAndBarePrefix", true, "100 k", 100000},
    {"RateWithUnit", true, "100kHz", 100000},
    {"RateInMegahertz", true, "1.5M", 1500000},
    {"RateWithDecimalComma", true, "2,5 k", 2500},
    {"RateWithBlankAndUnit", true, "250 kHz", 250000},
    {"RateInRussian", true, "44,1 кГц", 44100},
    {"RateWithBlanksAround", true, "  7000  ", 7000},
    {"RateOfAWord", true, "fast", 0},
    {"RateOfLetters", true, "abc", 0},
    {"NegativeRate", true, "-5", 0},
    {"RateFollowedByAFullStop", true, "10 kHz.", 0},
    {"RateWithAnUnknownUnit", true, "10 furlongs", 0},
    {"RateOfTwoPoints", true, "1.2.3", 0},
    {"EmptyRate", true, "", 0},
    {"Size", false, "4096", 4096},
    {"SizeOfAWord", false, "abc", 0},
    {"SizeTooSmall", false, "100", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, TypedValue, testing::ValuesIn(kTypedCases),
                         [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(AcquisitionControls, ATypedRateStaysWhenTheSliderComesBackAndTheSizeChanges)
{
    // The slider is moved first so the typed 100.5 kHz replaces a slider rate.
    Slide(RateSlider(form.get()), 7);
    Swap(RateGroupBox(form.get()));
    RateBox(form.get())->lineEdit()->setText("100.5k");
    QTest::keyClick(RateBox(form.get())->lineEdit(), Qt::Key_Return);
    ASSERT_FLOAT_EQ(form->State.SamplingRate, 100500.0f);

    Swap(RateGroupBox(form.get()));
    ASSERT_TRUE(RateSlider(form.get())->isVisibleTo(RateGroupBox(form.get())));
    // 100.5 kHz shows as position 101. A size change then still sends 100500, not the 101000 that
    // position stands for.
    EXPECT_EQ(RateSlider(form.get())->Position(), 101) << "the slider shows the typed rate, in kHz";
    Slide(SizeSlider(form.get()), SizeSlider(form.get())->Position() + SizeSlider(form.get())->pageStep());
    EXPECT_FLOAT_EQ(LastRequestedRate(), 100500.0f);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 100500.0f);

    Slide(RateSlider(form.get()), 20);
    EXPECT_FLOAT_EQ(form->State.SamplingRate, 20000.0f) << "moving the slider ends the typed rate";
}

// With multi-record on, the slide is refused with a message and the settings open on the
// multi-record page. The slider snaps to position 2, and the box and caption show 3000, which is 3
// packets of 1000. No Init is sent until multi-record is turned off.
TEST_F(AcquisitionControls, SizeTrackBarInMultiRecordModeWarnsAndSnapsToThePacketSize)
{
    UseMultiRecordOnASizeList();
    TSettingsWindowForm& s = *form->Settings;
    Slide(SizeSlider(form.get()), 1);
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text,
              "Multi-record mode is in use.\nThe size cannot be set here.");
    EXPECT_EQ(s.PageControl1->currentWidget(), s.TabSheetMultiRecord);
    EXPECT_EQ(SizeSlider(form.get())->Position(), 2);
    EXPECT_EQ(SizeBox(form.get())->Text(), "3000");
    EXPECT_EQ(SizeGroupBox(form.get())->title(), "Size: 3000");
    EXPECT_TRUE(adc.inits.empty());

    form->State.MultiRecord = 0;
    Slide(SizeSlider(form.get()), 3);
    EXPECT_FALSE(adc.inits.empty());
}

// With Language 1 the refused size snaps the same way: position 2, and 3000 in the box.
TEST_F(AcquisitionControls, TheRefusedSizeShowsThePacketsSizeInRussianToo)
{
    form->State.Language = 1;
    UseMultiRecordOnASizeList();
    Slide(SizeSlider(form.get()), 1);
    EXPECT_EQ(SizeSlider(form.get())->Position(), 2);
    EXPECT_EQ(SizeBox(form.get())->Text(), "3000");
}

// Text that is no size puts the size in force back into the box, even in multi-record mode.
TEST_F(AcquisitionControls, TextThatIsNoSizeLeavesTheSizeInForceInTheBoxInMultiRecordToo)
{
    UseMultiRecordOnASizeList();
    Swap(SizeGroupBox(form.get()));
    const QString inForce = QString::number(form->State.BlockSize);
    TypeAndEnter(SizeBox(form.get()), "abc");
    EXPECT_EQ(SizeBox(form.get())->Text(), inForce);
    EXPECT_EQ(form->State.BlockSize, inForce.toInt());
}

// A fastest rate of 400000 Hz across 4 gives a slider maximum of 100 (kHz) with a tick every 10. A
// maximum size of 64000 across 2 gives 32000 with a tick every 1000.
TEST_F(AcquisitionControls, RateTrackBarLimitsFollowTheBoardsMaximum)
{
    adc.onInit = nullptr;
    RateMaxDevice device(400000.0f);
    form->State.ADC = &device;
    form->State.DeviceCaps = 1;
    form->session().UpdateFreqTrackBar(4);
    EXPECT_EQ(RateSlider(form.get())->Max(), 100);
    EXPECT_EQ(RateSlider(form.get())->Frequency(), 10);
    form->State.MaxBlockSize = 64000;
    form->session().UpdateSizeTrackBar(2);
    EXPECT_EQ(SizeSlider(form.get())->Max(), 32000);
    EXPECT_EQ(SizeSlider(form.get())->Frequency(), 1000);
    form->State.ADC = &adc;
}

TEST_F(AcquisitionControls, CaptionsShowSizeAndRateInTheLanguage)
{
    // English captions are "Size: N" and "Freq: R kHz".
    form->session().ShowBlockSizeAndRate(2048, 25000.0f);
    EXPECT_EQ(SizeGroupBox(form.get())->title(), "Size: 2048");
    EXPECT_EQ(RateGroupBox(form.get())->title(), "Freq: 25 kHz");
    // The Russian size caption has two blanks. A rate of 0 leaves the rate caption and HeaderRate
    // at the last rate shown, 25000.
    form->State.Language = 1;
    form->session().ShowBlockSizeAndRate(4096, 0.0f);
    EXPECT_EQ(SizeGroupBox(form.get())->title(), QString::fromUtf8("Размер:  4096"));
    EXPECT_EQ(RateGroupBox(form.get())->title(), "Freq: 25 kHz");
    EXPECT_EQ(form->State.HeaderRate, 25000.0f);
}

}  // namespace
