// A pending file on a file system that refuses it says the system's own reason, so that the
// user reads why the file could not be written, and leaves nothing behind.
#include "platform/pending_file.h"
#include "tests/support/small_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// One refusal case: the name used in the test name, how to prepare the disk, the file to write
// relative to the disk, and the errno expected.
struct Refusal {
    const char* name;
    std::function<bool(SmallFileSystem&)> prepare;  // false: the file system could not be made so
    const char* file;
    int error;
};

// Writes kept.cfg before remounting, so the existing-file case has something to replace; returns
// false when the remount cannot be done.
bool ReadOnly(SmallFileSystem& disk)
{
    WriteTextFile(disk.File("kept.cfg"), "old");
    return disk.MakeReadOnly();
}

class PendingFileRefused : public testing::TestWithParam<Refusal> { };

TEST_P(PendingFileRefused, SaysTheSystemsReasonAndLeavesTheFolderAsItWas)
{
    SmallFileSystem disk;
    // Skipped, not failed, where no small file system can be mounted; Reason says why.
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Reason();
    ASSERT_TRUE(GetParam().prepare(disk)) << disk.Reason();
    // Recounts the folder on each call; equal counts before and after show that no temporary or
    // partial file stayed behind.
    const auto entries = [&] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(disk.Path()))
            ++n;
        return n;
    };
    const std::size_t before = entries();

    PendingFile file;
    // Open itself may already fail, for example in a missing folder; then the error must come from
    // Open. When Open succeeds, Commit has to report the refusal.
    if (file.Open(disk.File(GetParam().file))) {
        file.Write("new content", 11);
        EXPECT_FALSE(file.Commit());
    }
    // strerror prints the readable reason when the errno differs.
    EXPECT_EQ(file.Error(), GetParam().error) << std::strerror(file.Error());
    EXPECT_EQ(entries(), before);
}

// Each case is named by its Refusal::name.
INSTANTIATE_TEST_SUITE_P(FileSystems, PendingFileRefused,
                         testing::Values(Refusal{"ReadOnlyExistingFile", ReadOnly, "kept.cfg", EROFS},
                                         Refusal{"ReadOnlyNewFile", ReadOnly, "new.cfg", EROFS},
                                         Refusal{"Full",
                                                 [](SmallFileSystem& disk) {
                                                     // A full disk leaves no room for the new content, so
                                                     // ENOSPC is expected.
                                                     disk.Fill();
                                                     return true;
                                                 },
                                                 "new.cfg", ENOSPC},
                                         Refusal{"NoSuchFolder", [](SmallFileSystem&) { return true; },
                                                 "missing/new.cfg", ENOENT},
                                         Refusal{"FileNobodyMayWrite",
                                                 [](SmallFileSystem& disk) {
                                                     WriteTextFile(disk.File("locked.cfg"), "old");
                                                     // 0444 lets nobody write the file; a failing chmod
                                                     // fails the case through prepare.
                                                     return ::chmod(disk.File("locked.cfg").c_str(), 0444) == 0;
                                                 },
                                                 "locked.cfg", EACCES}),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
