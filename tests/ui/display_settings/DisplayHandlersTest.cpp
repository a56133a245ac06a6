// The display, spectrum, marker, colour and file handlers on a main window of their own
// (no board): the typed input range, the marker kinds, the colour scheme on the plot's
// displays, the autosave switches and the status tips of the settings window.
#include "engine/Markers.h"
#include "engine/Processing.h"
#include "tests/support/controls.h"
#include "tests/support/recording_display.h"
#include "tests/ui/ControlItems.h"
#include "tests/ui/settings/SettingsFixture.h"
#include "ui/settings/SchemeComboBox.h"

#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// This fixture builds on SettingsFixture, which provides main, settings and dialogs. No board is
// started, so handlers run against a bare main window.
class DisplayHandlers : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        Control<TCheckBox>(settings, "CheckBox8")->SetChecked(true);  // the range can be typed
    }

    // The user types into the range box, as on the keyboard.
    void TypeRange(const QString& text)
    {
        // selectAll makes the new text replace the old. For empty text, Backspace deletes the
        // selection, because keyClicks with an empty string would leave the old text in place.
        QLineEdit* edit = Control<TComboBox>(settings, "ComboBoxSencivity")->lineEdit();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    std::vector<float> Ranges() const
    {
        // The list is copied from RangeList for RangeCount entries, so lists can be compared
        // before and after a change.
        return {main->State.RangeList, main->State.RangeList + main->State.RangeCount};
    }
};

// ===== The typed input range =====

TEST_F(DisplayHandlers, TypedRangeIsTakenListedAndChosen)
{
    // With Y scale 2, units per code are the range times 1000, so 0.125 gives 125. A new range is
    // appended at index 6 after the six listed ones. "2.5" is already at index 3 and is only
    // chosen. A comma is taken as the decimal point.
    const struct {
        const char* typed;
        int yScale;
        float range;
        float unitsPerCode;
        int index;
        const char* item;
    } cases[] = {
        {"3,3", 1, 3.3f, 3.3f, 6, "3.3"},
        {"0.125", 2, 0.125f, 125.0f, 6, "0.125"},
        {"1.2345", 1, 1.2345f, 1.2345f, 6, "1.2345"},  // in full, as it is in force
        {"2,5", 1, 2.5f, 2.5f, 3, "2.5"},  // listed already: only chosen
        {" +2.5 ", 1, 2.5f, 2.5f, 3, "2.5"},  // a sign and blanks as a person may type them
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh SetUp and ends with TearDown, so the list again holds its
        // six entries.
        SetUp();
        dialogs.ClearQuestions();
        Choose(Control<TRadioGroup>(settings, "RadioGroupYScale"), c.yScale);
        TypeRange(c.typed);
        // Before the click, the typed text is not yet a chosen item.
        EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->ItemIndex(), -1) << c.typed;

        Control<TBitBtn>(settings, "ButtonSetAxis")->click();

        EXPECT_FLOAT_EQ(main->State.InputRange, c.range) << c.typed;
        EXPECT_FLOAT_EQ(main->State.UnitsPerCode, c.unitsPerCode) << c.typed;
        EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->ItemIndex(), c.index) << c.typed;
        EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->Text(), c.item) << c.typed;
        // The range list and the combo box must hold the same number of entries.
        EXPECT_EQ(main->State.RangeCount, Control<TComboBox>(settings, "ComboBoxSencivity")->ItemCount()) << c.typed;
        EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u) << c.typed;
        TearDown();
    }
}

TEST_F(DisplayHandlers, EnterInTheRangeBoxTakesTheTypedRange)
{
    TypeRange("7.5");
    // Return in the box takes the range as the button does. The range is appended once and chosen
    // at index 6.
    QTest::keyClick(Control<TComboBox>(settings, "ComboBoxSencivity")->lineEdit(), Qt::Key_Return);

    EXPECT_FLOAT_EQ(main->State.InputRange, 7.5f);
    EXPECT_EQ(Items(Control<TComboBox>(settings, "ComboBoxSencivity")).count("7.5"), 1);
    EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->ItemIndex(), 6);
}

TEST_F(DisplayHandlers, ThirtyThirdRangeDropsTheSixthAndKeepsTheFirstFive)
{
    // The list starts with six ranges, so 11 through 36 volts are typed to fill it to 32.
    for (int volts = 11; main->State.RangeCount < 32; ++volts) {
        TypeRange(QString::number(volts));
        Control<TBitBtn>(settings, "ButtonSetAxis")->click();
    }
    const std::vector<float> full = Ranges();
    ASSERT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->ItemCount(), 32);

    // With the list full, 99 drops the sixth entry (index 5). The first five stay, the rest move
    // up, and 99 is appended at index 31, keeping 32 entries.
    TypeRange("99");
    Control<TBitBtn>(settings, "ButtonSetAxis")->click();

    std::vector<float> expected(full.begin(), full.begin() + 5);
    expected.insert(expected.end(), full.begin() + 6, full.end());
    expected.push_back(99.0f);
    EXPECT_EQ(Ranges(), expected);
    const QStringList items = Items(Control<TComboBox>(settings, "ComboBoxSencivity"));
    EXPECT_EQ(items.mid(0, 5), (QStringList{"1", "2", "2.048", "2.5", "5"}));
    EXPECT_EQ(items.size(), 32);
    EXPECT_EQ(items.last(), "99");
    EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->ItemIndex(), 31);
    EXPECT_FLOAT_EQ(main->State.InputRange, 99.0f);
}

TEST_F(DisplayHandlers, TextThatIsNoRangeChangesNothing)
{
    // Each text is rejected: letters, zero, a negative value, nothing, infinity, and a number
    // followed by a unit.
    for (const char* typed : {"abc", "0", "-2", "", "inf", "2.5V"}) {
        SetUp();
        dialogs.ClearQuestions();
        const float range = main->State.InputRange;
        const float units = main->State.UnitsPerCode;
        TypeRange(typed);

        Control<TBitBtn>(settings, "ButtonSetAxis")->click();
        // The Y scale and the impedance take a typed range too, but tell nothing.
        main->session().YScaleChosen(main->State.YScale);

        EXPECT_EQ(main->State.InputRange, range) << typed;
        EXPECT_EQ(main->State.UnitsPerCode, units) << typed;
        // The list keeps its six entries, since nothing was appended.
        EXPECT_EQ(main->State.RangeCount, 6) << typed;
        ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u) << typed;
        // The message quotes the typed text. For example, "abc" gives "'abc' is not a valid input
        // range in volts".
        EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text,
                  "'" + std::string(typed) + "' is not a valid input range in volts");
        TearDown();
    }
}

TEST_F(DisplayHandlers, YScaleWithoutAListedRangeTakesTheTypedOne)
{
    // "4" is not listed. Choosing Y scale 2 takes it as the range, giving 4 × 1000 = 4000 units
    // per code, and no message.
    TypeRange("4");
    Choose(Control<TRadioGroup>(settings, "RadioGroupYScale"), 2);

    EXPECT_FLOAT_EQ(main->State.InputRange, 4.0f);
    EXPECT_FLOAT_EQ(main->State.UnitsPerCode, 4000.0f);
    EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->Text(), "4");
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

// The range the scale takes is what the person typed: text written into the box from code
// (as a page shown again writes it) is no typing.
TEST_F(DisplayHandlers, YScaleTakesTheTypedRangeNotTextWrittenFromCode)
{
    TypeRange("4");
    // setText from code changes the box's text without counting as typing, so the scale still
    // takes the typed 4.
    Control<TComboBox>(settings, "ComboBoxSencivity")->lineEdit()->setText("7");
    Choose(Control<TRadioGroup>(settings, "RadioGroupYScale"), 2);

    EXPECT_FLOAT_EQ(main->State.InputRange, 4.0f);
    EXPECT_FLOAT_EQ(main->State.UnitsPerCode, 4000.0f);
    EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->Text(), "4");
}

// ===== Marker kinds =====

TEST_F(DisplayHandlers, MarkerTypesGiveTheKindsOfBothRecords)
{
    const struct {
        int type;
        std::int32_t first;
        std::int32_t second;
    } cases[] = {{0, 4, 7}, {1, 2, 2}, {2, 1, 1}, {3, 4, 4}, {4, 5, 5}, {5, 7, 7}, {6, 3, 3}, {7, 4, 7}, {255, 4, 7}};
    for (const auto& c : cases) {
        // The second type stays 3, and records 2 and 3 are expected with kind 4, which matches
        // type 3's row. Record 4 is expected with kind 0 in every case.
        settings->State.MarkerTypes = {static_cast<std::uint8_t>(c.type), 3};
        MarkerStyle list[5] = {};
        GetMarkerStyles(settings->State, list);
        EXPECT_EQ(list[0].Kind, c.first) << c.type;
        EXPECT_EQ(list[1].Kind, c.second) << c.type;
        EXPECT_EQ(list[2].Kind, 4) << c.type;
        EXPECT_EQ(list[3].Kind, 4) << c.type;
        EXPECT_EQ(list[4].Kind, 0) << c.type;
    }
}

// ===== The colour scheme on the plot =====

class ColourScheme : public DisplayHandlers {
protected:
    // Two recording displays stand in as the plain and antialiased displays, so the calls the
    // scheme makes on each can be inspected.
    void SetUp() override
    {
        DisplayHandlers::SetUp();
        main->State.Display = &plain;
        main->State.DisplayAA = &antialiased;
    }
    void TearDown() override
    {
        // The pointers are cleared before the base TearDown, so main keeps no pointer to the
        // displays that go away with the fixture.
        main->State.Display = nullptr;
        main->State.DisplayAA = nullptr;
        DisplayHandlers::TearDown();
    }

    // Scheme s: element k is 0x00s0kk, with bit 31 set as a configuration may carry it.
    void FillScheme(int scheme)
    {
        for (int k = 0; k < COLOR_ELEMENT_COUNT; ++k)
            settings->State.ColorSchemes[scheme][k] = 0x80000000u | (scheme << 12) | k;
    }
    static COLORREF Colour(int scheme, int element) { return static_cast<COLORREF>((scheme << 12) | element); }

    RecordingDisplay plain;
    RecordingDisplay antialiased;
};

TEST_F(ColourScheme, AppliedSchemeReachesStyleCursorMarkersAndChannels)
{
    FillScheme(4);
    Choose(Control<TComboBox>(settings, "CBClrScheme"), 4);
    // First channel 2 and three channels make board channels 2 to 4.
    main->State.AppliedFirstChannel = 2;
    main->State.ChannelCount = 3;
    main->State.ReverseChannels = 1;

    Control<TBitBtn>(settings, "BitBtnApplyClrs")->click();

    EXPECT_EQ(main->State.ColorSchemeIndex, 4);
    for (RecordingDisplay* display : {&plain, &antialiased}) {
        // Each display must receive exactly two calls: SetStyle first, then Param.
        ASSERT_EQ(display->Names(), (std::vector<std::string>{"SetStyle", "Param"}));
        const DisplayStyleRecord& style = display->calls[0].style;
        EXPECT_EQ(style.BackgroundColour, Colour(4, CLR_BACKGROUND));
        EXPECT_EQ(style.FrameColour, Colour(4, CLR_FRAME));
        EXPECT_EQ(style.TextColour, Colour(4, CLR_TEXT));
        EXPECT_EQ(style.GridColour, Colour(4, CLR_GRID));
        EXPECT_EQ(display->calls[1].code, DISP_SCHEME);
        EXPECT_EQ(display->calls[1].scheme.Kind, 3);
        EXPECT_EQ(display->calls[1].scheme.CursorColour, Colour(4, CLR_CURSOR));
    }
    // Markers 0 and 1 take the first marker colour, and markers 2 and 3 take the second.
    EXPECT_EQ(main->State.Markers[0].Colour, Colour(4, CLR_MARKER1));
    EXPECT_EQ(main->State.Markers[1].Colour, Colour(4, CLR_MARKER1));
    EXPECT_EQ(main->State.Markers[2].Colour, Colour(4, CLR_MARKER2));
    EXPECT_EQ(main->State.Markers[3].Colour, Colour(4, CLR_MARKER2));
    EXPECT_EQ(main->State.LevelCursors[0].Colour, Colour(4, CLR_SYNC_CURSOR));
    // All 32 palette entries follow the scheme, not only the channels in use.
    for (int channel = 0; channel < 32; ++channel)
        EXPECT_EQ(main->State.ChannelPalette[channel], Colour(4, CLR_CHANNEL0 + channel)) << channel;
    // Drawn in reverse: board channels 4, 3, 2.
    EXPECT_EQ(main->State.ChannelColors[0], Colour(4, CLR_CHANNEL0 + 4));
    EXPECT_EQ(main->State.ChannelColors[1], Colour(4, CLR_CHANNEL0 + 3));
    EXPECT_EQ(main->State.ChannelColors[2], Colour(4, CLR_CHANNEL0 + 2));
}

TEST_F(ColourScheme, OneChannelsSpectrumTakesThatChannelsColour)
{
    FillScheme(1);
    Choose(Control<TComboBox>(settings, "CBClrScheme"), 1);
    main->State.AppliedFirstChannel = 0;
    main->State.ChannelCount = 4;
    main->State.ReverseChannels = 0;
    main->State.View.Mode = 1;
    main->State.View.Channels = 1;
    main->State.ViewChannel = 3;  // board channel 2

    Control<TBitBtn>(settings, "BitBtnApplyClrs")->click();

    // In a one-channel spectrum, the first drawn colour is that of the channel on view.
    EXPECT_EQ(main->State.ChannelColors[0], Colour(1, CLR_CHANNEL0 + 2));
    EXPECT_EQ(main->State.ChannelColors[1], Colour(1, CLR_CHANNEL0 + 1));
}

TEST_F(ColourScheme, NoSchemeChosenChangesNothing)
{
    FillScheme(0);
    const COLORREF palette = main->State.ChannelPalette[0];
    // -1 and 10 lie outside the schemes 0 to 9, so ApplyColorScheme, called directly, must leave
    // the displays, palette and index as they were.
    for (int index : {-1, 10}) {
        main->State.SelectedColorScheme = index;
        main->session().ApplyColorScheme();
        EXPECT_TRUE(plain.calls.empty()) << index;
        EXPECT_EQ(main->State.ChannelPalette[0], palette) << index;
        EXPECT_EQ(main->State.ColorSchemeIndex, 0) << index;
    }
}

// ===== Autosave switches =====

TEST_F(DisplayHandlers, SwitchingAutosaveOffClosesTheOpenFile)
{
    TempDir directory;
    Control<TEdit>(settings, "Edit1")->SetText(QString::fromStdString(directory.File("one")));
    Control<TCheckBox>(settings, "CheckBox7")->SetChecked(true);
    // CheckBox6 is enabled by hand, because no Refresh runs here to enable it.
    Control<TCheckBox>(settings, "CheckBox6")->setEnabled(true);
    Control<TCheckBox>(settings, "CheckBox6")->SetChecked(true);
    ASSERT_EQ(main->State.AutoSave, 1);
    ASSERT_TRUE(main->State.AutoSaveState.toOneFile);
    // With one-file autosave, this opens the file and leaves its descriptor in AutoSaveState.file.
    settings->OpenNextAutoSaveFile();
    const int file = main->State.AutoSaveState.file;
    ASSERT_GE(file, 0);

    Control<TCheckBox>(settings, "CheckBox6")->SetChecked(false);

    EXPECT_EQ(main->State.AutoSave, 0);
    EXPECT_EQ(main->State.AutoSaveState.file, -1);
    // On a closed descriptor, fcntl with F_GETFD returns -1, which shows the file was closed, not
    // only forgotten.
    EXPECT_EQ(fcntl(file, F_GETFD), -1);
}

TEST_F(DisplayHandlers, RefreshOffersAutosaveExactlyWithABaseName)
{
    // An empty base name must leave autosave disabled and Edit1 empty. A set base name must enable
    // the box, show AutoSave's state and put the name in Edit1.
    main->State.AutoSaveState.base.clear();
    main->Refresh();
    EXPECT_FALSE(Control<TCheckBox>(settings, "CheckBox6")->isEnabled());
    EXPECT_TRUE(Control<TEdit>(settings, "Edit1")->Text().isEmpty());

    main->State.AutoSaveState.base = "/tmp/x";
    main->State.AutoSave = 1;
    main->Refresh();
    EXPECT_TRUE(Control<TCheckBox>(settings, "CheckBox6")->isEnabled());
    EXPECT_TRUE(Control<TCheckBox>(settings, "CheckBox6")->Checked());
    EXPECT_EQ(Control<TEdit>(settings, "Edit1")->Text(), "/tmp/x");
}

// ===== Status tips of the settings window =====

TEST_F(DisplayHandlers, SettingsStatusTipsReachTheStatusBarOnlyWhileHintsAreOn)
{
    const QString tip = Control<TUpDown>(settings, "UpDownAV")->statusTip();
    ASSERT_FALSE(tip.isEmpty());
    EXPECT_FALSE(Control<TUpDown>(settings, "UpDownAV")->toolTip().isEmpty());
    // The event carries the control's own tip and is sent straight to the control, as hovering
    // would.
    QStatusTipEvent event(tip);

    QCoreApplication::sendEvent(Control<TUpDown>(settings, "UpDownAV"), &event);
    EXPECT_EQ(main->statusBar()->currentMessage(), tip);

    // The status bar is cleared once F8 turns hints off, and a later tip no longer reaches it.
    QTest::keyClick(Control<TUpDown>(settings, "UpDownAV"), Qt::Key_F8);  // hints off, the frame rate on
    EXPECT_TRUE(main->statusBar()->currentMessage().isEmpty());
    QCoreApplication::sendEvent(Control<TUpDown>(settings, "UpDownAV"), &event);
    EXPECT_TRUE(main->statusBar()->currentMessage().isEmpty());
}

TEST_F(DisplayHandlers, HintsFollowTheLanguage)
{
    // Language 1 gives the Russian texts for both the tool tip and the status tip. Language 0
    // brings the English tip back.
    settings->SetLanguage(1);
    const TBitBtn* apply = Control<TBitBtn>(settings, "BitBtnApplyClrs");
    EXPECT_EQ(apply->toolTip(), QString::fromUtf8("Применить схему"));
    EXPECT_EQ(apply->statusTip(), QString::fromUtf8("Рисовать график в выбранной схеме"));
    settings->SetLanguage(0);
    EXPECT_EQ(apply->toolTip(), "Apply scheme");
}

}  // namespace
