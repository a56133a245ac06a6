// The acquisition tool bar of the started program after the changes a user makes: the typed
// rate and size boxes show the values in force, whole, and the tool bar keeps every group in
// sight at the window's default width.
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/ToolBarChoices.h"
#include "tests/ui/startup/StartedProgram.h"

#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class ToolBarValues : public StartedProgram {
protected:
    // Typed into the box, confirmed with Enter, as the box's group shows it after a double click.
    static void Type(TComboBox* box, const QString& text)
    {
        box->lineEdit()->setText(text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    static void ShowBoxes(TMainWindowForm& form)
    {
        QTest::mouseDClick(RateGroupBox(&form), Qt::LeftButton);
        QTest::mouseDClick(SizeGroupBox(&form), Qt::LeftButton);
        ASSERT_TRUE(ProcessEventsPostedSoFar());
        ASSERT_TRUE(RateBox(&form)->isVisible());
        ASSERT_TRUE(SizeBox(&form)->isVisible());
    }

    // The caption's value: "Freq: 5 kHz" gives "5 kHz".
    static QString CaptionValue(const QGroupBox* group) { return group->title().section(": ", 1).trimmed(); }

    // The boxes show what the captions show, each text whole in its box.
    static void ExpectBoxesShowTheCaptions(TMainWindowForm& form)
    {
        ASSERT_TRUE(ProcessEventsPostedSoFar());
        EXPECT_EQ(RateBox(&form)->Text().toStdString(), CaptionValue(RateGroupBox(&form)).toStdString());
        EXPECT_EQ(SizeBox(&form)->Text().toStdString(), CaptionValue(SizeGroupBox(&form)).toStdString());
        for (const TComboBox* box : {RateBox(&form), SizeBox(&form)}) {
            const QLineEdit* edit = box->lineEdit();
            // The line edit keeps two pixels beside its text on either side and one for the cursor.
            EXPECT_GE(edit->contentsRect().width() - 2 * 2 - 1, edit->fontMetrics().horizontalAdvance(edit->text()))
                << edit->text().toStdString();
        }
    }

    QString Status(const TMainWindowForm& form) const { return form.StatusBar1->PanelText(1); }
};

struct TypedCase {
    const char* name;
    const char* board;
    bool rate;           // typed into the rate box, else the size box
    const char* text;    // as typed
    const char* shown;   // what the box then shows
    const char* status;  // what status panel 1 then says; empty: it says nothing of the text
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypedIntoTheBox : public ToolBarValues, public testing::WithParamInterface<TypedCase> { };

TEST_P(TypedIntoTheBox, ShowsTheValueInForceAndSaysWhyItIsNotTheTypedOne)
{
    const TypedCase& c = GetParam();
    auto form = StartProgramOn(c.board);
    ASSERT_NE(form, nullptr);
    ShowBoxes(*form);
    Type(c.rate ? RateBox(form.get()) : SizeBox(form.get()), c.text);
    ExpectBoxesShowTheCaptions(*form);
    EXPECT_EQ((c.rate ? RateBox(form.get()) : SizeBox(form.get()))->Text().toStdString(), c.shown);
    if (*c.status)
        EXPECT_EQ(Status(*form).toStdString(), c.status);
    else
        EXPECT_FALSE(Status(*form).contains(c.text)) << Status(*form).toStdString();
}

const TypedCase kTypedCases[] = {
    {"NegativeRate", "SimBoardA", true, "-5", "5 kHz",
     "Sampling rate not changed: \"-5\" is no rate (for example 100k, 2.5 kHz)"},
    {"RateOfAWord", "SimBoardA", true, "fast", "5 kHz",
     "Sampling rate not changed: \"fast\" is no rate (for example 100k, 2.5 kHz)"},
    {"RateTheBoardTakes", "SimBoardD", true, "123456", "123.46 kHz", ""},
    {"RateAboveTheBoardsFastest", "SimBoardD", true, "1.5M", "500 kHz",
     "Sampling rate \"1.5M\" set by the board to 500 kHz"},
    {"SizeOfAWord", "SimBoardA", false, "abc", "1024",
     "Block size not changed: \"abc\" is no number of samples above 256"},
    {"SizeTheBoardRounds", "SimBoardD", false, "3000", "2992", "Block size \"3000\" set by the board to 2992"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TypedIntoTheBox, testing::ValuesIn(kTypedCases),
                         [](const testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

struct RateModeCase {
    const char* name;
    const char* extendedWord;  // the board's extended word, for the quadrupled position; empty: its own
    int beyondTheList;         // slider positions beyond the list's fastest rate
    int mode;                  // the rate mode that position gives
};

void PrintTo(const RateModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class RateTypedInAGroupedMode : public ToolBarValues, public testing::WithParamInterface<RateModeCase> { };

// A rate typed while the slider stood on a doubled or quadrupled position is the rate in force,
// not that rate times the channels grouped.
TEST_P(RateTypedInAGroupedMode, IsTheRateInForce)
{
    const RateModeCase& c = GetParam();
    registry.AddBoardSwitch("A", "\"Caps\"=dword:01a01800");
    if (*c.extendedWord)
        registry.AddBoardSwitch("A", std::string("\"ExtendedWord\"=dword:") + c.extendedWord);
    auto form = StartProgramOn("SimBoardA");
    ASSERT_NE(form, nullptr);
    Slide(RateSlider(form.get()), form->State.RateCount - 1 + c.beyondTheList);
    ASSERT_EQ(form->State.RateMode, c.mode);
    ShowBoxes(*form);
    Type(RateBox(form.get()), "100k");

    EXPECT_FLOAT_EQ(form->State.SamplingRate, 100000.0f);
    EXPECT_EQ(RateBox(form.get())->Text().toStdString(), "100 kHz");
    ExpectBoxesShowTheCaptions(*form);
    EXPECT_FALSE(Status(*form).contains("100k")) << Status(*form).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, RateTypedInAGroupedMode,
                         testing::Values(RateModeCase{"Doubled", "", 1, 2},
                                         RateModeCase{"Quadrupled", "19c18c78", 2, 4}),
                         [](const testing::TestParamInfo<RateModeCase>& info) { return std::string(info.param.name); });

// A plain board's rate box holds each channel's rate, whether its own clock or an external
// start paces it: the checks keep the rate in force until another is typed, and the caption,
// the box and the rate the block is taken at agree on it.
class RateBoxForTwoChannels : public ToolBarValues, public testing::WithParamInterface<bool> { };

TEST_P(RateBoxForTwoChannels, HoldsTheRateOfEachChannel)
{
    auto form = StartProgramOn("SimBoardD");
    ASSERT_NE(form, nullptr);
    ChooseChannels(form.get(), 0, 1);
    const std::string before = CaptionValue(RateGroupBox(form.get())).toStdString();
    if (GetParam())
        Control<TCheckBox>(form->Settings, "CBExtStart")->click();
    ASSERT_EQ(form->State.ExternalStart, GetParam());
    ShowBoxes(*form);
    Type(SizeBox(form.get()), "2048");
    Type(SizeBox(form.get()), "4096");
    EXPECT_EQ(CaptionValue(RateGroupBox(form.get())).toStdString(), before);

    Type(RateBox(form.get()), "100k");

    EXPECT_EQ(CaptionValue(RateGroupBox(form.get())).toStdString(), "100 kHz");
    ExpectBoxesShowTheCaptions(*form);
    EXPECT_EQ(form->State.RoundedRate, 100000);

    ClickTo(Control<TSpeedButton>(form.get(), "SpdBtnSingle"), true);
    form->session().ToggleRun();
    ProcessEventsUntil([&] { return form->State.Running == 0 && form->State.DataValid; });
    ASSERT_EQ(form->State.ChannelCount, 2);
    EXPECT_FLOAT_EQ(form->State.ActualRate, 2 * 100000.0f);
    EXPECT_EQ(CaptionValue(RateGroupBox(form.get())).toStdString(), "100 kHz");
}

INSTANTIATE_TEST_SUITE_P(Starts, RateBoxForTwoChannels, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "ExternalStart" : "OwnClock");
});

TEST_F(ToolBarValues, TheBoxesFollowABoardChangeAFileReadAndTheLanguage)
{
    auto form = StartProgramOn("SimBoardA");
    ASSERT_NE(form, nullptr);
    ShowBoxes(*form);
    Type(RateBox(form.get()), "fast");
    Type(SizeBox(form.get()), "abc");
    ChooseBoard(*form, "SimBoardD");
    ASSERT_EQ(form->State.DeviceReady, 1);
    ExpectBoxesShowTheCaptions(*form);

    Type(RateBox(form.get()), "100k");
    Type(SizeBox(form.get()), "3000");
    // Two channels at 5 kHz each, the description's rate being their total.
    ReadRawFile(*form, 8192, 2, 10000.0f);
    ASSERT_EQ(form->State.DeviceMode, 2);
    ExpectBoxesShowTheCaptions(*form);
    EXPECT_EQ(RateBox(form.get())->Text().toStdString(), "5 kHz");
    EXPECT_EQ(SizeBox(form.get())->Text().toStdString(), "4096");
    EXPECT_FALSE(RateBox(form.get())->isEnabled()) << "no board takes a typed rate";
    EXPECT_FALSE(SizeBox(form.get())->isEnabled());

    form->State.CyrillicCharset = 1;
    ClickTo(Control<TRadioButton>(form->Settings, "RadioRussian"), true);
    ExpectBoxesShowTheCaptions(*form);
    EXPECT_EQ(RateBox(form.get())->Text().toStdString(), "5 кГц");
}

// A file's data were not taken through any gain: neither the board's gain list nor its
// per-channel gains stay offered.
class GainsOnFileData : public ToolBarValues, public testing::WithParamInterface<const char*> { };

TEST_P(GainsOnFileData, OfferNoGainOfTheBoardBefore)
{
    auto form = StartProgramOn(GetParam());
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Control<TSpeedButton>(form.get(), "SpeedButtonGains")->isVisible(), Control<TComboBox>(form.get(), "ComboBoxGain")->isVisible());
    ReadRawFile(*form, 8192, 2, 10000.0f);
    ASSERT_EQ(form->State.DeviceMode, 2);

    EXPECT_FALSE(Control<TSpeedButton>(form.get(), "SpeedButtonGains")->isVisible());
    EXPECT_FALSE(Control<TComboBox>(form.get(), "ComboBoxGain")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Boards, GainsOnFileData, testing::Values("SimBoardA", "SimBoardB"));

// Every group of the acquisition tool bar in sight, none behind the overflow button.
void ExpectEveryGroupInSight(const TMainWindowForm& form)
{
    const auto* overflow = form.ToolBar1->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(overflow->isVisible());
    for (const QGroupBox* group :
         {SizeGroupBox(&form), RateGroupBox(&form), Control<TGroupBox>(&form, "GroupBoxCh"),
          Control<TGroupBox>(&form, "GroupBoxFFT"), Control<TGroupBox>(&form, "GroupBoxGain")}) {
        EXPECT_TRUE(group->isVisible()) << group->title().toStdString();
        EXPECT_LE(group->geometry().right(), form.ToolBar1->contentsRect().right()) << group->title().toStdString();
    }
}

struct SizeCaptionCase {
    const char* name;
    bool russian;
    int size;
    const char* caption;
};

class SizeCaption : public ToolBarValues, public testing::WithParamInterface<SizeCaptionCase> { };

// A raw file of 512 MiB in two channels gives a block of 134217728 samples: its caption, as the
// file reader and the parameter check write it, fits its group and leaves every group in sight.
TEST_P(SizeCaption, FitsItsGroupAndEveryGroupStaysInSight)
{
    auto form = StartProgramOn("SimBoardA");
    ASSERT_NE(form, nullptr);
    if (GetParam().russian)
        ClickTo(Control<TRadioButton>(form->Settings, "RadioRussian"), true);
    form->session().ShowBlockSizeAndRate(GetParam().size, form->State.HeaderRate);
    ASSERT_TRUE(ProcessEventsPostedSoFar()) << "the tool bar lays its groups out anew";
    EXPECT_EQ(SizeGroupBox(form.get())->title().toStdString(), GetParam().caption);
    ExpectEveryGroupInSight(*form);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeCaption,
    testing::Values(SizeCaptionCase{"LongestWholeNumber", false, 99999, "Size: 99999"},
                    SizeCaptionCase{"HalfAGibibyteFileOfTwoChannels", false, 134217728, "Size: 134.2 M"},
                    SizeCaptionCase{"LongestWholeNumberInRussian", true, 99999, "Размер:  99999"},
                    SizeCaptionCase{"HalfAGibibyteFileInRussian", true, 134217728, "Размер:  134.2 М"}),
    [](const testing::TestParamInfo<SizeCaptionCase>& info) { return std::string(info.param.name); });

struct GroupsCase {
    const char* board;      // the board before the file
    bool resizedOnTheFile;  // the window resized while the file's data are shown, else on the board
};

void PrintTo(const GroupsCase& c, std::ostream* out)
{
    *out << c.board << (c.resizedOnTheFile ? ", resized on the file" : ", resized on the board");
}

class ToolBarGroups : public ToolBarValues, public testing::WithParamInterface<GroupsCase> {
protected:
    // Wider by a little and back, as a user drags the window's edge.
    static void ResizeAndBack(TMainWindowForm& form)
    {
        const int width = form.width();
        form.resize(width + 40, form.height());
        ASSERT_TRUE(ProcessEventsPostedSoFar());
        form.resize(width, form.height());
        ASSERT_TRUE(ProcessEventsPostedSoFar());
    }
};

TEST_P(ToolBarGroups, StayInSightAtTheDefaultWidthAfterFileDataAndBoardA)
{
    const GroupsCase& c = GetParam();
    auto form = StartProgramOn(c.board);
    ASSERT_NE(form, nullptr);
    const int width = form->width();
    if (!c.resizedOnTheFile)
        ResizeAndBack(*form);
    ReadRawFile(*form, 8192, 1, 5000.0f);
    ASSERT_EQ(form->State.DeviceMode, 2);
    if (c.resizedOnTheFile)
        ResizeAndBack(*form);
    ChooseBoard(*form, "SimBoardA");
    ASSERT_EQ(form->State.DeviceReady, 1);
    ASSERT_TRUE(ProcessEventsPostedSoFar());

    EXPECT_EQ(form->width(), width);
    ExpectEveryGroupInSight(*form);
}

INSTANTIATE_TEST_SUITE_P(Orders, ToolBarGroups,
                         testing::Values(GroupsCase{"SimBoardB", false}, GroupsCase{"SimBoardD", true}));

}  // namespace
