// A configuration loaded by the session in the order the program loads it, then saved again, on
// each simulated board: every key the file held comes back as it was, whether the file holds
// every key, other values, or leaves some keys out. (The gains are left as the board's save wrote
// them: which gain control is in use is still the window's to record.)
#include "tests/components/boards/board_harness.h"
#include "tests/engine/session/FakeSessionView.h"

#include "engine/ConfigKeys.h"
#include "engine/session/Session.h"
#include "tests/support/saved_config.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LoadSaveCase {
    const char* name;
    const char* preset;
    // Entries put in place of those the board's own save wrote.
    std::map<std::string, std::string> changed;
    // Keys left out of the file.
    std::vector<std::string> dropped;
};

std::string KeyOfLine(const std::string& line)
{
    const std::size_t equals = line.find(" =");
    return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

// The saved text with the case's entries changed and its keys left out.
std::string Edited(const std::string& saved, const LoadSaveCase& c)
{
    std::istringstream lines(saved);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        const std::string key = KeyOfLine(line);
        if (std::find(c.dropped.begin(), c.dropped.end(), key) != c.dropped.end())
            continue;
        if (const auto change = c.changed.find(key); change != c.changed.end())
            line = key + " = " + change->second + "\r";
        out += line + "\n";
    }
    return out;
}

class LoadSaveTest : public testing::TestWithParam<LoadSaveCase> {
protected:
    LoadSaveTest() { view.session = &session; }

    ~LoadSaveTest() override
    {
        session.ReleaseBoardAndComponents();
        session.FreeComponentLibraries();
    }

    // The case's board listed alone and chosen as a user chooses it, set up.
    void ChooseTheBoard()
    {
        const std::string preset = GetParam().preset;
        registry.AddDriver("SimBoard" + preset, BoardLibraryPath(preset));
        registry.SetSwitch(preset, "TimeScalePercent", 0);
        ASSERT_EQ(session.DiscoverBoards(), 1);
        session.State.DeviceIndex = 0;
        session.BoardChosen();
        ASSERT_TRUE(session.State.DeviceReady);
    }

    std::string Save(const std::string& name)
    {
        const std::string path = dir.File(name);
        EXPECT_TRUE(session.SaveCustomCfg(path.c_str(), nullptr));
        return ReadTextFile(path);
    }

    TempDir dir;
    BoardRegistry registry;
    FakeSessionView view;
    Session session{view};
};

TEST_P(LoadSaveTest, ALoadedConfigurationIsSavedBackAsItWas)
{
    ChooseTheBoard();
    const std::string file = Edited(Save("board.cfg"), GetParam());
    const std::string loaded = dir.File("loaded.cfg");
    WriteTextFile(loaded, file);

    ASSERT_EQ(session.LoadCustomCfg(true, loaded.c_str()), 2);
    const std::string saved = Save("saved.cfg");

    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i) {
        const std::string key = keys[i].name;
        const std::string held = EntryValue(file, key);
        if (held != "<missing>") {
            EXPECT_EQ(EntryValue(saved, key), held) << key;
        }
    }
}

const LoadSaveCase kCases[] = {
    {"BoardAAsSaved", "A", {}, {}},
    {"BoardAOtherValues", "A",
     {{"SamplingRate", "100000.000"}, {"BlockSize", "4096"}, {"FirstChannel", "2"}, {"ChannelsNumber", "3"},
      {"Channel", "2 4 3"}},
     {}},
    {"BoardAWithoutStoredChannelsAndGains", "A", {{"FirstChannel", "1"}, {"ChannelsNumber", "2"}}, {"Channel", "Gains"}},
    // A packet size chosen: "none" (-1) is shown as the list's first size, and saved so.
    {"BoardBAsSaved", "B", {{"PacketSizeIndex", "0"}}, {}},
    // A range of the file's own stays only when chosen by hand; otherwise the board's own is taken.
    {"BoardBOtherValues", "B",
     {{"PacketSizeIndex", "2"},
      {"SamplingRate", "200000.000"},
      {"Range", "2.500"},
      {"ManualInput", "1"},
      {"SyncLevel", "-20"}},
     {}},
    {"BoardCAsSaved", "C", {}, {}},
    {"BoardCTwoChannels", "C",
     {{"SamplingRate", "5000.000"}, {"FirstChannel", "0"}, {"ChannelsNumber", "2"}, {"Channel", "0 1 -1"}},
     {}},
    {"BoardDAsSaved", "D", {}, {}},
    {"BoardDTwoChannels", "D",
     {{"SamplingRate", "5000.000"}, {"FirstChannel", "0"}, {"ChannelsNumber", "2"}, {"Channel", "0 1 -1"}},
     {}},
    {"BoardDWithoutRateAndSize", "D", {}, {"SamplingRate", "BlockSize"}},
    {"BoardEAsSaved", "E", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(EachBoard, LoadSaveTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LoadSaveCase>& info) { return info.param.name; });

}  // namespace
