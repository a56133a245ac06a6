// The language switch: every window's texts follow it, lists keep their choice, and a running
// board loses no block; the configuration's language and a screen without Cyrillic fonts.
#include "tests/support/controls.h"
#include "tests/ui/SizeRateGroups.h"
#include "tests/ui/language/LanguageFixture.h"

#include "ui/WindowArrangement.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/RadioGroup.h"

#include <QFontDatabase>

#include <map>
#include <sstream>

namespace {

using LanguageSwitch = LanguageFixture;

// The selected index of every combo box and radio group of every window.
std::map<QWidget*, int> Selections()
{
    // The map is keyed by widget pointer. Comparing two maps compares both the widgets and their
    // indexes, so a widget made or destroyed between two snapshots also fails the comparison.
    std::map<QWidget*, int> chosen;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* combo = qobject_cast<TComboBox*>(widget))
            chosen[widget] = combo->ItemIndex();
        else if (auto* group = qobject_cast<TRadioGroup*>(widget))
            chosen[widget] = group->ItemIndex();
    }
    return chosen;
}

TEST_F(LanguageSwitch, BothWaysKeepEverySelection)
{
    StartProgram();
    MakeEveryWindow();
    TSettingsWindowForm& s = *form->Settings;
    Choose(Control<TRadioGroup>(&s, "RadioGroupYScale"), 2);
    Choose(Control<TRadioGroup>(&s, "RadioGroupScale"), 1);
    // Counter mode 0 puts into the settings window, through Show, the item whose text the switch
    // rewrites. The test then checks that the rewrite keeps it selected.
    form->State.CounterMode[0] = 0;  // the item the switch rewrites
    s.Show(form->State);
    Choose(Control<TComboBox>(&s, "SyncroInputBox"), 1);
    Choose(Control<TRadioGroup>(&s, "RadioGroupFSW"), 2);
    Control<TComboBox>(form.get(), "ComboBoxView")->SetItemIndex(0);
    FormAsciiFmt->RadioGroupModeWriteTime->SetItemIndex(7);
    OpenDataWindow->ComboBox2->SetItemIndex(1);
    // The snapshot is taken after every choice is made. Each switch afterwards must give back the
    // same map.
    const std::map<QWidget*, int> before = Selections();
    const float rate = form->State.SamplingRate;
    const int size = form->State.BlockSize;

    Switch(1);
    EXPECT_EQ(form->State.Language, 1);
    EXPECT_EQ(Selections(), before);
    Switch(0);
    EXPECT_EQ(form->State.Language, 0);
    EXPECT_EQ(Selections(), before);
    // Rate and block size are compared to show that the switch does not write new settings to the
    // board.
    EXPECT_EQ(form->State.SamplingRate, rate);
    EXPECT_EQ(form->State.BlockSize, size);
}

// A caption grown by the switch (the Russian ones are longer on most screens): the window grows
// to hold every group of its tool bar rather than hide the last ones behind the overflow button.
TEST_F(LanguageSwitch, TheWindowGrowsToHoldAToolBarWhoseCaptionsGrew)
{
    StartProgram();
    form->show();
    // At the minimum width the tool bar has no spare room. The overflow button must be hidden
    // before the switch, or the final check would prove nothing.
    form->resize(form->minimumWidth(), form->height());
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    QWidget* overflow = form->ToolBar1->findChild<QWidget*>("qt_toolbar_ext_button");
    ASSERT_NE(overflow, nullptr);
    ASSERT_FALSE(overflow->isVisible());
    Switch(1);
    // Forty copies of U+0416, a Cyrillic letter, lengthen the caption far beyond any translation.
    // FollowToolBarWidth is then called directly, and a later group must still be visible.
    Control<QGroupBox>(form.get(), "GroupBoxCh")->setTitle(Control<QGroupBox>(form.get(), "GroupBoxCh")->title() + QString(40, QChar(0x0416)));
    form->Arrangement().FollowToolBarWidth();
    ASSERT_TRUE(ProcessEventsPostedSoFar());
    EXPECT_FALSE(overflow->isVisible());
    EXPECT_TRUE(Control<QGroupBox>(form.get(), "GroupBoxGain")->isVisible());
}

TEST_F(LanguageSwitch, AfterEnglishNoWidgetOfAnyWindowShowsCyrillic)
{
    StartProgram();
    MakeEveryWindow();
    // Comparing with an empty vector, rather than checking empty(), prints each offending text
    // when the check fails.
    EXPECT_EQ(CyrillicTexts(), std::vector<std::string>{});
    Switch(1);
    EXPECT_FALSE(CyrillicTexts().empty());
    Switch(0);
    EXPECT_EQ(CyrillicTexts(), std::vector<std::string>{});
}

TEST_F(LanguageSwitch, AfterRussianEveryTableEntryShowsItsRussianText)
{
    StartProgram();
    MakeEveryWindow();
    Switch(1);
    for (const ControlText& entry : EveryTable()) {
        const QString shown = ShownControlText(entry);
        const QString written = WrittenControlText(entry, 1);
        // The size and rate groups go on with their values.
        if (entry.control == SizeGroupBox(form.get()) || entry.control == RateGroupBox(form.get()))
            EXPECT_TRUE(shown.startsWith(written)) << shown.toStdString();
        else
            EXPECT_EQ(shown, written) << entry.text.english;
    }
    EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->text(), QString::fromUtf8("Вкл"));
    EXPECT_TRUE(SizeGroupBox(form.get())->title().startsWith(QString::fromUtf8("Размер:  ")));
}

TEST_F(LanguageSwitch, StatusTextAndBoardTextFollowTheSwitch)
{
    StartProgram();
    MakeEveryWindow();
    EXPECT_EQ(form->StatusBar1->PanelText(1), "Device driver setup is ok");
    Switch(1);
    EXPECT_EQ(form->StatusBar1->PanelText(1), QString::fromUtf8("Драйвер настроен успешно"));
    EXPECT_TRUE(AboutWindow->LabelDeviceInfo->text().startsWith(QString::fromUtf8("Устройство:\n")));
    // A text written since in another way stays.
    form->StatusBar1->SetPanelText(1, "typed");
    Switch(0);
    EXPECT_EQ(form->StatusBar1->PanelText(1), "typed");
}

TEST_F(LanguageSwitch, TheRememberedRatesFollowTheSwitch)
{
    StartProgram();
    Swap(RateGroupBox(form.get()));
    // The typed rate is entered in the language-neutral form 2.5k, and the box then holds a single
    // remembered entry.
    TypeAndEnter(RateBox(form.get()), "2.5k");
    ASSERT_EQ(RateBox(form.get())->ItemCount(), 1);
    // The rate the board took, in the language's unit.
    EXPECT_TRUE(RateBox(form.get())->Item(0).endsWith("Hz")) << RateBox(form.get())->Item(0).toStdString();
    Switch(1);
    EXPECT_TRUE(RateBox(form.get())->Item(0).endsWith(QString::fromUtf8("Гц")))
        << RateBox(form.get())->Item(0).toStdString();
}

// The starts and reads of the journal, from the first read on.
std::vector<std::string> StartsAndReads(const std::string& journal)
{
    // Lines before the first GetData are ignored. After it, each line starting with Start or
    // GetData is cut to its first word; a line with no space is kept whole, because find returns
    // npos. For example, "Start a", "GetData 1", "Start b", "Other", "GetData" gives GetData,
    // Start, GetData.
    std::vector<std::string> calls;
    std::istringstream lines(journal);
    bool reading = false;
    for (std::string line; std::getline(lines, line);) {
        // Once a GetData line has been seen, reading stays true for the rest of the journal.
        reading = reading || line.rfind("GetData", 0) == 0;
        if (reading && (line.rfind("Start", 0) == 0 || line.rfind("GetData", 0) == 0))
            calls.push_back(line.substr(0, line.find(' ')));
    }
    return calls;
}

TEST_F(LanguageSwitch, WhileRunningLosesNoBlockAndChangesNoSetting)
{
    StartProgram();
    // FrameCount is read at each call, so the waits below see blocks that arrive while events are
    // processed.
    const auto blocks = [this] { return form->State.FrameCount; };
    form->session().ToggleRun();
    ASSERT_TRUE(ProcessEventsUntil([&] { return blocks() >= 3; }, 5000));
    const std::map<QWidget*, int> before = Selections();
    const std::uint8_t syncOn = form->State.SyncOn;
    const int syncChannel = form->State.SyncChannel;
    const std::size_t callsBefore = StartsAndReads(ReadTextFile(JournalPath())).size();
    // Even passes switch to Russian and odd ones to English. The sixth pass leaves English, which
    // is why the run button must read "Stop".
    for (int i = 0; i < 6; ++i) {
        Switch(i % 2 == 0 ? 1 : 0);
        // At least two more blocks must arrive after each switch, or the board stopped reading.
        const int reached = blocks() + 2;
        ASSERT_TRUE(ProcessEventsUntil([&] { return blocks() >= reached; }, 5000));
    }
    EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->text(), "Stop");
    form->session().ToggleRun();
    EXPECT_EQ(Selections(), before);
    EXPECT_EQ(form->State.SyncOn, syncOn);
    EXPECT_EQ(form->State.SyncChannel, syncChannel);

    // A start that is started again before its block is read has given that block up.
    const std::vector<std::string> calls = StartsAndReads(ReadTextFile(JournalPath()));
    // Six switches with at least two reads each make at least twelve more calls than were counted
    // before the first switch.
    ASSERT_GT(calls.size(), callsBefore + 12);
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_FALSE(calls[i] == "Start" && calls[i - 1] == "Start") << "call " << i;
}

TEST_F(LanguageSwitch, RussianFromTheConfiguration)
{
    // The configuration line ends in CR LF, the line ending that the configuration file is written
    // with.
    StartProgram("Language = 1\r\n");
    EXPECT_EQ(form->State.Language, 1);
    EXPECT_TRUE(Control<TRadioButton>(form->Settings, "RadioRussian")->Checked());
    EXPECT_EQ(form->Settings->windowTitle(), QString::fromUtf8("Настройка"));
    EXPECT_EQ(Control<TBitBtn>(form.get(), "ButtonRun")->text(), QString::fromUtf8("Вкл"));
    EXPECT_EQ(form->ParamsWindow->windowTitle(), QString::fromUtf8("Параметры"));
    EXPECT_EQ(form->StatusBar1->PanelText(1), QString::fromUtf8("Драйвер настроен успешно"));
}

TEST_F(LanguageSwitch, RussianConfigurationWithoutCyrillicShowsEnglishThroughout)
{
    StartProgram("Language = 1\r\n", false);
    MakeEveryWindow();
    // The Russian button stays checked, but with no Cyrillic charset the language is 0. Clicking
    // Russian again keeps it at 0, and no window shows Cyrillic.
    EXPECT_EQ(form->State.Language, 0);
    EXPECT_TRUE(Control<TRadioButton>(form->Settings, "RadioRussian")->Checked());
    EXPECT_EQ(CyrillicTexts(), std::vector<std::string>{});
    Switch(1);
    EXPECT_EQ(form->State.Language, 0);
    EXPECT_EQ(CyrillicTexts(), std::vector<std::string>{});
}

TEST_F(LanguageSwitch, GermanFromTheConfigurationEndsInTheLanguageOfTheRadioButtons)
{
    // A language outside 0 and 1 ends as 0, and the English button is the one checked.
    StartProgram("Language = 2\r\n");
    EXPECT_EQ(form->State.Language, 0);
    EXPECT_TRUE(Control<TRadioButton>(form->Settings, "RadioEnglish")->Checked());
}

TEST_F(LanguageSwitch, CyrillicIsThereWithTheProgramsFonts)
{
    StartProgram();
    // A second main window made on the spot must set its charset from CyrillicFontAvailable. When
    // DejaVu Sans is installed, that font must be counted as Cyrillic-capable.
    EXPECT_EQ(TMainWindowForm().State.CyrillicCharset, CyrillicFontAvailable() ? 1 : 0);
    if (QFontDatabase::families().contains("DejaVu Sans")) {
        EXPECT_TRUE(CyrillicFontAvailable());
    }
}

TEST(SetItemText, KeepsTheSelectionAndFiresNothing)
{
    TComboBox combo;
    combo.SetItems({"a", "b", "c"});
    combo.SetItemIndex(1);
    int changes = 0;
    combo.OnChange = [&changes](QObject*) { ++changes; };
    // Index 3 of three items and index -1 are out of range, and both calls change nothing, so the
    // count stays 3.
    SetComboItemText(&combo, 1, "B");
    SetComboItemText(&combo, 3, "none");
    SetComboItemText(&combo, -1, "none");
    EXPECT_EQ(combo.Item(1), "B");
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.ItemCount(), 3);

    TRadioGroup group;
    group.SetItems({"x", "y"});
    group.SetItemIndex(0);
    group.OnClick = [&changes](QObject*) { ++changes; };
    SetRadioItemText(&group, 0, "X");
    // Index 5 of two items is ignored. The selection stays put and neither OnChange nor OnClick
    // fires.
    SetRadioItemText(&group, 5, "none");
    EXPECT_EQ(group.Item(0), "X");
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(changes, 0);
}

}  // namespace
