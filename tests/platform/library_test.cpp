/*
 * Tests the Win32-style library loader against small test libraries whose paths the build passes
 * in as macros, plus a file that is not a library. Each test library's DllMain reports to the
 * exported TestLibraryEvent, which appends to a shared event list that SetUp clears, so a test can
 * check exactly when attach and detach ran and in what order. StillMapped asks the system loader
 * directly whether a path is still loaded, so a test can tell that a FreeLibrary really unloaded
 * the library rather than only returning true. The tests also cover handle checks, file-name
 * buffer rules, data-object lookup and the code or data address checks.
 */
#include "platform/library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// Appended in call order by every library's DllMain; shared by all tests, so it is cleared in
// SetUp.
std::vector<std::string> events;
}

// The libraries declare this function without defining it and resolve it from the program when
// they load; default visibility keeps it exportable even where the build hides symbols by default.
extern "C" __attribute__((visibility("default"))) void TestLibraryEvent(const char* event)
{
    events.emplace_back(event);
}

namespace {

class LibraryTest : public ::testing::Test {
protected:
    // Tests compare whole event sequences, so events left over from an earlier test would make
    // them fail.
    void SetUp() override { events.clear(); }
};

bool StillMapped(const char* path)
{
    // RTLD_NOLOAD returns a handle only when the library is already loaded and never loads it
    // itself.
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    // A successful NOLOAD lookup raises the library's reference count, so it is dropped again at
    // once to leave the library's lifetime unchanged.
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST_F(LibraryTest, LoadsLibraryWithoutDllMainAndFindsItsFunctions)
{
    HMODULE module = LoadLibrary(PLAIN_LIBRARY);
    ASSERT_NE(module, nullptr) << LibraryLoadError();
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "TestLibraryAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // An unknown name yields null and leaves the module loaded, so the FreeLibrary below still
    // succeeds.
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    // With one load and one free, the count reaches zero and the library must be gone from the
    // process.
    EXPECT_FALSE(StillMapped(PLAIN_LIBRARY));
}

TEST_F(LibraryTest, DllMainSeesItsOwnExportsAndFileNameDuringAttach)
{
    HMODULE module = LoadLibrary(ATTACHING_LIBRARY);
    ASSERT_NE(module, nullptr) << LibraryLoadError();
    // The second and third events show that the handle is usable for lookups inside DllMain,
    // before LoadLibrary has returned it.
    const std::vector<std::string> expected = {"attach", "found StaticFactory",
                                               std::string("name ") + ATTACHING_LIBRARY};
    EXPECT_EQ(events, expected);
    char name[4096];
    // The returned length leaves out the terminating zero, so it equals the path's character
    // count.
    EXPECT_EQ(GetModuleFileName(module, name, sizeof name), std::string(ATTACHING_LIBRARY).size());
    EXPECT_STREQ(name, ATTACHING_LIBRARY);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LibraryTest, AttachesOnFirstLoadAndDetachesOnLastFree)
{
    HMODULE first = LoadLibrary(ATTACHING_LIBRARY);
    HMODULE second = LoadLibrary(ATTACHING_LIBRARY);
    ASSERT_NE(first, nullptr);
    // A second load of the same path gives the same handle and does not run the attach a second
    // time.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::count(events.begin(), events.end(), "attach"), 1);

    // Freeing one of two references must neither detach nor unmap the library.
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(std::count(events.begin(), events.end(), "detach"), 0);
    EXPECT_TRUE(StillMapped(ATTACHING_LIBRARY));

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(events.back(), "detach");
    EXPECT_FALSE(StillMapped(ATTACHING_LIBRARY));
    // The handle is no longer known once the last reference is gone, so a further free is refused.
    EXPECT_FALSE(FreeLibrary(first));
}

TEST_F(LibraryTest, RefusingDllMainFailsTheLoadAndClosesTheLibrary)
{
    EXPECT_EQ(LoadLibrary(REFUSING_LIBRARY), nullptr);
    // Exactly one event: a refused attach must not be followed by a detach call.
    EXPECT_EQ(events, std::vector<std::string>{"attach refused"});
    EXPECT_FALSE(StillMapped(REFUSING_LIBRARY));
    EXPECT_NE(LibraryLoadError().find("DllMain"), std::string::npos);
}

TEST_F(LibraryTest, MissingOrBrokenLibraryFailsWithAReason)
{
    // A missing path, an empty path and a file that is not a library each fail with a reason.
    for (const char* path : {"/nonexistent/libnothing.so", "", NOT_A_LIBRARY}) {
        EXPECT_EQ(LoadLibrary(path), nullptr) << path;
        EXPECT_FALSE(LibraryLoadError().empty()) << path;
    }
}

TEST_F(LibraryTest, ForeignHandlesAreRefused)
{
    int notAModule = 0;
    // The address of a local int was never returned by LoadLibrary, so every call must reject it.
    auto* bogus = reinterpret_cast<HMODULE>(&notAModule);
    char name[64];
    EXPECT_EQ(GetProcAddress(bogus, "DllMain"), nullptr);
    EXPECT_EQ(GetModuleFileName(bogus, name, sizeof name), 0u);
    EXPECT_FALSE(FreeLibrary(bogus));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(LibraryTest, NullModuleNamesTheProgram)
{
    char expected[PATH_MAX];
    // readlink does not append a zero, so the expected name is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", expected, sizeof expected);
    ASSERT_GT(length, 0);
    char name[PATH_MAX];
    EXPECT_EQ(GetModuleFileName(nullptr, name, sizeof name), static_cast<DWORD>(length));
    EXPECT_EQ(std::string(name), std::string(expected, static_cast<std::size_t>(length)));
    // A buffer of exactly the name's length has no room for the zero, and the call returns 0
    // instead of a cut-off name.
    EXPECT_EQ(GetModuleFileName(nullptr, name, static_cast<DWORD>(length)), 0u) << "no room for the zero";
}

TEST_F(LibraryTest, FindsOnlyDataObjectsOfTheLibraryItself)
{
    HMODULE attaching = LoadLibrary(ATTACHING_LIBRARY);
    HMODULE plain = LoadLibrary(PLAIN_LIBRARY);
    ASSERT_NE(attaching, nullptr);
    ASSERT_NE(plain, nullptr);
    // sizeof(int) matches the object's size; asking for one byte more below returns null.
    void* object = GetDataObject(attaching, "StaticFactory", sizeof(int));
    EXPECT_EQ(object, GetProcAddress(attaching, "StaticFactory"));
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(GetDataObject(attaching, "StaticFactory", sizeof(int) + 1), nullptr);  // smaller than asked
    EXPECT_EQ(GetDataObject(plain, "TestLibraryAnswer", 1), nullptr);                // a function
    // std::cout is found through the library's dependency on the C++ library, but is not its own.
    EXPECT_NE(GetProcAddress(attaching, "_ZSt4cout"), nullptr);
    // The same name found by GetProcAddress is refused here because it is defined in another
    // loaded object.
    EXPECT_EQ(GetDataObject(attaching, "_ZSt4cout", 1), nullptr);
    EXPECT_EQ(GetDataObject(plain, "NoSuchObject", 1), nullptr);
    EXPECT_EQ(GetDataObject(nullptr, "StaticFactory", 1), nullptr);
    EXPECT_TRUE(FreeLibrary(plain));
    EXPECT_TRUE(FreeLibrary(attaching));
}

TEST_F(LibraryTest, TellsCodeFromDataOfLoadedObjects)
{
    HMODULE plain = LoadLibrary(PLAIN_LIBRARY);
    ASSERT_NE(plain, nullptr);
    const void* function = GetProcAddress(plain, "TestLibraryAnswer");
    // A static constant lies in the program's own mapped data, unlike the stack local below.
    static const int constant = 5;
    EXPECT_TRUE(IsCodeAddress(function));
    EXPECT_TRUE(IsMappedData(function, 1));
    EXPECT_FALSE(IsCodeAddress(&constant));
    EXPECT_TRUE(IsMappedData(&constant, sizeof constant));
    const int onTheStack = 0;
    EXPECT_FALSE(IsMappedData(&onTheStack, sizeof onTheStack));
    EXPECT_FALSE(IsCodeAddress(nullptr));
    // An 8-byte range starting two bytes below the top of the address space would wrap around; it
    // must be reported as unmapped.
    EXPECT_FALSE(IsMappedData(reinterpret_cast<const void*>(~std::uintptr_t{0} - 2), 8));
    EXPECT_TRUE(FreeLibrary(plain));
}

}  // namespace
