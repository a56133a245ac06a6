// Setting the board up: error texts, the busy-IRQ retry, resource checks, caption and the
// hot-plug timer.
#include "tests/support/controls.h"
#include "tests/ui/drivers/DriverFixture.h"

#include "engine/DriverSetup.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/NoticeWindows.h"

namespace {

class DriverSetupTest : public DriverFixture { };

// Board D answers these codes for the bases after its two good ones.
constexpr int kBoardDErrors[] = {0, -1, -2, -3, -4, -5, -6, -7, -8, -10, -11, -12, -13, -14, -15, -16, -20};
// Bases 0 and 1 are board D's good ones, so kBoardDErrors[k] comes from base 2 + k; -2, at k = 2,
// is base 4.
constexpr int kFirstErrorBase = 2;
// This is the IRQ combo index for no interrupt, after IRQs 5, 7 and 10 at indexes 0 to 2.
constexpr int kNoInterruptIndex = 3;

// What the message box quotes for each code of board D, written out in both languages.
struct CodeTexts {
    int code;
    const char* english;
    const char* russian;
};

constexpr CodeTexts kExpectedErrorTexts[] = {
    {0, "Function is not supported", "Функция не поддерживается"},
    {-1, "Driver is not initialized (invalid base address)", "Драйвер не инициализирован (не указан базовый адрес)"},
    {-2, "Invalid parameter(s)", "Недопустимые значения параметров"},
    {-3, "Invalid base address", "Недопустимый базовый адрес"},
    {-4, "Invalid IRQ", "Недопустимый номер IRQ"},
    {-5, "Invalid DRQ", "Недопустимый номер DRQ"},
    {-6, "The requested DRQ is already in use", "Запрашиваемый DRQ занят"},
    {-7, "The requested IRQ is already in use", "Запрашиваемый IRQ занят"},
    {-10, "The board may be missing, or the driver Ferroquad.dll is not there",
     "Возможно плата не обнаружена или нет необходимого драйвера Ferroquad.dll"},
    {-11, "The driver Ferroquad.dll is there, but of the wrong version",
     "Драйвер Ferroquad.dll есть, но неправильной версии"},
    {-12, "The FPGA is not loaded", "XILINX не загружен"},
    {-13, "The driver has not been configured", "Драйвер не сконфигурирован"},
    {-14, "Failed to load the logic into the FPGA", "Не удалось загрузить логику в XILINX"},
    {-15, "Failed to load the program into the DSP", "Не удалось загрузить программу в ADSP процессор"},
    {-16, "The DSP program file is missing or invalid", "Плохой или отсутствует файл с программой для ADSP процессора"},
    {-20, "Parameters of the measurement are not specified", "Не заданы параметры измерения"},
};

// Linear search by code; language 1 picks Russian and any other value picks English, and a code
// with no entry gets the unknown-error text.
std::string ExpectedErrorText(int code, int language)
{
    for (const CodeTexts& text : kExpectedErrorTexts)
        if (text.code == code)
            return language == 1 ? text.russian : text.english;
    return language == 1 ? "Не определённый код ошибки" : "Unknown error";
}

TEST(DriverErrorTextTest, FindsTheFirstEntryAndFallsBackToTheLast)
{
    EXPECT_STREQ(FindDriverErrorText(-1).text.english, "Driver is not initialized (invalid base address)");
    EXPECT_STREQ(FindDriverErrorText(-1).text.russian, "Драйвер не инициализирован (не указан базовый адрес)");
    EXPECT_STREQ(FindDriverErrorText(-8).text.english, "Unknown error");
    EXPECT_STREQ(FindDriverErrorText(-8).text.russian, "Не определённый код ошибки");
    // Code 1, success, has its own entry.
    EXPECT_STREQ(FindDriverErrorText(1).text.english, "Ok!");
    EXPECT_STREQ(FindDriverErrorText(-20).text.russian, "Не заданы параметры измерения");
}

class SetupErrorTest : public DriverFixture, public testing::WithParamInterface<int> { };

TEST_P(SetupErrorTest, EveryErrorOfBoardDIsShownWithItsTextInTheChosenLanguage)
{
    // 0 is English and 1 is Russian, matching ExpectedErrorText.
    const int language = GetParam();
    AddDriver("SimBoardD", "D");
    SetSwitches("D", {});
    MakeWindow();
    // Set before LoadBoard, which reuses this window.
    form->State.Language = language;
    LoadBoard(0);
    ASSERT_TRUE(form->State.SetupDone);
    // Each code is tried in turn on the same loaded driver, with the questions cleared first, so
    // each setup must raise exactly one message box.
    for (int k = 0; k < static_cast<int>(std::size(kBoardDErrors)); ++k) {
        const int code = kBoardDErrors[k];
        dialogs.ClearQuestions();
        form->State.ChosenBaseIndex = kFirstErrorBase + k;
        form->session().SetupDevice(false, false);
        // For example, code -3 in English expects the error line, then "Invalid base address" in
        // quotes, then "with the code -3", each on its own line.
        const std::string quoted = "\"" + ExpectedErrorText(code, language) + "\"";
        const std::string expected = language == 1
            ? "При настройке драйвера произошла ошибка:\n" + quoted + "\nс кодом " + std::to_string(code)
            : "The driver reported an error:\n" + quoted + "\nwith the code " + std::to_string(code);
        ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u) << code;
        const RecordedQuestion& message = dialogs.Last(QuestionKind::MessageBox);
        EXPECT_EQ(message.text, expected);
        EXPECT_EQ(message.title, AppTitle);
        EXPECT_EQ(message.flags & MB_ICONMASK, MB_ICONERROR);
        // A failed setup clears SetupDone and readiness, disables Run and drops the board from the
        // window title.
        EXPECT_FALSE(form->State.SetupDone) << code;
        EXPECT_EQ(form->State.DeviceReady, 0) << code;
        EXPECT_FALSE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled()) << code;
        EXPECT_EQ(form->windowTitle().toStdString(), AppTitle);
        EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(),
                  language == 1 ? "Не удалось настроить драйвер" : "Could not set up the device driver");
    }
    // The driver stays loaded: good resources set it up again.
    form->State.ChosenBaseIndex = 1;
    // Base 1 is one of D's good bases.
    form->session().SetupDevice(false, false);
    EXPECT_TRUE(form->State.SetupDone);
    EXPECT_TRUE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Languages, SetupErrorTest, testing::Values(0, 1));

TEST_F(DriverSetupTest, BusyIrqChosenInTheComboWarnsOnceAndRetriesWithoutInterrupt)
{
    UsePreset("D");
    // D's default setup uses no interrupt.
    ASSERT_EQ(form->State.SetupIrqIndex, kNoInterruptIndex);
    // Setup lines so far, so that only the ones the choice causes are counted.
    const std::size_t setups = Calls("D", "Setup").size();
    dialogs.ClearQuestions();
    Choose(Control<TComboBox>(form->Settings, "ComboBoxIRQ"), 2);  // IRQ 10: Setup answers -7
    const std::vector<std::string> calls = Calls("D", "Setup");
    // Two Setup calls: IRQ 10 is tried first, then the retry with irq=0x0 after -7.
    ASSERT_EQ(calls.size(), setups + 2);
    EXPECT_NE(calls[setups].find("irq=0x8000000A"), std::string::npos) << calls[setups];
    EXPECT_NE(calls[setups + 1].find("irq=0x0"), std::string::npos) << calls[setups + 1];
    // There is one warning for the busy IRQ, and the retry leaves NotifyMode 0 with the setup
    // done.
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(
        dialogs.Last(QuestionKind::MessageBox).text.rfind("The chosen interrupt (IRQ) is used by another device", 0),
        0u);
    EXPECT_EQ(form->State.NotifyMode, 0);
    EXPECT_TRUE(form->State.SetupDone);
}

TEST_F(DriverSetupTest, BusyIrqFromTheWorkerRetriesSilently)
{
    UsePreset("D");
    dialogs.ClearQuestions();
    // Index 2 is set directly rather than through the combo: the -7 is retried with no message
    // box.
    form->State.ChosenIrqIndex = 2;
    form->session().SetupDevice(false, false);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    EXPECT_EQ(form->State.NotifyMode, 0);
    EXPECT_EQ(form->State.DeviceReady, 1);
}

TEST_F(DriverSetupTest, AFreeIrqSetsTheBoardUpInInterruptMode)
{
    UsePreset("D");
    // IRQ 5 is free, so the board is set up with it: NotifyMode becomes 5 and the setup IRQ index
    // becomes 0.
    Choose(Control<TComboBox>(form->Settings, "ComboBoxIRQ"), 0);  // IRQ 5
    EXPECT_EQ(form->State.NotifyMode, 5);
    EXPECT_EQ(form->State.SetupIrqIndex, 0);
}

TEST_F(DriverSetupTest, IrqHeldByAnotherDeviceIsRefusedOnceTheBoardIsSetUp)
{
    UsePreset("D");
    const std::size_t setups = Calls("D", "Setup").size();
    dialogs.ClearQuestions();
    Choose(Control<TComboBox>(form->Settings, "ComboBoxIRQ"), 1);  // IRQ 7, clear in the free mask
    // Once the board is set up, a busy IRQ is refused before Setup: one message, the combo back to
    // no interrupt and no new Setup call.
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxIRQ")->ItemIndex(), kNoInterruptIndex);
    EXPECT_EQ(Calls("D", "Setup").size(), setups);
}

TEST_F(DriverSetupTest, IrqHeldByAnotherDeviceBeforeASuccessfulSetupFallsBackToNoInterrupt)
{
    UsePreset("D");
    // Base 4 answers -2, so the board is left not set up.
    form->State.ChosenBaseIndex = kFirstErrorBase + 2;  // -2
    form->session().SetupDevice(false, false);
    ASSERT_FALSE(form->State.SetupDone);
    // Back to good base 0 before choosing the busy IRQ 7.
    form->State.ChosenBaseIndex = 0;
    const std::size_t setups = Calls("D", "Setup").size();
    dialogs.ClearQuestions();
    Choose(Control<TComboBox>(form->Settings, "ComboBoxIRQ"), 1);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxIRQ")->ItemIndex(), kNoInterruptIndex);
    // Without a successful setup, the busy IRQ leads to one Setup with no interrupt, which
    // succeeds.
    EXPECT_EQ(Calls("D", "Setup").size(), setups + 1);
    EXPECT_TRUE(form->State.SetupDone);
}

TEST_F(DriverSetupTest, DmaChannelHeldByAnotherDeviceIsRefused)
{
    UsePreset("D");
    const std::size_t setups = Calls("D", "Setup").size();
    dialogs.ClearQuestions();
    // DMA 3 is busy: the combo returns to index 0 and no Setup is made.
    Choose(Control<TComboBox>(form->Settings, "ComboBoxDRQ"), 1);  // DMA 3, clear in the free mask
    ASSERT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(dialogs.Last(QuestionKind::MessageBox).text.rfind("The chosen DMA channel is used by another device", 0),
              0u);
    EXPECT_EQ(Control<TComboBox>(form->Settings, "ComboBoxDRQ")->ItemIndex(), 0);
    EXPECT_EQ(Calls("D", "Setup").size(), setups);
}

TEST_F(DriverSetupTest, CaptionAndBoardTextCarryNameSerialNumberAndVersion)
{
    UsePreset("A");
    // The title gets the name and serial number in brackets; the board text adds the library
    // version line, and panel 2 shows the interface.
    EXPECT_EQ(form->windowTitle().toStdString(), AppTitle + " [Simulated board A s/n 100123]");
    EXPECT_EQ(form->State.BoardCaption, "Simulated board A\n№ 100123\nLibrary version: 2.1.0.17");
    EXPECT_EQ(form->StatusBar1->PanelText(2), "USB 2.0");
}

TEST_F(DriverSetupTest, CaptionWithoutSerialNumberHasTheNameOnly)
{
    UsePreset("D");
    // D reports no serial number: there is no s/n in the title and no № line in the board text,
    // and panel 2 stays empty.
    EXPECT_EQ(form->windowTitle().toStdString(), AppTitle + " [Simulated board D]");
    EXPECT_EQ(form->State.BoardCaption, "Simulated board D\nLibrary version: 3.2.1.0");
    EXPECT_EQ(form->StatusBar1->PanelText(2), "");
}

TEST_F(DriverSetupTest, LightSetupAfterASuccessfulOneLeavesCaptionAndControlsAlone)
{
    UsePreset("A");
    const std::string boardText = form->State.BoardCaption;
    // A marker title shows whether the next setup rewrites it.
    form->setWindowTitle("kept");
    TComboBox* bases = Control<TComboBox>(form->Settings, "ComboBoxBase");
    // Choosing the base already chosen sets the board up again lightly.
    Choose(bases, bases->ItemIndex());
    EXPECT_EQ(form->windowTitle(), "kept");
    EXPECT_EQ(form->State.DeviceReady, 1);
    // The board is still the one named: its text is not "Not connected.".
    EXPECT_EQ(form->State.BoardCaption, boardText);
}

TEST_F(DriverSetupTest, AFailedBoardTestIsSilentAndLeavesTheRunButtonDisabled)
{
    // TestResult 0 makes A's test fail.
    UsePreset("A", {Dword("TestResult", 0)});
    dialogs.ClearQuestions();
    ClickTo(Control<TCheckBox>(form->Settings, "CheckBoxTest"), true);  // which sets the board up again
    EXPECT_EQ(form->State.DeviceReady, 0);
    EXPECT_FALSE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
    // One Test call, made by the repeated setup.
    EXPECT_EQ(Calls("A", "Test").size(), 1u);
}

TEST_F(DriverSetupTest, HotPlugBoardNotConnectedShowsTheWarningWindow)
{
    std::string shown;
    // The warning window is answered with its label text recorded; the answer is queued before the
    // load that leads to the window.
    dialogs.QueueFormAnswer([&](QDialog& dialog) {
        shown = static_cast<TWarningWindowForm&>(dialog).Label1->text().toStdString();
        return QDialog::Accepted;
    });
    UsePreset("C", {Dword("Connected", 0)});
    // Connected 0 makes board C report itself away at setup, which shows on status panel 1.
    EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), "Device is disconnected");
    // The window is awaited from the event loop.
    ASSERT_TRUE(ProcessEventsUntil([&] { return dialogs.Count(QuestionKind::Form) == 1; }));
    EXPECT_EQ(dialogs.Last(QuestionKind::Form).title, "Warning");
    EXPECT_EQ(shown.rfind("Please check the connection of the external", 0), 0u) << shown;
    EXPECT_EQ(form->State.DeviceConnected, 0);
    EXPECT_EQ(form->State.DeviceReady, 0);
    // The disconnected board is not set up and raises no message box.
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
}

TEST_F(DriverSetupTest, HotPlugBoardWithoutControllerInformationPointsToTheBios)
{
    // SetupResult -11 on hot-plug board C gives this warning, not the error box that board D shows
    // for -11.
    UsePreset("C", {Dword("SetupResult", -11)});
    const RecordedQuestion& message = dialogs.Last(QuestionKind::MessageBox);
    EXPECT_EQ(message.text.rfind("Could not get the information about the interface", 0), 0u);
    EXPECT_EQ(message.flags & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_EQ(form->State.DeviceConnected, 0);
}

}  // namespace
