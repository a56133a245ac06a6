// The program itself, started offscreen on the simulated boards with a start configuration,
// acquiring for a moment and closed as a user closes it.
#include "tests/support/temp_dir.h"
#include "tests/ui/startup/ProgramProcess.h"
#include "tests/ui/startup/StartupRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int CountLinesStartingWith(const std::string& path, const std::string& start)
{
    std::ifstream file(path);
    int count = 0;
    for (std::string line; std::getline(file, line);)
        count += line.rfind(start, 0) == 0;
    return count;
}

// Runs the program with the arguments; its exit status, or -1 when it did not end normally.
int RunProgram(const std::vector<std::string>& arguments)
{
    ProgramProcess program(arguments);
    return program.WaitForEnd(60000) ? program.ExitStatus() : -1;
}

TEST(ProgramRun, AcquiresWithAutorunAndSavesItsConfigurationOnClose)
{
    StartupRegistry registry;
    const std::string journal = registry.Directory().File("journal.txt");
    registry.AddBoardSwitch("A", "\"Journal\"=\"" + journal + "\"");
    const std::string config = registry.Directory().File("start.cfg");
    WriteTextFile(config,
                  "Language = 0                  ;\r\n"
                  "Device = \"SimBoardA\"          ;\r\n"
                  "Autorun = 1                   ;\r\n");
    ScopedEnvironmentVariable closeLater("QUORVI_CLOSE_AFTER_MS", "3000");

    ASSERT_EQ(RunProgram({"/c", config}), 0);

    EXPECT_GT(CountLinesStartingWith(journal, "GetData"), 0);
    EXPECT_EQ(ReadTextFile(journal).substr(ReadTextFile(journal).rfind("Stop")), "Stop -> 1\nRelease\n");
    // Saved while acquiring, so the next start acquires again.
    const std::string saved = ReadTextFile(config);
    const auto autorun = saved.find("Autorun");
    ASSERT_NE(autorun, std::string::npos);
    const auto value = saved.find_first_not_of(" =", autorun + 7);
    EXPECT_EQ(saved.compare(value, 1, "1"), 0);
}

// "/c" takes the path whole, however long: it is read and saved there, and nothing appears
// at a shortened path.
TEST(ProgramRun, AStartConfigurationOfAnyPathLengthIsReadAndSaved)
{
    StartupRegistry registry;
    std::string directory = registry.Directory().Path();
    while (directory.size() < 290)
        directory += "configurations-of-the-laboratory/";
    std::filesystem::create_directories(directory);
    const std::string config = directory + "start.cfg";
    WriteTextFile(config,
                  "Language = 0                  ;\r\n"
                  "FadingRate = 37               ;\r\n");
    ScopedEnvironmentVariable closeLater("QUORVI_CLOSE_AFTER_MS", "1000");

    ASSERT_EQ(RunProgram({"/c", config}), 0);

    const std::string saved = ReadTextFile(config);
    EXPECT_NE(saved.find("MainWindowRect"), std::string::npos) << "saved at close";
    const auto fading = saved.find("FadingRate");
    ASSERT_NE(fading, std::string::npos);
    EXPECT_EQ(saved.compare(saved.find_first_not_of(" =", fading + 10), 2, "37"), 0) << "read at start";
    EXPECT_FALSE(std::filesystem::exists(config.substr(0, 259)));
}

}  // namespace
