/*
 * Checks the named mutexes and named memory mappings used to keep a single instance running, as a
 * Windows-style API on top of the runtime directory. Each test makes names unique to its process
 * and test, and the fixture points XDG_RUNTIME_DIR at a fresh temporary folder. Child forks a
 * second process that creates or opens objects, reports one byte through a pipe and then stays
 * alive, so the parent can check them while that process holds them. Killing it with SIGKILL lets
 * the tests check what survives a process that never cleaned up.
 */
#include "platform/single_instance.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t MappingSize = 265;

class SingleInstance : public ::testing::Test {
protected:
    // Names of this test only, so that parallel runs never meet.
    std::string Name(const char* what) const
    {
        // Adding the pid and the test name keeps concurrent test binaries and sibling tests apart
        // even though they share a namespace.
        return std::string(what) + "-" + std::to_string(getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    TempDir runtimeDirectory;
    // Members are built in declaration order, so the temporary folder exists before its path is
    // put into the variable, and the variable is restored before the folder is deleted.
    ScopedEnvironmentVariable runtime{"XDG_RUNTIME_DIR", runtimeDirectory.Path().c_str()};
};

// A second process that runs body, tells the parent through a pipe, then waits to be killed.
class Child {
public:
    // The parent blocks in read until the child writes its byte. If the pipe or fork fails, or the
    // child cannot write, read gets nothing and result_ stays '?', so Succeeded is false. The body
    // runs in the child's copy of memory, so captured variables can be changed there without
    // affecting the parent.
    template <typename Body> explicit Child(Body body)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const char result = body() ? 'y' : 'n';
            if (write(fds[1], &result, 1) != 1)
                _exit(1);
            // The child never returns or exits normally, so handles it opened stay open until
            // Kill. This also keeps it from running the rest of the test binary.
            for (;;)
                pause();
        }
        close(fds[1]);
        if (read(fds[0], &result_, 1) != 1)
            result_ = '?';
        close(fds[0]);
    }
    ~Child() { Kill(); }
    bool Succeeded() const { return result_ == 'y'; }
    void Kill()
    {
        // Resetting pid_ to -1 after the first call makes a later Kill, or the destructor, do
        // nothing.
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    char result_ = '?';
};

// Returns true only for a non-null handle to a mutex that did not exist before. GetLastError is
// read before CloseHandle, which could overwrite it. Without an out parameter the handle is closed
// at once, so the check itself never keeps the name alive.
bool CreatesNewMutex(const std::string& name, HANDLE* handle = nullptr)
{
    HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
    const bool created = mutex && GetLastError() != ERROR_ALREADY_EXISTS;
    if (handle)
        *handle = mutex;
    else if (mutex)
        CloseHandle(mutex);
    return created;
}

TEST_F(SingleInstance, MutexReportsThatItExistedWhileAHandleIsOpen)
{
    const std::string name = Name("mutex");
    HANDLE first = nullptr;
    ASSERT_TRUE(CreatesNewMutex(name, &first));
    ASSERT_NE(first, nullptr);
    HANDLE second = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(CloseHandle(first));
    // Only the first handle is closed here, so the name must still exist.
    EXPECT_FALSE(CreatesNewMutex(name)) << "the second handle still holds it";
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_TRUE(CreatesNewMutex(name));
    // The second close of the same handle is expected to fail.
    EXPECT_FALSE(CloseHandle(second));
    EXPECT_EQ(CreateMutex(nullptr, FALSE, ""), nullptr);
}

TEST_F(SingleInstance, MutexOfAnotherProcessIsFreeAgainWhenThatProcessIsKilled)
{
    const std::string name = Name("mutex");
    // The child never closes held, so only the kill releases the mutex.
    Child other([&] {
        HANDLE held = nullptr;
        return CreatesNewMutex(name, &held);
    });
    ASSERT_TRUE(other.Succeeded());
    EXPECT_FALSE(CreatesNewMutex(name));
    other.Kill();
    EXPECT_TRUE(CreatesNewMutex(name));
}

TEST_F(SingleInstance, MappingCarriesTextToAnotherProcessAndEndsWithItsLastHandle)
{
    const std::string name = Name("map");
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str());
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, MappingSize));
    ASSERT_NE(view, nullptr);
    // Index 264 is the last byte of the 265-byte mapping.
    EXPECT_EQ(view[MappingSize - 1], 0) << "a new mapping is zeroed";
    std::strcpy(view, "/opt/quorvi/");
    EXPECT_TRUE(UnmapViewOfFile(view));
    // A view that is already unmapped cannot be unmapped again.
    EXPECT_FALSE(UnmapViewOfFile(view));

    Child reader([&] {
        HANDLE opened = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
        // Size 0 maps the whole object.
        auto* text = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        return text && std::strcmp(text, "/opt/quorvi/") == 0;
    });
    EXPECT_TRUE(reader.Succeeded());
    reader.Kill();

    HANDLE again = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str());
    ASSERT_NE(again, nullptr);
    // The parent's first handle is still open, so the name still exists after the reader is gone.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(CloseHandle(again));

    EXPECT_TRUE(CloseHandle(mapping));
    // Closing the creator's last handle removes the mapping, so opening it by name fails.
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), 2u);
}

TEST_F(SingleInstance, MappingLeftByAKilledProcessIsGoneAndCreatedAfresh)
{
    const std::string name = Name("map");
    Child creator([&] {
        HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str());
        auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (view)
            std::strcpy(view, "stale");
        return view != nullptr;
    });
    ASSERT_TRUE(creator.Succeeded());
    creator.Kill();

    // Memory left by a killed creator is not found by name. The next create starts zeroed, without
    // the "stale" text.
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str());
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[0], 0);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
}

TEST_F(SingleInstance, OnlyTheCreatorRemovesTheMapping)
{
    const std::string name = Name("map");
    Child creator([&] {
        HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str());
        return mapping && GetLastError() == 0;
    });
    ASSERT_TRUE(creator.Succeeded());
    HANDLE opened = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(CloseHandle(opened));
    HANDLE again = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    // Closing a handle obtained through OpenFileMapping must not remove a mapping that another
    // process created.
    EXPECT_NE(again, nullptr) << "closing an opened handle removed the creator's mapping";
    CloseHandle(again);
    creator.Kill();
    // The memory the killed creator left is replaced, and removed by its new creator.
    CloseHandle(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str()));
}

TEST_F(SingleInstance, AnotherRuntimeDirectoryIsAnotherNamespace)
{
    const std::string name = Name("map");
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str());
    ASSERT_NE(mapping, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    std::strcpy(view, "first");
    UnmapViewOfFile(view);

    TempDir otherRuntime;
    Child elsewhere([&] {
        // setenv runs only in the forked child, so the parent keeps the fixture's runtime
        // directory.
        setenv("XDG_RUNTIME_DIR", otherRuntime.Path().c_str(), 1);
        HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
        const bool mutexIsNew = mutex && GetLastError() == 0;
        HANDLE own = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, MappingSize, name.c_str());
        const bool mappingIsNew = own && GetLastError() == 0;
        auto* text = static_cast<char*>(MapViewOfFile(own, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        const bool empty = text && text[0] == 0;
        if (text)
            std::strcpy(text, "second");
        CloseHandle(own);
        return mutexIsNew && mappingIsNew && empty;
    });
    EXPECT_TRUE(elsewhere.Succeeded());

    HANDLE opened = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    ASSERT_NE(opened, nullptr);
    auto* text = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(text, nullptr);
    // The child wrote "second" into its own mapping under the same name, yet the parent's mapping
    // still holds "first".
    EXPECT_STREQ(text, "first");
    UnmapViewOfFile(text);
    CloseHandle(opened);
    CloseHandle(mapping);
}

TEST_F(SingleInstance, BadMappingRequestsFail)
{
    const std::string name = Name("map");
    // A size of zero is refused.
    EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, name.c_str()), nullptr);
    // A null file handle is refused. Anonymous memory needs INVALID_HANDLE_VALUE.
    EXPECT_EQ(CreateFileMapping(nullptr, nullptr, PAGE_READWRITE, 0, 16, name.c_str()), nullptr);
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, name.c_str());
    ASSERT_NE(mapping, nullptr);
    // A view one byte larger than the 16-byte mapping is refused, and so is an offset of 8.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 17), nullptr);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 8, 0), nullptr);
    HANDLE mutex = CreateMutex(nullptr, FALSE, Name("mutex").c_str());
    // A mutex handle cannot be mapped as memory.
    EXPECT_EQ(MapViewOfFile(mutex, FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
    CloseHandle(mutex);
    CloseHandle(mapping);
}

}  // namespace
