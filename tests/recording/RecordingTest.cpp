// The program run on each simulated board, in time and in spectrum mode, with the trigger on
// and off, with and without autosave, must do again byte for byte what it did when its
// recording under tests/data/recording/<case>/ was made: board.txt, the board's call journal;
// display.txt, the calls on the display; autosave.txt, the files autosave wrote; config.cfg,
// the configuration saved when the window closed. QUORVI_RECORD=1 makes the recordings anew.
#include "tests/recording/RecordedProgram.h"
#include "tests/recording/Recordings.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Blocks taken one click at a time, then in one run stopped by a click.
constexpr int kSteps = 2;
constexpr int kRunBlocks = 2;

struct RecordingCase {
    std::string board;  // preset "A" .. "E"
    bool spectrum;
    bool trigger;
    bool autosave;

    std::string Name() const
    {
        return "Board" + board + (spectrum ? "_Spectrum" : "_Time") + (trigger ? "_TriggerOn" : "_TriggerOff")
            + (autosave ? "_AutosaveOn" : "_AutosaveOff");
    }

    friend void PrintTo(const RecordingCase& c, std::ostream* out) { *out << c.Name(); }
};

std::vector<RecordingCase> AllCases()
{
    std::vector<RecordingCase> cases;
    for (const char* board : {"A", "B", "C", "D", "E"})
        for (bool spectrum : {false, true})
            for (bool trigger : {false, true})
                for (bool autosave : {false, true})
                    cases.push_back({board, spectrum, trigger, autosave});
    return cases;
}

// Two channels of small blocks, one block per click; the trigger (the board's own where it has
// one, the program's on board E) on a rising edge at level 0 of channel 0's sine.
std::string StartConfiguration(const RecordingCase& c)
{
    return "Device = \"SimBoard" + c.board
        + "\" ;\r\n"
          "MainWindowRect = 10 10 1000 700 ;\r\n"
          "BlockSize = 1024 ;\r\n"
          "Channel = 0 1 -1 ;\r\n"
          "CycleMode = 1 ;\r\n"
          "XScale = 1 ;\r\n"
          "YScale = 1 ;\r\n"
          "AnalisysMode = "
        + (c.spectrum ? "1" : "0")
        + " ;\r\n"
          "Synchronization = "
        + (c.trigger ? "1" : "0") + " ;\r\n";
}

// The build's registry with the recording display in place of both display libraries, and
// the journals of the board and the display switched on.
void WriteRegistry(const StartupRegistry& registry, const RecordingCase& c)
{
    const TempDir& folder = registry.Directory();
    registry.AddKey("Base library\\1.0\\LUPANEL", "\"path\"=\"" RECORDING_DISPLAY "\"");
    registry.AddKey("Base library\\1.0\\LUPANEL1", "\"path\"=\"" RECORDING_DISPLAY_ANTIALIASED "\"");
    registry.AddKey("Simulation\\Display", "\"Journal\"=\"" + folder.File("display.txt") + "\"");
    registry.AddBoardSwitch(c.board,
                            "\"TimeScalePercent\"=dword:00000000\n"
                            "\"Seed\"=dword:00000001\n"
                            "\"Journal\"=\""
                                + folder.File("board.txt") + "\"");
}

class Recording : public testing::TestWithParam<RecordingCase> {
protected:
    static void SetUpTestSuite()
    {
        SetStatusPauseMs(0);
        // The spectrum library's portable kernels give the same numbers on every processor.
        setenv("FASORIX_KERNELS", "plain", 1);
    }
};

TEST_P(Recording, RunMatchesItsRecording)
{
    const RecordingCase& c = GetParam();
    StartupRegistry registry({"LUPANEL"});
    const TempDir& folder = registry.Directory();
    WriteRegistry(registry, c);
    WriteTextFile(folder.File("start.cfg"), StartConfiguration(c));
    TestDialogResponder dialogs;
    {
        RecordedProgram program(folder.File("board.txt"));
        ASSERT_TRUE(program.Start());
        if (c.autosave)
            program.SwitchAutosaveOn(folder.File("autosave/data"));
        for (int block = 0; block < kSteps; ++block)
            ASSERT_TRUE(program.AcquireOneBlock()) << "block " << block;
        ASSERT_TRUE(program.RunAndStopAfter(kRunBlocks));
        if (c.autosave)
            program.SwitchAutosaveOff();
        program.Close();
    }
    EXPECT_EQ(dialogs.MessageBoxTexts(), "");

    const auto file = [&](const char* name) {
        return WithoutDirectory(ReadTextFile(folder.File(name)), folder.Path());
    };
    const std::vector<Artefact> artefacts{
        {"board.txt", ComparableBoardJournal(file("board.txt"))},
        {"display.txt", file("display.txt")},
        {"autosave.txt", WithoutDirectory(FolderListing(folder.File("autosave")), folder.Path())},
        {"config.cfg", ReadableSettingsFile(file("start.cfg"))},
    };
    if (RewritingRecordings()) {
        WriteRecording(c.Name(), artefacts);
        return;
    }
    for (const Artefact& artefact : artefacts)
        if (const std::string difference = DifferenceFromRecording(c.Name(), artefact); !difference.empty())
            ADD_FAILURE() << difference;
}

INSTANTIATE_TEST_SUITE_P(Cases, Recording, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<RecordingCase>& info) { return info.param.Name(); });

// A recording whose case has left the table would never be compared again: rewriting drops it.
TEST(Recordings, EachBelongsToACase)
{
    std::vector<std::string> names;
    for (const RecordingCase& c : AllCases())
        names.push_back(c.Name());
    std::sort(names.begin(), names.end());
    if (RewritingRecordings()) {
        for (const std::string& recorded : RecordedCaseNames())
            if (!std::binary_search(names.begin(), names.end(), recorded))
                std::filesystem::remove_all(RecordingFolder(recorded));
        return;
    }
    EXPECT_EQ(RecordedCaseNames(), names);
}

}  // namespace
