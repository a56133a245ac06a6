/*
 * Checks the program's path and version, where per-user folders are resolved and created, total
 * memory, and the status pause length. The user folder tests run once for each folder kind through
 * a parameter table. One of them runs its check in a child that gives up root, so that a read-only
 * install folder forces the fallback to a private user folder.
 */
#include "platform/sleep.h"
#include "platform/system_info.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_root.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(SystemInfo, ProgramPathAndDirectoryNameTheRunningProgram)
{
    char expected[PATH_MAX];
    // readlink does not add a terminating null, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", expected, sizeof expected);
    ASSERT_GT(length, 0);
    const std::string path(expected, static_cast<std::size_t>(length));
    EXPECT_EQ(ProgramPath(), path);
    const std::string directory = ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '/');
    EXPECT_EQ(path.substr(0, directory.size()), directory);
    // No slash after the directory part means the directory is the program's immediate parent.
    EXPECT_EQ(path.find('/', directory.size()), std::string::npos);
}

struct FolderCase {
    const char* label;
    UserFolder kind;
    const char* variable;
    // Path below HOME used when the variable is unset, empty or relative. It ends with a slash so
    // the expected path can be built by concatenation.
    const char* underHome;
};

class UserFolders : public testing::TestWithParam<FolderCase> { };

TEST_P(UserFolders, FollowTheirVariableWhenAbsoluteElseTheHomeFolder)
{
    const FolderCase& folder = GetParam();
    const ScopedEnvironmentVariable home("HOME", "/home/someone");
    {
        const ScopedEnvironmentVariable variable(folder.variable, "/var/folders");
        EXPECT_EQ(UserFolderPath(folder.kind), "/var/folders/quorvi/");
    }
    // A null value, an empty value and a relative path each fall back to the folder under HOME.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/folders"}) {
        const ScopedEnvironmentVariable variable(folder.variable, ignored);
        EXPECT_EQ(UserFolderPath(folder.kind), std::string("/home/someone/") + folder.underHome + "quorvi/");
    }
}

TEST_P(UserFolders, AWritableProgramDirectoryIsKept)
{
    const TempDir directory;
    const ScopedEnvironmentVariable variable(GetParam().variable, directory.File("folders").c_str());
    EXPECT_EQ(WritableDirectory(GetParam().kind), ProgramDirectory());
    EXPECT_EQ(WritableOr(directory.Path(), GetParam().kind), directory.Path());
    // A writable directory is returned as is, and the user folder is not created as a side effect.
    EXPECT_FALSE(fs::exists(directory.File("folders")));
}

// As a user who may read the installed program's folder but not write it.
TEST_P(UserFolders, AFolderTheUserCannotWriteGivesTheUserFolderMadePrivate)
{
    SKIP_UNLESS_CHILD_CAN_GIVE_UP_ROOT();
    const TempDir directory;
    LetChildThrough(directory.Path());
    const std::string installed = directory.File("installed/");
    fs::create_directory(installed);
    MakeReadOnly(installed);
    const std::string home = directory.File("home/");
    MakeChildFolder(home);
    const std::string expected = home + "folders/quorvi/";
    const ScopedEnvironmentVariable variable(GetParam().variable, (home + "folders").c_str());

    // The comparison runs inside the unprivileged child, and only its exit status, 0 for a match,
    // comes back.
    const int status = RunWithoutRoot([&] { return WritableOr(installed, GetParam().kind) == expected ? 0 : 1; });

    EXPECT_EQ(status, 0);
    ASSERT_TRUE(fs::is_directory(expected));
    // Both the new folder and its parent "folders" must be created with owner-only access (0700).
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(home + "folders").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(installed));
}

// The generator turns each label into the test name suffix, e.g.
// Kinds/UserFolders.AWritableProgramDirectoryIsKept/Data.
INSTANTIATE_TEST_SUITE_P(Kinds, UserFolders,
                         testing::Values(FolderCase{"Configuration", UserFolder::Configuration, "XDG_CONFIG_HOME",
                                                    ".config/"},
                                         FolderCase{"Data", UserFolder::Data, "XDG_DATA_HOME", ".local/share/"},
                                         FolderCase{"State", UserFolder::State, "XDG_STATE_HOME", ".local/state/"}),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

TEST(SystemInfo, TotalPhysicalMemoryMatchesTheSystem)
{
    const auto pages = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES));
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    // For example, 4,000,000 pages of 4096 bytes give 16,384,000,000 bytes.
    EXPECT_EQ(TotalPhysicalMemory(), pages * pageSize);
}

TEST(SystemInfo, VersionIsTheProjectVersion)
{
    EXPECT_STREQ(ProgramVersion(), EXPECTED_VERSION);
}

TEST(StatusPause, LastsAtLeastTheLengthSet)
{
    SetStatusPauseMs(20);
    // steady_clock cannot jump backwards, so the elapsed time is measured reliably.
    const auto start = std::chrono::steady_clock::now();
    StatusPause();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    // Resetting the length to 0 keeps later tests from pausing.
    SetStatusPauseMs(0);
}

}  // namespace
