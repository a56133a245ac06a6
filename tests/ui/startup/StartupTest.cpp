// The start-up of the main window against registries made from the build's, with parts
// left out; every question is answered by the test.
#include "tests/support/controls.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"
#include "platform/system_info.h"
#include "ui/MainWindowForm.h"
#include "ui/SecondCopyGuard.h"

#include <gtest/gtest.h>

#include <QDate>

#include <memory>
#include <string>

namespace {

class Startup : public testing::Test {
protected:
    void SetUp() override { SetStatusPauseMs(0); }

    // Counts the recorded message boxes whose text holds the given words; each match adds the
    // bool's 1. An empty string matches every message box, since find of "" returns 0.
    std::size_t MessagesContaining(const std::string& text) const
    {
        std::size_t count = 0;
        for (const RecordedQuestion& question : dialogs.Questions())
            count += question.kind == QuestionKind::MessageBox && question.text.find(text) != std::string::npos;
        return count;
    }

    // gtest builds a new fixture for each test, so the recorded questions and their counts start
    // empty in every test.
    TestDialogResponder dialogs;
};

TEST_F(Startup, BindsEveryComponentAndLoadsTheFirstBoard)
{
    StartupRegistry registry;
    auto form = std::make_unique<TMainWindowForm>();
    // With no part left out of the registry, start-up must finish without a single message box.
    ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    EXPECT_NE(form->State.Display, nullptr);
    EXPECT_NE(form->State.DisplayAA, nullptr);
    EXPECT_NE(form->State.SpectrumObject, nullptr);
    EXPECT_NE(form->State.OrvanstorFactory, nullptr);
    EXPECT_NE(form->State.TrelixFactory, nullptr);
    // The device list holds six entries and the first is chosen, which is why ADC is bound and Run
    // is enabled below.
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDevice")->count(), 6);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDevice")->currentIndex(), 0);
    EXPECT_NE(form->State.ADC, nullptr);
    EXPECT_TRUE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
    EXPECT_TRUE(Control<TSpeedButton>(form.get(), "SpeedButtonFFT")->isEnabled());
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxWindow")->count(), 3);
    EXPECT_NE(InstanceMutex, nullptr);
    EXPECT_NE(form->State.FileMapping, nullptr);
    // The form is destroyed before the last check, because its destruction is what is expected to
    // clear the global InstanceMutex.
    form.reset();
    EXPECT_EQ(InstanceMutex, nullptr);
}

// Beside the program when its folder is writable, else in the user's data folder.
TEST_F(Startup, TheDefaultAutosaveFileLiesInTheWritableDataDirectoryUnderTodaysDate)
{
    StartupRegistry registry;
    TMainWindowForm form;
    // Called without Start, so only this method sets the path and the checkbox.
    form.SetDefaultAutoSavePath();
    const QDate today = QDate::currentDate();
    // std::to_string adds no leading zeros, so day 5 of month 3 gives a folder named "5.3."
    // followed by the year.
    const std::string expected = WritableDirectory(UserFolder::Data) + "Data/" + std::to_string(today.day()) + "."
        + std::to_string(today.month()) + "." + std::to_string(today.year()) + "/data";
    EXPECT_EQ(Control<TEdit>(form.Settings, "Edit1")->Text().toStdString(), expected);
    EXPECT_TRUE(Control<TCheckBox>(form.Settings, "CheckBox6")->isEnabled());
}

TEST_F(Startup, TheGridPageShowsWhatThePlotDraws)
{
    StartupRegistry registry;
    TMainWindowForm form;
    ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
    const TSettingsWindowForm& s = *form.Settings;
    EXPECT_EQ(form.State.DisplayStyle.XCells, Control<TUpDown>(&s, "UpDownXCells")->Position());
    EXPECT_EQ(form.State.DisplayStyle.YCells, Control<TUpDown>(&s, "UpDownYCells")->Position());
    EXPECT_EQ(form.State.XCells, Control<TUpDown>(&s, "UpDownXCells")->Position());
    EXPECT_EQ(form.State.YCells, Control<TUpDown>(&s, "UpDownYCells")->Position());
    EXPECT_EQ(Control<QLabel>(&s, "LabelXCells")->text(),
              QString::number(Control<TUpDown>(&s, "UpDownXCells")->Position()));
    EXPECT_EQ(Control<QLabel>(&s, "LabelYCells")->text(),
              QString::number(Control<TUpDown>(&s, "UpDownYCells")->Position()));
    // The dB label is the only one that takes a suffix: position 70 would read "70db".
    EXPECT_EQ(Control<QLabel>(&s, "LabelDB")->text(),
              QString::number(Control<TUpDown>(&s, "UpDownDB")->Position()) + "db");
    EXPECT_EQ(Control<QLabel>(&s, "LabelAxisFont")->text(),
              QString::number(Control<TUpDown>(&s, "UpDownFont")->Position()));
}

TEST_F(Startup, WithoutDisplayLibrariesSaysSoAndFails)
{
    // The registry is built with the LUPANEL part left out, so neither display library can be
    // found.
    StartupRegistry registry({"LUPANEL"});
    auto form = std::make_unique<TMainWindowForm>();
    EXPECT_EQ(form->Start(), TMainWindowForm::StartupResult::Failed);
    EXPECT_GE(MessagesContaining(
                  "Can load neither display library, LUPANEL nor LUPANEL1\n\n"
                  "LUPANEL: no registry key HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Base library\\1.0\\LUPANEL "
                  "in the registry file "
                  + registry.FilePath()),
              1u);
    // Masking with MB_ICONMASK compares only the icon bits, so the button flags of the box do not
    // matter here.
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).flags & MB_ICONMASK, MB_ICONSTOP);
    // Every box that says so has the program's title and speaks English only, as the program does
    // before a configuration chose another language.
    for (const RecordedQuestion& question : dialogs.Questions()) {
        EXPECT_EQ(question.title, "Quorvi");
        // rfind with position 0 checks only for the prefix, so every question, not just the last
        // one, must open with the display-library message.
        EXPECT_EQ(question.text.rfind("Can load neither display library, LUPANEL nor LUPANEL1\n\nLUPANEL: ", 0), 0u)
            << question.text;
    }
    EXPECT_FALSE(form->isVisible());
    // A failed start shows no window and loads no board.
    EXPECT_EQ(form->State.ADC, nullptr);
    form.reset();
}

TEST_F(Startup, OneDisplayLibraryServesAlone)
{
    // With this part left out, only DisplayAA is bound. The quality button is then held down and
    // disabled, so it cannot be switched to the missing display.
    StartupRegistry registry({"LUPANEL]"});
    TMainWindowForm form;
    ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_EQ(form.State.Display, nullptr);
    ASSERT_NE(form.State.DisplayAA, nullptr);
    EXPECT_FALSE(Control<TSpeedButton>(&form, "SpdBtnHiQuol")->isEnabled());
    EXPECT_TRUE(Control<TSpeedButton>(&form, "SpdBtnHiQuol")->Down());
    EXPECT_TRUE(Control<QToolButton>(&form, "TBFader")->isEnabled());
}

TEST_F(Startup, WithoutSpectrumLibraryHidesTheSpectrumControlsSilently)
{
    // Leaving out the spectrum part raises no message box. The FFT button, the Window tab and the
    // dB setting are switched off, while the board still loads.
    StartupRegistry registry({"Fasorix"});
    TMainWindowForm form;
    ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    EXPECT_EQ(form.State.SpectrumObject, nullptr);
    EXPECT_FALSE(Control<TSpeedButton>(&form, "SpeedButtonFFT")->isEnabled());
    QTabWidget* pages = form.Settings->PageControl1;
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(form.Settings->Window)));
    EXPECT_FALSE(Control<TUpDown>(form.Settings, "UpDownDB")->isEnabled());
    EXPECT_NE(form.State.ADC, nullptr);
}

TEST_F(Startup, WithoutBoardsSaysSoAndTheWindowStillWorks)
{
    // Without drivers, start-up still counts as Ready. It gives exactly one warning, leaves no
    // board, selects no device (index -1) and disables Run.
    StartupRegistry registry({"Drivers"});
    TMainWindowForm form;
    ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_EQ(MessagesContaining("Failed to load any device driver"), 1u);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).flags & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(form.State.ADC, nullptr);
    EXPECT_EQ(Control<TComboBox>(form.Settings, "ComboBoxDevice")->currentIndex(), -1);
    EXPECT_FALSE(Control<TBitBtn>(&form, "ButtonRun")->isEnabled());
    EXPECT_TRUE(Control<TBitBtn>(form.Settings, "BitBtnOpen")->isEnabled());
    // The cancel answer is queued before the click, so the file dialog that Open raises is
    // answered by the responder.
    dialogs.QueueFileCancel();
    Control<TBitBtn>(form.Settings, "BitBtnOpen")->click();
    form.close();
}

TEST_F(Startup, AMissingStartConfigurationStillLoadsTheFirstBoard)
{
    StartupRegistry registry;
    const std::string missing = registry.Directory().File("absent.cfg");
    // The global start path names a file that is never written.
    StartConfigPath = missing;
    TMainWindowForm form;
    ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_NE(form.State.ADC, nullptr);
}

TEST_F(Startup, ADamagedStartConfigurationGivesTheDefaultsAndTheStatusSaysSo)
{
    StartupRegistry registry;
    const std::string defaults = registry.Directory().File("defaults.cfg");
    {
        // The inner scope destroys this form before the second form starts, so the second start
        // finds no running copy and asks no second-copy question.
        StartConfigPath = registry.Directory().File("absent.cfg");
        TMainWindowForm form;
        ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
        // These saved defaults are the reference for what a start on a damaged file must leave in
        // force.
        ASSERT_TRUE(form.session().SaveCustomCfg(defaults.c_str(), StartConfigArgument()));
    }
    const std::string damaged = registry.Directory().File("start.cfg");
    // The copied file holds no configuration key, which is what the status text below reports.
    WriteTextFile(damaged, ReadTextFile(std::string(std::getenv("QUORVI_TEST_DATA")) + "/config/binary.cfg"));
    StartConfigPath = damaged;
    TMainWindowForm form;
    ASSERT_EQ(form.Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_NE(form.State.ADC, nullptr);
    EXPECT_EQ(form.StatusBar1->PanelText(1).toStdString(),
              "Configuration not used, nothing was changed: " + damaged + " holds no configuration key");
    const std::string started = registry.Directory().File("started.cfg");
    ASSERT_TRUE(form.session().SaveCustomCfg(started.c_str(), StartConfigArgument()));
    // A byte-for-byte match shows that nothing was taken from the damaged file.
    EXPECT_EQ(ReadTextFile(started), ReadTextFile(defaults));
}

struct SecondCopyCase {
    const char* name;
    int answer;
    TMainWindowForm::StartupResult result;
    // answer is queued for the second copy's question; result and boardLoaded are what that answer
    // must lead to.
    bool boardLoaded;
};

class SecondCopy : public Startup, public testing::WithParamInterface<SecondCopyCase> { };

TEST_P(SecondCopy, AsksWhetherToGoOnFromTheSameDirectory)
{
    StartupRegistry registry;
    TMainWindowForm first;
    ASSERT_EQ(first.Start(), TMainWindowForm::StartupResult::Ready);
    IADCDevice* firstBoard = first.State.ADC;
    // The first form's board and mutex are kept, so that after the second form is gone it can be
    // checked that they were left alone.
    HANDLE firstMutex = InstanceMutex;
    {
        // Queued before Start, so the Yes/No question gets this answer instead of waiting for a
        // user.
        dialogs.QueueMessageBoxAnswer(GetParam().answer);
        TMainWindowForm second;
        EXPECT_EQ(second.Start(), GetParam().result);
        ASSERT_EQ(MessagesContaining("Continue loading program?"), 1u);
        EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).flags, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
        // Whatever the answer, the second copy never opens its own file mapping.
        EXPECT_EQ(second.State.FileMapping, nullptr);
        EXPECT_EQ(second.State.ADC != nullptr, GetParam().boardLoaded);
    }
    // Destroying the second form can change the global mutex, as destroying a form clears it.
    // Restoring it leaves the first form's teardown with its own handle.
    InstanceMutex = firstMutex;
    EXPECT_EQ(first.State.ADC, firstBoard);
    EXPECT_NE(first.State.FileMapping, nullptr);
}

// The name field becomes the test's suffix, giving Yes and No.
INSTANTIATE_TEST_SUITE_P(Answers, SecondCopy,
                         testing::Values(SecondCopyCase{"Yes", IDYES, TMainWindowForm::StartupResult::Ready, true},
                                         SecondCopyCase{"No", IDNO, TMainWindowForm::StartupResult::Declined, false}),
                         [](const testing::TestParamInfo<SecondCopyCase>& info) { return info.param.name; });

}  // namespace
