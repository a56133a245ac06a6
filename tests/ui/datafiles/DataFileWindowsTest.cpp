/*
 * Exercises the data-file dialogs built on the fixture's main window: the text-format dialog, the
 * format question and the open-data window. Language changes must keep every choice and
 * re-translate the text; language 2 gives the English titles. The open-data window clamps the
 * channel count to the board and keeps its window open on a bad rate. It passes a chosen range
 * into the settings window and shows numbers with the decimal point of its language while reading
 * either point.
 */
#include "tests/support/controls.h"
#include "tests/ui/datafiles/DataFilesFixture.h"

#include "tests/ui/ControlItems.h"

#include "ui/FileFormatWindows.h"
#include "ui/OpenDataWindow.h"
#include "ui/SaveProgressWindow.h"

namespace {

using DataFileWindows = DataFilesFixture;

TEST_F(DataFileWindows, TextDialogKeepsChoicesAcrossLanguages)
{
    TFormAsciiFmt window(form.get());
    EXPECT_EQ(window.PageControl1->currentWidget(), window.TabSheetTXT);
    // The defaults are time mode 5 and separator 1, and the choices made before SetLanguage must
    // survive it.
    EXPECT_EQ(window.RadioGroupModeWriteTime->ItemIndex(), 5);
    EXPECT_EQ(window.RadioGroupTXTSeparatorType->ItemIndex(), 1);
    window.RadioGroupModeWriteTime->SetItemIndex(7);
    window.RadioGroupValues->SetItemIndex(1);
    window.SetLanguage(1);
    EXPECT_EQ(window.RadioGroupModeWriteTime->ItemIndex(), 7);
    EXPECT_EQ(window.RadioGroupValues->ItemIndex(), 1);
    EXPECT_EQ(window.RadioGroupValues->Item(1), QString::fromUtf8("Вольты"));
    EXPECT_EQ(window.RadioGroupModeWriteTime->Item(3), "00:00:00");
    window.SetLanguage(2);
    EXPECT_EQ(window.windowTitle(), "ASCII file settings...");
    EXPECT_EQ(window.CheckBoxWriteFFT->text(), "Write FFT data");
}

TEST_F(DataFileWindows, TextDialogBoxesDependOnEachOther)
{
    TFormAsciiFmt window(form.get());
    // The virtual offset box is enabled only while a fragment is saved, and writing FFT data
    // disables the time mode and value groups.
    EXPECT_FALSE(window.CheckBoxVirtualOffs->isEnabled());
    window.CheckBoxSaveFragment->SetChecked(true);
    EXPECT_TRUE(window.CheckBoxVirtualOffs->isEnabled());
    window.CheckBoxSaveFragment->SetChecked(false);
    EXPECT_FALSE(window.CheckBoxVirtualOffs->isEnabled());
    window.CheckBoxWriteFFT->SetChecked(true);
    EXPECT_FALSE(window.RadioGroupModeWriteTime->isEnabled());
    EXPECT_FALSE(window.RadioGroupValues->isEnabled());
    window.ComboBoxSeparatorInFloatingValue->SetItemIndex(1);
    // Showing the window puts the separator for floating values back to item 0.
    window.show();
    EXPECT_EQ(window.ComboBoxSeparatorInFloatingValue->ItemIndex(), 0);
    window.hide();
}

TEST_F(DataFileWindows, FormatQuestionSpeaksTheLanguage)
{
    TAscFileFmtForm window(form.get());
    EXPECT_EQ(window.ComboBox1->ItemIndex(), 0);
    window.SetLanguage(1);
    EXPECT_EQ(window.BitBtn2->Caption(), QString::fromUtf8("Так"));
    // Language 7 shows the same caption as language 1.
    window.SetLanguage(7);
    EXPECT_EQ(window.BitBtn2->Caption(), QString::fromUtf8("Так"));
    window.SetLanguage(2);
    EXPECT_EQ(window.windowTitle(), "Format");
}

TEST_F(DataFileWindows, ChannelCountStaysWithinTheBoardsChannels)
{
    TOpenDataWindowForm window(form->State, form->Settings->Device, form.get());
    const struct {
        QString typed;
        int count;
    } cases[] = {{"40", 32}, {"0", 1}, {"-3", 1}, {"7", 7}, {"x", 7}};
    for (const auto& c : cases) {
        window.Edit1->SetText(c.typed);
        EXPECT_EQ(window.ChannelCount, c.count) << c.typed.toStdString();
        EXPECT_EQ(window.UpDown1->Position(), c.count);
    }
    window.Edit1->SetText("7");
    window.UpDown1Click(1);
    EXPECT_EQ(window.ChannelCount, 8);
    const int zero = 0;
    // Mask 0x2 sets the channel count, and 0 is clamped to 1.
    window.SetFields(0x2, &zero);
    EXPECT_EQ(window.ChannelCount, 1);
}

TEST_F(DataFileWindows, BadRateKeepsTheWindowOpen)
{
    TOpenDataWindowForm window(form->State, form->Settings->Device, form.get());
    // Each bad rate is refused: the field and the rate go back to 1000 and the window stays open.
    // The cases bracket the limits: 10000000000 passes while 10000000001 fails, and 0,0009 fails
    // while 2,5 passes.
    for (const char* rate : {"0", "-5", "abc", "3e38", "10000000001", "0,0009"}) {
        window.Edit2->SetText(rate);
        EXPECT_FALSE(window.FormClose()) << rate;
        EXPECT_EQ(window.Edit2->Text(), "1000");
        EXPECT_FLOAT_EQ(window.SamplingRate, 1000.0f);
    }
    window.Edit2->SetText("2,5");
    EXPECT_TRUE(window.FormClose());
    EXPECT_FLOAT_EQ(window.SamplingRate, 2.5f);
    window.Edit2->SetText("10000000000");
    EXPECT_TRUE(window.FormClose());
    EXPECT_FLOAT_EQ(window.SamplingRate, 1.0e10f);
}

TEST_F(DataFileWindows, ChosenRangeBecomesTheSettingsSixthRange)
{
    TOpenDataWindowForm window(form->State, form->Settings->Device, form.get());
    // "2,048", typed with a comma, becomes the sixth range in the list and the input range, and
    // the settings window's range box selects that item.
    window.ComboBoxRange->SetText("2,048");
    window.OnChangeRange(nullptr);
    EXPECT_FLOAT_EQ(form->State.RangeList[5], 2.048f);
    EXPECT_FLOAT_EQ(form->State.InputRange, 2.048f);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxSencivity")->ItemIndex(), 5);
    // Typed with either point, shown with the point of the language.
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxSencivity")->Item(5), "2.048");
    // An unreadable or zero range falls back to the first range of the list, item 0, and the field
    // is reset to it.
    for (const char* bad : {"volts", "0"}) {
        window.ComboBoxRange->SetText(bad);
        window.OnChangeRange(nullptr);
        EXPECT_FLOAT_EQ(form->State.InputRange, form->State.RangeList[0]);
        EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxSencivity")->ItemIndex(), 0);
        EXPECT_EQ(window.ComboBoxRange->Text(), "1.0");
    }
}

// The open-data window's numbers in each language: the range list and the fallback of a bad
// range with the language's decimal point; typed numbers read with either point.
struct WindowNumbers {
    const char* label;
    int language;
    QStringList ranges;
    QString firstRange;
    QString rate;  // 2.5 Hz as the rate field shows it
};

class OpenDataWindowNumbers : public DataFileWindows, public testing::WithParamInterface<WindowNumbers> { };

TEST_P(OpenDataWindowNumbers, ShowTheLanguagesPointAndReadEither)
{
    const WindowNumbers& numbers = GetParam();
    TOpenDataWindowForm window(form->State, form->Settings->Device, form.get());
    window.SetLanguage(numbers.language);
    // The range list is written with the decimal point of the language.
    EXPECT_EQ(Items(window.ComboBoxRange), numbers.ranges);

    window.ComboBoxRange->SetText("volts");
    window.OnChangeRange(nullptr);
    EXPECT_EQ(window.ComboBoxRange->Text(), numbers.firstRange);
    // Both points are read as 2.5 by the range field and by the rate field.
    for (const char* typed : {"2.5", "2,5"}) {
        window.ComboBoxRange->SetText(typed);
        window.OnChangeRange(nullptr);
        EXPECT_FLOAT_EQ(form->State.InputRange, 2.5f) << typed;
        window.Edit2->SetText(typed);
        EXPECT_TRUE(window.FormClose()) << typed;
        EXPECT_FLOAT_EQ(window.SamplingRate, 2.5f) << typed;
    }

    const float rate = 2.5f;
    // Mask 0x4 sets the rate field from a float.
    window.SetFields(0x4, &rate);
    EXPECT_EQ(window.Edit2->Text(), numbers.rate);
    // Shown again in the other language, the numbers take its point.
    window.ComboBoxRange->SetItemIndex(3);
    // Languages 0 and 1 swap here, so each instance checks the switch the other way round.
    window.SetLanguage(1 - numbers.language);
    EXPECT_EQ(window.Edit2->Text(), numbers.language == 1 ? "2.5" : "2,5");
    EXPECT_EQ(window.ComboBoxRange->Text(), numbers.language == 1 ? "2.5" : "2,5");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OpenDataWindowNumbers,
    testing::Values(WindowNumbers{"English", 0, {"1", "2", "2.048", "2.5", "5", "10"}, "1.0", "2.5"},
                    WindowNumbers{"Russian", 1, {"1", "2", "2,048", "2,5", "5", "10"}, "1,0", "2,5"}),
    [](const testing::TestParamInfo<WindowNumbers>& info) { return std::string(info.param.label); });

TEST_F(DataFileWindows, OpenDataWindowLanguageKeepsTheOrder)
{
    TOpenDataWindowForm window(form->State, form->Settings->Device, form.get());
    // The chosen order survives a language change while its items are re-translated.
    window.ComboBox2->SetItemIndex(1);
    window.SetLanguage(1);
    EXPECT_EQ(window.ComboBox2->ItemIndex(), 1);
    EXPECT_EQ(window.ComboBox2->Item(1), QString::fromUtf8("Возрастающий"));
    window.SetLanguage(2);
    EXPECT_EQ(window.windowTitle(), "Open Data");
}

TEST_F(DataFileWindows, ProgressAnimationRunsOnlyWhileActive)
{
    // The progress bar runs to 100, and the animation is active only between the calls that turn
    // it on and off.
    TFormProgressSave window(form.get());
    EXPECT_FALSE(window.AnimateSave->Active());
    EXPECT_EQ(window.ProgressBarSave->maximum(), 100);
    window.AnimateSave->SetActive(true);
    EXPECT_TRUE(window.AnimateSave->Active());
    window.AnimateSave->SetActive(false);
    EXPECT_FALSE(window.AnimateSave->Active());
}

}  // namespace
