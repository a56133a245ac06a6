#include "platform/sleep.h"
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <unistd.h>

namespace {

TEST(SystemInfo, ProgramPathAndDirectoryNameTheRunningProgram) {
    char expected[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", expected, sizeof expected);
    ASSERT_GT(length, 0);
    const std::string path(expected, static_cast<std::size_t>(length));
    EXPECT_EQ(ProgramPath(), path);
    const std::string directory = ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), '/');
    EXPECT_EQ(path.substr(0, directory.size()), directory);
    EXPECT_EQ(path.find('/', directory.size()), std::string::npos);
}

TEST(SystemInfo, WritableDataDirectoryIsTheProgramsWhenItCanBeWritten) {
    EXPECT_EQ(WritableDataDirectory(), ProgramDirectory());
}

TEST(SystemInfo, TotalPhysicalMemoryMatchesTheSystem) {
    const auto pages = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES));
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(TotalPhysicalMemory(), pages * pageSize);
}

TEST(SystemInfo, VersionIsTheProjectVersion) { EXPECT_STREQ(ProgramVersion(), EXPECTED_VERSION); }

TEST(StatusPause, LastsAtLeastTheLengthSet) {
    SetStatusPauseMs(20);
    const auto start = std::chrono::steady_clock::now();
    StatusPause();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    SetStatusPauseMs(0);
}

}  // namespace
