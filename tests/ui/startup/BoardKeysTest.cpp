// A window that does not set up the board its configuration names (another copy holds it, or
// its driver does not load) says so and saves the configuration's board keys unchanged.
#include "tests/support/controls.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/RunningCopy.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "Classes/mlog.h"
#include "platform/sleep.h"
#include "ui/MainWindowForm.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The value of each "Key value ; comment" line, blanks around it removed.
std::map<std::string, std::string> Entries(const std::string& text)
{
    // Keeps only each line's first word as the key and the rest, with leading blanks and "=" signs
    // and trailing blanks cut, as the value. For example, "Gains = 5 1 1\r" gives key "Gains" and
    // value "5 1 1", and "Device \"X\" ; note" gives "Device" and "\"X\"".
    std::map<std::string, std::string> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Without a ';' the find gives npos and substr keeps the whole line.
        const std::string content = line.substr(0, line.find(';'));
        std::istringstream words(content);
        std::string key;
        // Blank and comment-only lines have no first word and add no entry.
        if (!(words >> key))
            continue;
        std::string value;
        std::getline(words, value);
        // Cutting '=' with the blanks lets both "Key = value" and "Key value" give the same value.
        const std::size_t first = value.find_first_not_of(" =\t\r");
        // A key with nothing after it maps to an empty string.
        value = first == std::string::npos ? std::string() : value.substr(first);
        // On an empty value npos + 1 wraps to 0, so erase leaves it empty.
        value.erase(value.find_last_not_of(" \t\r") + 1);
        // A key that appears twice keeps its last value.
        entries[key] = value;
    }
    return entries;
}

// The twelve keys ExpectBoardKeysAsWritten compares; each must also be in its expected map, since
// at() throws on a key it lacks.
const char* const kBoardKeys[] = {"Device",         "BaseAddress",  "IRQ",          "DRQ",
                                  "BlockSize",      "SamplingRate", "Gain",         "FirstChannel",
                                  "ChannelsNumber", "Autorun",      "Gains",        "Channel"};

class KeptBoardKeys : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before any window is made, so every test in the fixture runs with a zero status
        // pause.
        SetStatusPauseMs(0);
        // Board "A" gets this switch for every test here, including the parameterised ones that
        // derive from this fixture.
        registry.AddBoardSwitch("A", "\"TimeScalePercent\"=dword:00000000");
    }

    // A configuration that names the board, as a window acquiring on it saved it.
    static void WriteConfiguration(const std::string& board)
    {
        // The values here must match ExpectBoardKeysAsWritten string for string; changing one
        // means changing the other.
        WriteTextFile(StartConfigPath,
                      "Language = 0\r\n"
                      "Device = \""
                          + board
                          + "\"\r\n"
                            "BaseAddress = 0x320\r\n"
                            "IRQ = 7\r\n"
                            "DRQ = 3\r\n"
                            "BlockSize = 3000\r\n"
                            "SamplingRate = 123456.000\r\n"
                            "Gain = 5\r\n"
                            "FirstChannel = 2\r\n"
                            "ChannelsNumber = 3\r\n"
                            "Autorun = 1\r\n"
                            "Gains = 5 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
                            "Channel = 2 4 3\r\n");
    }

    static void ExpectBoardKeysAsWritten(const std::string& board)
    {
        // operator[] on saved yields an empty string for a key the file lacks, so a dropped key
        // fails the comparison instead of throwing.
        auto saved = Entries(ReadTextFile(StartConfigPath));
        const std::map<std::string, std::string> expected = {
            {"Device", "\"" + board + "\""},
            {"BaseAddress", "0x320"},
            {"IRQ", "7"},
            {"DRQ", "3"},
            {"BlockSize", "3000"},
            {"SamplingRate", "123456.000"},
            {"Gain", "5"},
            {"FirstChannel", "2"},
            {"ChannelsNumber", "3"},
            {"Autorun", "1"},
            {"Gains", "5 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"},
            {"Channel", "2 4 3"}};
        for (const char* key : kBoardKeys)
            EXPECT_EQ(saved[key], expected.at(key)) << key;
    }

    // Declared before the derived fixture's inFolder, which reads this registry's directory while
    // it is built.
    StartupRegistry registry;
    TestDialogResponder dialogs;
};

TEST_F(KeptBoardKeys, TheSecondCopysWindowSaysWhyItHasNoBoardAndKeepsTheKeys)
{
    WriteConfiguration("SimBoardA");
    // The first copy must answer 0 before this window starts; it stays alive until the end of the
    // test.
    RunningCopy first;
    ASSERT_EQ(first.Answer(), 0);
    auto form = std::make_unique<TMainWindowForm>();
    // Queued before Start, because Start asks exactly one message box, as the count below checks.
    dialogs.QueueMessageBoxAnswer(IDYES);
    ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
    EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 1u);
    EXPECT_EQ(form->State.DeviceReady, 0);
    EXPECT_EQ(form->StatusBar1->PanelText(1),
              "The board is held by the other running copy; data files can still be opened");
    EXPECT_EQ(form->windowTitle(), "Quorvi [board held by the other copy, files only]");

    // The configuration is read back only after close, which is when it is written.
    form->close();
    ExpectBoardKeysAsWritten("SimBoardA");
}

// What a copy that never had the board would save (no block size, rate or channels) is not
// written over the configuration of the copy that has it.
TEST_F(KeptBoardKeys, ASecondCopyClosedLeavesTheConfigurationAsItWas)
{
    // The loop runs twice, without and with a Device line; after each close the file must be byte
    // for byte what was written.
    const std::string values = "BlockSize = 4096\r\nSamplingRate = 250000.000\r\nChannelsNumber = 2\r\n";
    for (const std::string& configuration : {"Language = 0\r\n" + values, "Device = \"SimBoardA\"\r\n" + values}) {
        WriteTextFile(StartConfigPath, configuration);
        // Declared inside the loop, so each pass's first copy ends before the next pass begins.
        RunningCopy first;
        ASSERT_EQ(first.Answer(), 0);
        auto form = std::make_unique<TMainWindowForm>();
        dialogs.QueueMessageBoxAnswer(IDYES);
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        form->close();
        EXPECT_EQ(ReadTextFile(StartConfigPath), configuration);
    }
}

TEST_F(KeptBoardKeys, ASecondCopyWithoutAConfiguredBoardSetsNoBoardUp)
{
    WriteTextFile(StartConfigPath, "Language = 0\r\n");
    RunningCopy first;
    ASSERT_EQ(first.Answer(), 0);
    auto form = std::make_unique<TMainWindowForm>();
    dialogs.QueueMessageBoxAnswer(IDYES);
    ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
    // The window has an ADC object but no set-up board, so Run stays disabled.
    EXPECT_NE(form->State.ADC, nullptr);
    EXPECT_EQ(form->State.DeviceReady, 0);
    EXPECT_FALSE(Control<TBitBtn>(form.get(), "ButtonRun")->isEnabled());
}

TEST_F(KeptBoardKeys, ChoosingABoardEndsTheKeptKeys)
{
    WriteConfiguration("SimBoardA");
    RunningCopy first;
    ASSERT_EQ(first.Answer(), 0);
    auto form = std::make_unique<TMainWindowForm>();
    dialogs.QueueMessageBoxAnswer(IDYES);
    ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
    // Choosing index 0 sets up a board, and from then on the closing save writes this window's own
    // values, not the kept ones.
    Choose(Control<TComboBox>(form->Settings, "ComboBoxDevice"), 0);
    ASSERT_EQ(form->State.DeviceReady, 1);
    form->close();
    auto saved = Entries(ReadTextFile(StartConfigPath));
    // The written configuration had Autorun 1, so 0 shows the kept keys were not used.
    EXPECT_EQ(saved["Autorun"], "0");
    EXPECT_EQ(saved["ChannelsNumber"], std::to_string(form->State.ChannelCount));
}

struct BrokenBoard {
    // Becomes the test name through the generator passed to INSTANTIATE_TEST_SUITE_P, so each
    // label must be unique and valid in a test name.
    const char* label;
    std::string pathLine;  // the registry's "path" line of the configured board, empty: no key at all
    std::string why;       // what the status bar says after "Board MyBoard could not be loaded: "
};

void PrintTo(const BrokenBoard& board, std::ostream* out)
{
    *out << board.label;
}

std::string BuildDirectory()
{
    // When QUORVI_BUILD_DIR is unset the directory is empty, so LibraryPath("SimBoardNoCaps")
    // gives "/lib/libSimBoardNoCaps.so" rather than a path under a build tree.
    const char* directory = std::getenv("QUORVI_BUILD_DIR");
    return directory ? directory : "";
}

std::string LibraryPath(const std::string& name)
{
    return BuildDirectory() + "/lib/lib" + name + ".so";
}

std::string TestLibraryPath(const std::string& name)
{
    // For example, with QUORVI_BUILD_DIR=/b, "function_factory" gives
    // "/b/tests/lib/libquorvi_test_function_factory.so".
    return BuildDirectory() + "/tests/lib/libquorvi_test_" + name + ".so";
}

class ConfiguredBoardNotLoaded : public KeptBoardKeys, public testing::WithParamInterface<BrokenBoard> {
protected:
    void SetUp() override
    {
        KeptBoardKeys::SetUp();
        // An empty pathLine leaves MyBoard with no registry key at all, which is the NotRegistered
        // case.
        if (!GetParam().pathLine.empty())
            registry.AddKey("Drivers\\1.0\\MyBoard", GetParam().pathLine);
        // Logging is switched on so the test can find the status text in the log file; TearDown
        // switches it off again so later tests run without it.
        LogEnabled = true;
    }
    void TearDown() override { LogEnabled = false; }

    // Built after the base class, so registry already exists; the working directory is the
    // registry's directory for the whole test.
    ScopedWorkingDirectory inFolder{registry.Directory().Path()};
};

TEST_P(ConfiguredBoardNotLoaded, IsNamedWithTheReasonAndKeptInTheConfiguration)
{
    WriteConfiguration("MyBoard");
    auto form = std::make_unique<TMainWindowForm>();
    ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
    const std::string status = form->StatusBar1->PanelText(1).toStdString();
    // rfind(prefix, 0) == 0 tests that the status starts with the prefix.
    EXPECT_EQ(status.rfind("Board MyBoard could not be loaded: ", 0), 0u) << status;
    EXPECT_NE(status.find(GetParam().why), std::string::npos) << status;
    // The same status line must also appear in the log file.
    EXPECT_NE(ReadTextFile(LogFilePath()).find(status), std::string::npos);
    // Another board serves meanwhile.
    EXPECT_EQ(form->State.DeviceReady, 1);

    form->close();
    ExpectBoardKeysAsWritten("MyBoard");
}

// These values are built during static initialisation, so BuildDirectory is read once, before any
// test runs.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ConfiguredBoardNotLoaded,
    testing::Values(
        BrokenBoard{"NotRegistered", "",
                    "no registry key HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\MyBoard"},
        BrokenBoard{"MissingFile", "\"path\"=\"/nonexistent/libMyBoard.so\"", "/nonexistent/libMyBoard.so: "},
        BrokenBoard{"NotALibrary", "\"path\"=\"" + BuildDirectory() + "/bin/registry.reg\"", "/bin/registry.reg: "},
        BrokenBoard{"PathOfAnotherType", "\"path\"=dword:00000001", "has no text value \"path\""},
        BrokenBoard{"PathTooLong", "\"path\"=\"/" + std::string(300, 'x') + "\"", "is longer than 255 bytes"},
        BrokenBoard{"NoFactory", "\"path\"=\"" + LibraryPath("SimBoardNoFactory") + "\"",
                    "libSimBoardNoFactory.so exports no StaticFactory factory object"},
        BrokenBoard{"FunctionAsFactory", "\"path\"=\"" + TestLibraryPath("function_factory") + "\"",
                    "libquorvi_test_function_factory.so exports no StaticFactory factory object"},
        BrokenBoard{"NoCapabilities", "\"path\"=\"" + LibraryPath("SimBoardNoCaps") + "\"",
                    "libSimBoardNoCaps.so: the driver does not tell its capabilities"}),
    [](const testing::TestParamInfo<BrokenBoard>& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// The journal's lines.
std::vector<std::string> JournalLines(const std::string& path)
{
    // Keeps whole lines; the analysis below needs each line's text after its first word as well.
    std::vector<std::string> lines;
    std::istringstream text(ReadTextFile(path));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Board C with autorun, a rate, a size and two channels: what it was sent and what closing saved.
class BoardAwayAtStart : public testing::Test {
protected:
    // applied stays empty when no matching record follows the last set-up.
    struct Outcome {
        std::string applied;  // the first record the board took after its last set-up
        std::map<std::string, std::string> saved;
    };

    void SetUp() override { SetStatusPauseMs(0); }

    // The board is away at its first set-up and back 1.5 s later when away is set.
    Outcome StartAndClose(bool away)
    {
        // Local to each call, so the present and away runs use separate registry directories and
        // journals.
        StartupRegistry registry;
        TestDialogResponder dialogs;
        const std::string journal = registry.Directory().File("journal.txt");
        std::string switches = "\"TimeScalePercent\"=dword:00000000\n\"Journal\"=\"" + journal + "\"";
        // ReplugAfterMs 0x5dc is 1500 ms, the 1.5 s after which the board comes back; the set-up
        // result is forced only once.
        if (away)
            switches += "\n\"SetupResult\"=dword:fffffffd\n\"SetupResultTimes\"=dword:00000001"
                        "\n\"UnplugAfterMs\"=dword:00000001\n\"ReplugAfterMs\"=dword:000005dc";
        registry.AddBoardSwitch("C", switches);
        WriteTextFile(StartConfigPath,
                      "Language = 0\r\nDevice = \"SimBoardC\"\r\nAutorun = 1\r\n"
                      "SamplingRate = 100000\r\nBlockSize = 2048\r\nFirstChannel = 1\r\n"
                      "ChannelsNumber = 2\r\nChannel = 1 2 -1\r\n");
        auto form = std::make_unique<TMainWindowForm>();
        EXPECT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        form->show();
        // When away, the board is not ready at start, yet the wait below expects a run without any
        // click.
        EXPECT_EQ(form->State.DeviceReady, away ? 0 : 1);
        if (away)
            registry.AddBoardSwitch("C", "\"UnplugAfterMs\"=dword:00000000");  // once back, it stays
        // The run must come from the autorun within 10000 ms, after the board returns.
        EXPECT_TRUE(ProcessEventsUntil([&] { return form->State.Running == 1; }, 10000)) << "started by itself";
        EXPECT_EQ(form->StatusBar1->PanelText(1).toStdString(), "Device driver setup is ok");
        // Neither the present nor the away case may ask a question.
        EXPECT_EQ(dialogs.Count(QuestionKind::MessageBox), 0u);
        form->close();

        Outcome outcome;
        const std::vector<std::string> lines = JournalLines(journal);
        // Finds the last line beginning with "Setup"; with none, setUp stays 0 and the search
        // starts at the top.
        std::size_t setUp = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("Setup", 0) == 0)
                setUp = i;
        // Takes the first "Init mode=1" line with " -> 1" after it. For example, with lines
        // [Setup, Init mode=1 … -> 0, Setup, Init mode=1 … -> 1], setUp is 2 and applied is the
        // fourth line.
        for (std::size_t i = setUp; i < lines.size() && outcome.applied.empty(); ++i)
            if (lines[i].rfind("Init mode=1", 0) == 0 && lines[i].find(" -> 1") != std::string::npos)
                outcome.applied = lines[i];
        // Keys absent from the saved file come out as empty strings, so both outcomes compare all
        // nine keys.
        for (const char* key : {"Device", "Autorun", "SamplingRate", "BlockSize", "FirstChannel", "ChannelsNumber",
                                "Channel", "Gain", "Gains"})
            outcome.saved[key] = Entries(ReadTextFile(StartConfigPath))[key];
        return outcome;
    }
};

// It comes back as a board that was there from the start: the same record, started by the
// autorun, and closing saves what the user had.
TEST_F(BoardAwayAtStart, IsSetUpWithTheStartConfigurationWhenItComesBack)
{
    // The present run gives the reference record and saved keys that the away run must match
    // exactly.
    const Outcome present = StartAndClose(false);
    const Outcome away = StartAndClose(true);
    // Without a record in the present run, equal empty records would prove nothing.
    ASSERT_FALSE(present.applied.empty());
    EXPECT_EQ(away.applied, present.applied);
    EXPECT_EQ(away.saved, present.saved);
    EXPECT_EQ(away.saved.at("Autorun"), "1");
    EXPECT_EQ(away.saved.at("ChannelsNumber"), "2");
}

}  // namespace
