// The settings window's own handlers: channel range, snap controls, marker types, ready
// lamp, manual input range, external-sync input, channel groups, texts and closing.
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "tests/support/controls.h"
#include "tests/ui/ControlItems.h"
#include "tests/ui/settings/SettingsFixture.h"
#include "ui/controls/Shape.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cstdint>
#include <string>

namespace {

// A driver that answers only the two input ranges.
class RangeDriver : public IADCDevice {
public:
    int Unused0() override { return 0; }
    int Release() override { return 0; }
    int Setup(int, int, std::uint32_t, const DriverNotifyRecord*) override { return 1; }
    int Test() override { return 1; }
    int Init(int, AdcParamRecord*, void*) override { return 1; }
    int Start() override { return 1; }
    int Stop() override { return 1; }
    int GetData(int, std::int16_t*, int, void*) override { return 0; }
    int Unused8() override { return 0; }
    // Only ADCP_INPUT_RANGE (2.5) and ADCP_INPUT_RANGE2 (5.0) are answered with 1. Every other
    // code returns 0 and writes nothing.
    int Param(int code, void* value) override
    {
        if (code == ADCP_INPUT_RANGE)
            *static_cast<float*>(value) = 2.5f;
        else if (code == ADCP_INPUT_RANGE2)
            *static_cast<float*>(value) = 5.0f;
        else
            return 0;
        return 1;
    }
    int Unused10() override { return 0; }
    int ArmInterrupt() override { return 1; }
};

}  // namespace

class SettingsHandlers : public SettingsFixture {
protected:
    TCheckBox* InfoChannelBox(int channel) const
    {
        return Control<TCheckBox>(settings, ("InfoChannelBox" + std::to_string(channel)).c_str());
    }
};

TEST_F(SettingsHandlers, ChannelRangeShowsTheChannelsAndOffersThemForSnapping)
{
    // The two ends are accepted in either order, and 2..5 is stored. The visible boxes stack from
    // y 0, one box height apart.
    settings->SetChannelRange(5, 2);

    EXPECT_EQ(settings->InfoShownFirst, 2);
    EXPECT_EQ(settings->InfoShownLast, 5);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(!InfoChannelBox(i)->isHidden(), i >= 2 && i <= 5) << i;
    EXPECT_EQ(InfoChannelBox(2)->y(), 0);
    EXPECT_EQ(InfoChannelBox(3)->y(), InfoChannelBox(0)->height());
    // The snap list holds "auto" followed by each channel in the range.
    EXPECT_EQ(Items(Control<TComboBox>(settings, "CBSnapMkr1")), (QStringList{"auto", "2", "3", "4", "5"}));

    Choose(Control<TComboBox>(settings, "CBSnapMkr1"), 3);
    // The same range given in reverse keeps the chosen snap item.
    settings->SetChannelRange(2, 5);
    EXPECT_EQ(Control<TComboBox>(settings, "CBSnapMkr1")->ItemIndex(), 3);

    // A first channel of -1 or a last channel of 32 lies outside 0..31, so both calls leave the
    // range at 2..5.
    for (auto [first, last] : {std::pair{-1, 3}, std::pair{0, 32}})
        settings->SetChannelRange(first, last);
    EXPECT_EQ(settings->InfoShownFirst, 2);
    EXPECT_EQ(settings->InfoShownLast, 5);
}

TEST_F(SettingsHandlers, SnapChannelChoiceSurvivesAGrowingRangeOnly)
{
    settings->SetChannelRange(0, 9);
    Choose(Control<TComboBox>(settings, "CBSnapMkr2"), 6);

    settings->SetChannelRange(0, 15);
    EXPECT_EQ(Control<TComboBox>(settings, "CBSnapMkr2")->ItemIndex(), 6);

    // The range 0..4 gives auto plus five channels, six items in all. Index 6 no longer exists, so
    // the choice falls back to auto.
    settings->SetChannelRange(0, 4);  // six items: 6 is gone
    EXPECT_EQ(Control<TComboBox>(settings, "CBSnapMkr2")->ItemIndex(), 0);
}

TEST_F(SettingsHandlers, SnapBoxesFollowEachOtherAndSwitchTheSnapControls)
{
    // Unticking either snap box unticks the other and disables the snap controls of both markers.
    ClickTo(Control<TCheckBox>(settings, "CheckBoxSnapToChannel2"), false);

    EXPECT_FALSE(Control<TCheckBox>(settings, "CheckBoxSnapToChannel1")->Checked());
    for (QWidget* control : std::initializer_list<QWidget*>{
             Control<TSpeedButton>(settings, "SpdBtnM1Snap2Max"), Control<TTrackBar>(settings, "TrackBarM2SnapWd"),
             Control<TComboBox>(settings, "CBSnapMkr1"), Control<TSpeedButton>(settings, "SpdBtnM2Snap2Min")})
        EXPECT_FALSE(control->isEnabled());

    ClickTo(Control<TCheckBox>(settings, "CheckBoxSnapToChannel1"), true);
    EXPECT_TRUE(Control<TCheckBox>(settings, "CheckBoxSnapToChannel2")->Checked());
    EXPECT_TRUE(Control<TComboBox>(settings, "CBSnapMkr2")->isEnabled());
}

TEST_F(SettingsHandlers, MarkerTypeMenuTicksTheTypeInTheLanguage)
{
    // Type 9 is past the seven menu items, so marker 2's menu ticks item 0.
    settings->State.MarkerTypes = {4, 9};
    settings->SetLanguage(1);
    settings->Show(settings->State);

    const QList<QAction*> first = Control<QMenu>(settings, "PMMarker1Type")->actions();
    const QList<QAction*> second = Control<QMenu>(settings, "PMMarker2Type")->actions();
    ASSERT_EQ(first.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(first[i]->isChecked(), i == 4) << i;
        EXPECT_EQ(second[i]->isChecked(), i == 0) << i;
    }
    EXPECT_EQ(first[4]->text().toStdString(), "Прямоугольник");
}

TEST_F(SettingsHandlers, MarkerTypeItemSetsTheTypeOfItsMarker)
{
    const QList<QAction*> first = Control<QMenu>(settings, "PMMarker1Type")->actions();
    const QList<QAction*> second = Control<QMenu>(settings, "PMMarker2Type")->actions();

    first[6]->trigger();
    second[2]->trigger();
    EXPECT_EQ(settings->State.MarkerTypes, (std::array<std::uint8_t, 2>{6, 2}));
    EXPECT_TRUE(second[2]->isChecked());
    EXPECT_FALSE(second[0]->isChecked());

    // The ticked type chosen again stays ticked.
    second[2]->trigger();
    EXPECT_TRUE(second[2]->isChecked());
}

TEST_F(SettingsHandlers, LampSwitchShowsTheLampAndEnablesTheTime)
{
    ClickTo(Control<TCheckBox>(settings, "ShowLampCheck"), true);
    EXPECT_EQ(main->State.ShowReady, 1);
    EXPECT_TRUE(Control<TEdit>(settings, "LampTimeEdit")->isEnabled());
    EXPECT_FALSE(Control<TShape>(main.get(), "LampReady")->isHidden());

    ClickTo(Control<TCheckBox>(settings, "ShowLampCheck"), false);
    EXPECT_EQ(main->State.ShowReady, 0);
    EXPECT_FALSE(Control<TEdit>(settings, "LampTimeEdit")->isEnabled());
    EXPECT_TRUE(Control<TShape>(main.get(), "LampReady")->isHidden());
}

TEST_F(SettingsHandlers, OutOfRangeLampTimeFallsBackAtConstruction)
{
    for (int stored : {-5, 100001}) {
        main->State.ReadyLampTime = stored;
        TSettingsWindowForm window(main->State, main.get());
        // Stored times of -5 and 100001 are replaced by 200, both in State and in the edit. 100000
        // is kept as it is.
        EXPECT_EQ(main->State.ReadyLampTime, 200) << stored;
        EXPECT_EQ(Control<TEdit>(&window, "LampTimeEdit")->Text(), "200");
    }
    main->State.ReadyLampTime = 100000;
    TSettingsWindowForm window(main->State, main.get());
    EXPECT_EQ(main->State.ReadyLampTime, 100000);
}

class LampTime : public SettingsFixture {
public:
    // The lamp switch enables the edit. The typed keys then replace the selected text, leaving 350
    // for each test to start from.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        edit = Control<TEdit>(settings, "LampTimeEdit");
        ClickTo(Control<TCheckBox>(settings, "ShowLampCheck"), true);
        edit->selectAll();
        Type(Qt::Key_3, "3");
        Type(Qt::Key_5, "5");
        Type(Qt::Key_0, "0");
    }

    // The key press goes straight to the edit, so its key filter decides whether the key is taken.
    void Type(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(edit, &press);
    }

    TEdit* edit = nullptr;
};

TEST_F(LampTime, TypedDigitsSetTheLampTime)
{
    EXPECT_EQ(edit->Text(), "350");
    EXPECT_EQ(main->State.ReadyLampTime, 350);
    // Backspace turns 350 into 35, and the stored time follows the text.
    Type(Qt::Key_Backspace, "");
    EXPECT_EQ(main->State.ReadyLampTime, 35);
}

TEST_F(LampTime, RejectedKeysAndPastesRestoreTheText)
{
    struct Case {
        const char* what;
        std::function<void(LampTime&)> input;
    };
    const Case cases[] = {
        {"letter", [](LampTime& t) { t.Type(Qt::Key_A, "a"); }},
        {"keypad digit", [](LampTime& t) { t.Type(Qt::Key_7, "7", Qt::KeypadModifier); }},
        {"pasted letters", [](LampTime& t) { t.edit->insert("x1"); }},
        {"zero", [](LampTime& t) { t.edit->SetText("0"); }},
        {"huge", [](LampTime& t) { t.edit->SetText("99999999999"); }},
        {"negative", [](LampTime& t) { t.edit->SetText("-4"); }},
    };
    // After each rejected input the text and the stored time are both back at 350. This covers a
    // keypad digit as well as zero, out-of-range and negative values.
    for (const Case& c : cases) {
        c.input(*this);
        EXPECT_EQ(edit->Text(), "350") << c.what;
        EXPECT_EQ(main->State.ReadyLampTime, 350) << c.what;
    }
}

TEST_F(SettingsHandlers, AutomaticRangeAsksTheDriver)
{
    RangeDriver driver;
    main->State.ADC = &driver;
    main->State.AppliedGain = 4;
    // The gain list and the driver are locals, so both pointers are cleared before the test ends.
    int gains[] = {1, 2, 4};
    main->State.GainList = gains;
    Control<TCheckBox>(settings, "CheckBox8")->SetChecked(true);
    EXPECT_TRUE(Control<TComboBox>(settings, "ComboBoxSencivity")->isEnabled());

    Control<TCheckBox>(settings, "CheckBox8")->SetChecked(false);

    EXPECT_FALSE(Control<TComboBox>(settings, "ComboBoxSencivity")->isEnabled());
    EXPECT_FLOAT_EQ(main->State.DeviceRange, 2.5f);
    EXPECT_FLOAT_EQ(main->State.DeviceRange2, 5.0f);
    EXPECT_FLOAT_EQ(main->State.InputRange, 2.5f);
    // Units per code are the range divided by the applied gain: 2.5 / 4 = 0.625.
    EXPECT_FLOAT_EQ(main->State.UnitsPerCode, 2.5f / 4);
    EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->Text(), "2.5");
    main->State.ADC = nullptr;
    main->State.GainList = nullptr;
}

TEST_F(SettingsHandlers, AutomaticRangeWithoutDriverOnlyDisablesTheRange)
{
    main->State.InputRange = 7.0f;
    Control<TCheckBox>(settings, "CheckBox8")->SetChecked(true);
    // With no driver, unticking only disables the range list and leaves InputRange as it was.
    Control<TCheckBox>(settings, "CheckBox8")->SetChecked(false);
    EXPECT_FALSE(Control<TComboBox>(settings, "ComboBoxSencivity")->isEnabled());
    EXPECT_FLOAT_EQ(main->State.InputRange, 7.0f);
}

TEST_F(SettingsHandlers, ExternalSyncInputLocksTheCoupling)
{
    Choose(Control<TRadioGroup>(settings, "RGISSync"), 1);
    ASSERT_EQ(main->State.AcSync, 1);
    main->State.ParamsDirty = 0;

    // Choosing external input 1 marks the parameters dirty, forces AC coupling off and locks the
    // coupling group on item 0.
    Choose(Control<TComboBox>(settings, "SyncroInputBox"), 1);

    EXPECT_EQ(main->State.ParamsDirty, 1);
    EXPECT_EQ(main->State.SyncInputIndex, 1);
    EXPECT_EQ(main->State.AcSync, 0);
    EXPECT_FALSE(Control<TRadioGroup>(settings, "RGISSync")->isEnabled());
    EXPECT_EQ(Control<TRadioGroup>(settings, "RGISSync")->ItemIndex(), 0);

    Choose(Control<TComboBox>(settings, "SyncroInputBox"), 0);
    EXPECT_TRUE(Control<TRadioGroup>(settings, "RGISSync")->isEnabled());
}

namespace {

TCheckBox* ChannelSelectBox(const QWidget* settings, int channel)
{
    return Control<TCheckBox>(settings, ("ChannelSelectBox" + std::to_string(channel)).c_str());
}

}  // namespace

TEST_F(SettingsHandlers, OneTickedBoxPerChannelGroup)
{
    // With RateMode 2, boxes 2 and 3 are in one group, and ticking one unticks the other.
    main->State.RateMode = 2;
    ClickTo(ChannelSelectBox(settings, 2), true);

    ClickTo(ChannelSelectBox(settings, 3), true);
    EXPECT_FALSE(ChannelSelectBox(settings, 2)->Checked());
    EXPECT_EQ(main->State.ChannelSelected[2], 0);
    EXPECT_EQ(main->State.ChannelSelected[3], 1);

    // Unticking the group's only ticked box is refused.
    ClickTo(ChannelSelectBox(settings, 3), false);
    EXPECT_TRUE(ChannelSelectBox(settings, 3)->Checked());
    EXPECT_EQ(main->State.ChannelSelected[3], 1);

    main->State.RateMode = 1;
    // With RateMode 1 the same box can be unticked.
    ClickTo(ChannelSelectBox(settings, 3), false);
    EXPECT_FALSE(ChannelSelectBox(settings, 3)->Checked());
    EXPECT_EQ(main->State.ChannelSelected[3], 0);
}

TEST_F(SettingsHandlers, InitialChannelSelectionTicksTheFirstBoxOfEachGroup)
{
    for (std::uint8_t& selected : main->State.ChannelSelected)
        selected = 1;
    main->State.RateMode = 1;
    main->session().TickFirstChannelOfGroups();
    settings->Show(main->State);
    EXPECT_TRUE(ChannelSelectBox(settings, 1)->Checked());

    main->State.RateMode = 4;
    main->State.SyncInputCount = 2;
    main->State.DeviceChannels = 8;
    main->session().TickFirstChannelOfGroups();
    settings->Show(main->State);
    // With RateMode 4 and 8 device channels, boxes 0 and 4 are ticked. Box 8, past the device
    // channels, is ticked too.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ChannelSelectBox(settings, i)->Checked(), i % 4 == 0) << i;
    EXPECT_TRUE(ChannelSelectBox(settings, 8)->Checked());

    settings->PageChannelSelection->ShowChannelCount(6);
    EXPECT_FALSE(ChannelSelectBox(settings, 5)->isHidden());
    EXPECT_TRUE(ChannelSelectBox(settings, 6)->isHidden());
}

TEST_F(SettingsHandlers, ParameterBoxesWriteTheLinesShown)
{
    EXPECT_EQ(settings->State.InfoLines, 0x1Fu);
    Control<TCheckBox>(settings, "InfoParamBox1")->click();
    Control<TCheckBox>(settings, "InfoParamBox4")->click();
    // Clicking boxes 1 and 4 clears bits 1 and 4 of 0x1F: 31 − 2 − 16 = 13, which is 0x0D.
    EXPECT_EQ(settings->State.InfoLines, 0x0Du);
}

TEST_F(SettingsHandlers, LanguageSetsTheWindowsOwnTexts)
{
    std::uint8_t ext[12] = {};
    ext[8] = 0x40;
    main->State.ExtCaps = ext;
    Choose(Control<TComboBox>(settings, "ComboBoxExCb3"), 1);

    settings->SetLanguage(1);
    main->State.Language = 1;
    main->Refresh();

    EXPECT_EQ(settings->Language, 1);
    EXPECT_EQ(InfoChannelBox(7)->text().toStdString(), "7 Канал");
    EXPECT_EQ(Control<TCheckBox>(settings, "InfoParamBox3")->text().toStdString(), "СКО");
    EXPECT_EQ(Control<TComboBox>(settings, "CBSnapMkr1")->Item(0).toStdString(), "авто");
    EXPECT_EQ(Items(Control<TComboBox>(settings, "ComboBoxExCb1")).join("|").toStdString(), "Выкл.|ФНЧ");
    // A language switch rebuilds the lists but keeps the chosen item.
    EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxExCb3")->ItemIndex(), 1);
    EXPECT_EQ(settings->LabelPacketSize->text().toStdString(), "Размер пачки");

    settings->SetLanguage(3);
    // Language 3 is ignored, so the window stays in language 1.
    EXPECT_EQ(settings->Language, 1);
    // German has no texts of its own: it shows the English ones.
    settings->SetLanguage(2);
    main->State.Language = 2;
    main->Refresh();
    EXPECT_EQ(InfoChannelBox(0)->text().toStdString(), "0 Channel");
    EXPECT_EQ(Items(Control<TComboBox>(settings, "ComboBoxExCb1")).join("|").toStdString(), "OFF|Low Pass");
    main->State.ExtCaps = nullptr;
}

TEST_F(SettingsHandlers, ClosingOnlyHidesTheWindow)
{
    settings->show();
    settings->close();
    EXPECT_FALSE(settings->isVisible());
    // Closing hides the window, and the main form keeps the same settings object.
    EXPECT_EQ(main->Settings, settings);
}

TEST_F(SettingsHandlers, EnteringTheMultiRecordPageRunsThePacketSizeChange)
{
    int entered = 0;
    settings->OnMultiRecordEnter = [&](QObject* sender) {
        EXPECT_EQ(sender, settings->TabSheetMultiRecord);
        ++entered;
    };
    settings->PageControl1->setCurrentWidget(settings->TabSheetMultiRecord);
    settings->PageControl1->setCurrentWidget(settings->Grid);
    // The handler runs on entering the page, not on leaving it, so it is counted once.
    EXPECT_EQ(entered, 1);
}

TEST_F(SettingsHandlers, NoExceptionLeavesAHandler)
{
    settings->TabSheetFile->OnAutoSaveSwitched = [](bool) { throw std::runtime_error("main window failed"); };
    settings->OnMultiRecordEnter = [](QObject*) { throw 42; };
    Control<TCheckBox>(settings, "CheckBox6")->setEnabled(true);
    // A std::exception and a thrown int are both caught inside their handlers.
    EXPECT_NO_THROW(Control<TCheckBox>(settings, "CheckBox6")->SetChecked(true));
    EXPECT_NO_THROW(settings->PageControl1->setCurrentWidget(settings->TabSheetMultiRecord));
}

TEST_F(SettingsHandlers, HiddenPagesKeepTheirPlace)
{
    EXPECT_FALSE(settings->IsPageVisible(settings->Gains));
    settings->SetPageVisible(settings->TabSheetTimer, false);
    EXPECT_FALSE(settings->IsPageVisible(settings->TabSheetTimer));
    settings->SetPageVisible(settings->TabSheetTimer, true);
    EXPECT_TRUE(settings->IsPageVisible(settings->TabSheetTimer));
    QTabWidget* pages = settings->PageControl1;
    // A page hidden and shown again goes back to its place, right after TabSheetLupan.
    EXPECT_EQ(pages->indexOf(settings->TabSheetTimer), pages->indexOf(settings->TabSheetLupan) + 1);
}

namespace {

// The range list's numbers with the decimal point of the language shown, written again at each
// switch; the range typed with either point is taken.
struct RangeListInLanguage {
    const char* name;
    int language;
    QStringList items;
    const char* typed;
    const char* typedShown;  // the typed range added to the list
};

class RangeListTest : public SettingsHandlers, public testing::WithParamInterface<RangeListInLanguage> { };

TEST_P(RangeListTest, NumbersCarryTheLanguagesPoint)
{
    const RangeListInLanguage& c = GetParam();
    // The languages are switched 1, 0 and then to the case's own language. The list is checked
    // after it has been rewritten more than once.
    for (int language : {1, 0, c.language}) {
        main->State.ChosenLanguage = language;
        main->RadioLanguage();
    }
    EXPECT_EQ(Items(Control<TComboBox>(settings, "ComboBoxSencivity")), c.items);

    Control<TCheckBox>(settings, "CheckBox8")->SetChecked(true);
    QLineEdit* edit = Control<TComboBox>(settings, "ComboBoxSencivity")->lineEdit();
    edit->selectAll();
    // The range is typed with the other language's decimal point. It is still read as 7.5 and
    // added to the list with the point of the language shown.
    QTest::keyClicks(edit, c.typed);
    Control<TBitBtn>(settings, "ButtonSetAxis")->click();
    EXPECT_FLOAT_EQ(main->State.InputRange, 7.5f);
    EXPECT_EQ(Control<TComboBox>(settings, "ComboBoxSencivity")->Text(), c.typedShown);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RangeListTest,
    testing::Values(RangeListInLanguage{"English", 0, {"1", "2", "2.048", "2.5", "5", "10"}, "7,5", "7.5"},
                    RangeListInLanguage{"Russian", 1, {"1", "2", "2,048", "2,5", "5", "10"}, "7.5", "7,5"}),
    [](const testing::TestParamInfo<RangeListInLanguage>& info) { return std::string(info.param.name); });

}  // namespace
