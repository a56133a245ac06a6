// The installed tree: `cmake --install` into a temporary prefix, then moved as a whole to
// another folder, where the program runs on the simulated boards without the build tree.
#include "tests/support/temp_dir.h"
#include "tests/support/without_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The process environment, which Environment walks entry by entry until the null that ends it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Install folder names relative to the prefix, given to the build as macros. Every installed path
// below is built from them rather than from fixed bin, lib or share folders.
const std::string BinDir = INSTALL_BINDIR;
const std::string LibDir = INSTALL_LIBDIR;
const std::string DataDir = INSTALL_DATADIR;

struct Command {
    std::vector<std::string> arguments;  // the program first
    std::vector<std::string> environment;
    std::string directory;  // the current directory
};

// This process's environment without the variables named, with the settings added.
std::vector<std::string> Environment(const std::vector<std::string>& removed, const std::vector<std::string>& added)
{
    // An entry is dropped when its name, the text before the first =, is in removed; the added
    // settings are appended afterwards. So a name that is both removed and added ends up with only
    // the added value.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::find(removed.begin(), removed.end(), name) == removed.end())
            environment.push_back(text);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// In a child process: becomes the command; returns only when it could not.
int Become(const Command& command)
{
    // argv and envp point into the command's own strings, which outlive the exec call. Both arrays
    // end in nullptr, as exec requires.
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& setting : command.environment)
        envp.push_back(const_cast<char*>(setting.c_str()));
    envp.push_back(nullptr);
    if (::chdir(command.directory.c_str()) != 0)
        return 125;
    ::execvpe(argv[0], argv.data(), envp.data());
    // execvpe returns only when it fails. The 127 returned then is what
    // TheDesktopEntryPassesTheValidator reads as the tool being absent; 125 above marks a failed
    // change of folder instead.
    return 127;
}

int RunCommand(const Command& command)
{
    return RunInChild([&command] { return Become(command); });
}

// Binary mode keeps CR and zero bytes unchanged, and a file that cannot be opened yields an empty
// string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An ELF file begins with byte 0x7F followed by the letters ELF, and rfind at position 0 tests
// only that prefix. The literal is split so the hex escape does not swallow the E as another
// digit.
bool IsElf(const std::string& path)
{
    return ReadBytes(path).rfind("\x7f"
                                 "ELF",
                                 0)
        == 0;
}

// rfind(start, 0) is a prefix test, and each matching line adds 1 through the bool.
int CountLinesStartingWith(const std::string& path, const std::string& start)
{
    std::istringstream text(ReadTextFile(path));
    int count = 0;
    for (std::string line; std::getline(text, line);)
        count += line.rfind(start, 0) == 0;
    return count;
}

// The "path" value of each key of a registry file, by key.
std::map<std::string, std::string> RegisteredPaths(const std::string& file)
{
    // A line beginning with [ sets the current key. A line beginning with "path"=" yields the text
    // from offset 8 (the length of that prefix) up to the last quote. A path seen before any key
    // is filed under the empty key, and a key repeated later keeps its last path.
    std::map<std::string, std::string> paths;
    std::istringstream text(ReadTextFile(file));
    std::string key;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind('[', 0) == 0)
            key = line;
        else if (line.rfind("\"path\"=\"", 0) == 0)
            paths[key] = line.substr(8, line.rfind('"') - 8);
    }
    return paths;
}

// Every regular file under the folder, relative to it.
std::set<std::string> FilesUnder(const std::string& folder)
{
    // recursive_directory_iterator throws if the folder is missing. Folders themselves are not
    // listed, so an empty folder adds nothing.
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// The value of a key of a desktop entry's main group.
std::string DesktopEntryValue(const std::string& file, const std::string& key)
{
    // The first line that starts with key= anywhere in the file is returned, and the search does
    // not stop where the first group ends. An absent key gives an empty string.
    std::istringstream text(ReadTextFile(file));
    for (std::string line; std::getline(text, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

// The build installed once into a temporary prefix and moved from there to another folder.
class InstalledTree : public testing::Test {
protected:
    // Installs once for the whole suite into a prefix under a temporary root, then renames that
    // tree to elsewhere/quorvi, so no installed path still matches where cmake put it. If the
    // install fails, installed_ stays false and every test fails in SetUp.
    static void SetUpTestSuite()
    {
        root_ = new TempDir;
        LetChildThrough(root_->Path());
        const std::string prefix = root_->File("prefix");
        installed_ =
            RunCommand({{CMAKE_COMMAND, "--install", BuildDirectory(), "--prefix", prefix}, Environment({}, {}), "/"})
            == 0;
        if (!installed_)
            return;
        // rename creates only the last part of its target path, so elsewhere must already exist.
        fs::create_directory(root_->File("elsewhere"));
        fs::rename(prefix, Moved(""));
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

    // getenv returns null when QUORVI_BUILD_DIR is unset, and a std::string cannot be built from
    // null, so the variable must be set before the suite runs.
    static std::string BuildDirectory() { return std::getenv("QUORVI_BUILD_DIR"); }
    static std::string Moved(const std::string& relative) { return root_->File("elsewhere/quorvi/") + relative; }
    static std::string Registry() { return Moved(BinDir + "/registry.reg"); }
    static std::string Program() { return Moved(BinDir + "/quorvi"); }

    // The program offscreen with the user folders given, closed as a user closes it after three
    // seconds; nothing of the test's environment points it at the build tree.
    static Command ProgramCommand(const std::string& userFolders, const std::vector<std::string>& arguments,
                                  const std::string& directory)
    {
        // The program's path comes first so Become executes it. The removed variables are the ones
        // that could lead the program to the build tree or to the tester's own folders. Each user
        // folder name is appended directly to userFolders, so userFolders is expected to end with
        // a separator.
        Command command{{Program()}, {}, directory};
        command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
        command.environment =
            Environment({"QUORVI_REGISTRY", "LD_LIBRARY_PATH", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                         "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"},
                        {"QT_QPA_PLATFORM=offscreen", "QUORVI_CLOSE_AFTER_MS=3000", "HOME=" + userFolders + "home",
                         "XDG_CONFIG_HOME=" + userFolders + "config", "XDG_DATA_HOME=" + userFolders + "data",
                         "XDG_STATE_HOME=" + userFolders + "state", "XDG_RUNTIME_DIR=" + userFolders + "runtime"});
        for (const char* folder : {"home", "config", "data", "state", "runtime"})
            MakeChildFolder(userFolders + folder);
        return command;
    }

    static TempDir* root_;
    static bool installed_;
};

TempDir* InstalledTree::root_ = nullptr;
bool InstalledTree::installed_ = false;

// The installed registry file as it was, whatever a test adds to it.
class RegistryAsInstalled {
public:
    // The file is read once, at construction. Add always writes that first content plus the new
    // sections, so a second Add replaces the first rather than adding to it. The destructor writes
    // the first content back even when an assertion ends the test early.
    RegistryAsInstalled(const std::string& path) : path_(path), content_(ReadTextFile(path)) { }
    ~RegistryAsInstalled() { WriteTextFile(path_, content_); }
    void Add(const std::string& sections) const { WriteTextFile(path_, content_ + sections); }

private:
    std::string path_;
    std::string content_;
};

// Lines end in CRLF, and each value is padded before its semicolon. FadingRate 37 is the value the
// user-folder test looks for again in the saved file, to show the file was read.
const char* const StartConfiguration = "Language = 0                  ;\r\n"
                                       "Device = \"SimBoardA\"          ;\r\n"
                                       "Autorun = 1                   ;\r\n"
                                       "FadingRate = 37               ;\r\n";

// A registry section that gives simulated board A a journal file; the GetData lines in that
// journal show that blocks were read.
std::string JournalSwitch(const std::string& journal)
{
    return "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmark LTD\\Simulation\\A]\n\"Journal\"=\"" + journal + "\"\n";
}

TEST_F(InstalledTree, HoldsTheProgramToolsHelpRegistryLibrariesAndDesktopFilesByTheGnuDirectories)
{
    // The expected tree is exact: the fixed files plus one library per component named in the
    // build's registry, taken by file name. Any file missing or added fails the comparison.
    std::set<std::string> expected = {BinDir + "/quorvi",
                                      BinDir + "/regsvr",
                                      BinDir + "/registry.reg",
                                      BinDir + "/Quorvi.html",
                                      DataDir + "/applications/quorvi.desktop",
                                      DataDir + "/icons/hicolor/scalable/apps/quorvi.svg",
                                      LibDir + "/libquorvi-platform.so",
                                      LibDir + "/libquorvi-platform-qt.so"};
    for (const auto& [key, path] : RegisteredPaths(BuildDirectory() + "/bin/registry.reg"))
        expected.insert(LibDir + "/" + fs::path(path).filename().string());
    EXPECT_EQ(FilesUnder(Moved("")), expected);
    // others_exec must be set so that a user other than the one who installed can run both
    // programs.
    for (const char* program : {"quorvi", "regsvr"})
        EXPECT_NE(fs::status(Moved(BinDir + "/" + program)).permissions() & fs::perms::others_exec, fs::perms::none);
}

TEST_F(InstalledTree, TheRegistryNamesEveryComponentByItsLibraryRelativeToTheRegistrysFolder)
{
    // Keys from the build's registry are matched against the installed one. Each installed path
    // must be relative, keep the built library's file name, and resolve from the bin folder.
    const auto built = RegisteredPaths(BuildDirectory() + "/bin/registry.reg");
    const auto installed = RegisteredPaths(Registry());
    ASSERT_FALSE(built.empty());
    ASSERT_EQ(installed.size(), built.size());
    for (const auto& [key, path] : built) {
        ASSERT_EQ(installed.count(key), 1u) << key;
        const std::string& named = installed.at(key);
        EXPECT_NE(named.front(), '/') << key;
        EXPECT_EQ(fs::path(named).filename(), fs::path(path).filename()) << key;
        EXPECT_TRUE(fs::exists(Moved(BinDir + "/" + named))) << key << ": " << named;
    }
}

// Debugging information names the sources for a debugger and is left out; everything the
// programs and libraries use when they run is searched.
TEST_F(InstalledTree, NoInstalledFileNamesTheBuildOrSourceTree)
{
#ifdef QUORVI_SANITIZED_BUILD
    GTEST_SKIP() << "a sanitizer build keeps source and build paths in its instrumentation data, outside the "
                    "debugging information that stripping removes";
#endif
    // Each ELF file is first passed through objcopy --strip-debug into the scratch folder, so only
    // what remains at run time is searched. Each stripped copy overwrites the one before it.
    const TempDir scratch;
    for (const std::string& file : FilesUnder(Moved(""))) {
        std::string searched = Moved(file);
        if (IsElf(searched)) {
            const std::string stripped = scratch.File("stripped");
            ASSERT_EQ(RunCommand({{OBJCOPY_COMMAND, "--strip-debug", searched, stripped}, Environment({}, {}), "/"}),
                      0);
            searched = stripped;
        }
        const std::string bytes = ReadBytes(searched);
        // Both folder strings are searched for as raw bytes anywhere in the file.
        EXPECT_EQ(bytes.find(BuildDirectory()), std::string::npos) << file;
        EXPECT_EQ(bytes.find(QUORVI_SOURCE_DIR), std::string::npos) << file;
    }
}

TEST_F(InstalledTree, TheMovedProgramAcquiresOnTheSimulatedBoard)
{
    // The program reads the configuration named after /c, runs offscreen from the user folder
    // until it closes itself, and must leave GetData lines in the journal and a saved window
    // rectangle in that configuration.
    const TempDir user;
    const std::string journal = user.File("journal.txt");
    const RegistryAsInstalled registry(Registry());
    registry.Add(JournalSwitch(journal));
    const std::string config = user.File("start.cfg");
    WriteTextFile(config, StartConfiguration);

    EXPECT_EQ(RunCommand(ProgramCommand(user.Path(), {"/c", config}, user.Path())), 0);

    EXPECT_GT(CountLinesStartingWith(journal, "GetData"), 0) << ReadTextFile(journal);
    EXPECT_NE(ReadTextFile(config).find("MainWindowRect"), std::string::npos) << "saved at close";
}

// With LD_LIBRARY_PATH and QUORVI_REGISTRY removed, the moved tool must load its libraries from
// its new place. Exit status 2 is what it gives when called with no arguments.
TEST_F(InstalledTree, TheMovedToolsRun)
{
    // Started without arguments, regsvr answers with its usage.
    EXPECT_EQ(RunCommand({{Moved(BinDir + "/regsvr")}, Environment({"LD_LIBRARY_PATH", "QUORVI_REGISTRY"}, {}), "/"}),
              2);
}

// A user who may run the installed program but not write into its folder, started from that
// folder: the configuration is read from and saved to the user's configuration folder, the
// trace log goes to the user's state folder, the autosave folder's home is made in the user's
// data folder, and nothing is written beside the program.
TEST_F(InstalledTree, AUserWhoCannotWriteTheProgramsFolderKeepsEverythingInTheUserFolders)
{
    SKIP_UNLESS_CHILD_CAN_GIVE_UP_ROOT();
    const TempDir user;
    LetChildThrough(user.Path());
    const std::string journal = user.File("state/journal.txt");
    const std::string bin = Moved(BinDir);
    // The added user section sets LogMode to 1; the test expects it to produce LOGFILE.TXT in the
    // user's state folder.
    const RegistryAsInstalled registry(Registry());
    registry.Add(JournalSwitch(journal)
                 + "\n[HKEY_CURRENT_USER\\software\\vantorel\\quorvi]\n\"LogMode\"=dword:00000001\n");
    const Command command = ProgramCommand(user.Path(), {}, bin);
    MakeChildFolder(user.File("config/quorvi"));
    WriteTextFile(user.File("config/quorvi/auto.cfg"), StartConfiguration);
    // When the test runs as root, the configuration is handed to the child's user, who must be
    // able to rewrite it at close.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(user.File("config/quorvi/auto.cfg").c_str(), ChildUserId, ChildGroupId), 0);
    }
    // The bin folder's files are listed before it becomes read-only, and compared after the run to
    // show nothing was written beside the program.
    const std::set<std::string> before = FilesUnder(bin);
    MakeReadOnly(bin);

    const int status = RunWithoutRoot([&command] { return Become(command); });

    LetChildThrough(bin);
    EXPECT_EQ(status, 0);
    EXPECT_GT(CountLinesStartingWith(journal, "GetData"), 0) << ReadTextFile(journal);
    const std::string saved = ReadTextFile(user.File("config/quorvi/auto.cfg"));
    EXPECT_NE(saved.find("MainWindowRect"), std::string::npos) << "saved at close";
    const auto fading = saved.find("FadingRate");
    ASSERT_NE(fading, std::string::npos);
    // fading + 10 skips the ten letters of FadingRate, and find_first_not_of then skips the spaces
    // and = before the value. The next two characters must be 37, so a default written in place of
    // the value read would fail.
    EXPECT_EQ(saved.compare(saved.find_first_not_of(" =", fading + 10), 2, "37"), 0) << "read at start";
    EXPECT_FALSE(ReadTextFile(user.File("state/quorvi/LOGFILE.TXT")).empty());
    EXPECT_TRUE(fs::is_directory(user.File("data/quorvi")));
    EXPECT_EQ(FilesUnder(bin), before);
}

TEST_F(InstalledTree, TheDesktopEntryStartsTheInstalledProgramWithItsIcon)
{
    const std::string entry = Moved(DataDir + "/applications/quorvi.desktop");
    EXPECT_EQ(ReadTextFile(entry).rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(DesktopEntryValue(entry, "Type"), "Application");
    // Exec's first word must name a file in the installed bin folder, and Icon plus .svg must name
    // a file starting with <svg.
    const std::string exec = DesktopEntryValue(entry, "Exec");
    EXPECT_TRUE(fs::exists(Moved(BinDir + "/" + exec.substr(0, exec.find(' '))))) << exec;
    const std::string icon =
        Moved(DataDir + "/icons/hicolor/scalable/apps/" + DesktopEntryValue(entry, "Icon") + ".svg");
    EXPECT_EQ(ReadTextFile(icon).rfind("<svg", 0), 0u) << icon;
    // Categories gets a leading ; so each category can be matched as ;Name; wherever it stands;
    // this relies on the list also ending in ;.
    const std::string categories = ";" + DesktopEntryValue(entry, "Categories");
    EXPECT_NE(categories.find(";Science;"), std::string::npos) << categories;
    EXPECT_NE(categories.find(";Electronics;"), std::string::npos) << categories;
}

TEST_F(InstalledTree, TheDesktopEntryPassesTheValidator)
{
    const Command validate{
        {"desktop-file-validate", Moved(DataDir + "/applications/quorvi.desktop")}, Environment({}, {}), "/"};
    const int status = RunCommand(validate);
    // 127 from Become means the validator could not be executed, so the test is skipped rather
    // than failed.
    if (status == 127)
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    EXPECT_EQ(status, 0);
}

}  // namespace
