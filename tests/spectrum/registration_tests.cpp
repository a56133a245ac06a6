// Registration of libFasorix.so by regsvr into a test registry file, and lookup the way the
// program finds the library: HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\Base library\1.0\Fasorix.
#include "platform/registry.h"
#include "tests/spectrum/fasorix_library.h"
#include "tests/support/test_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fasorix {
namespace {

// The key regsvr should write for this library; the tests read its "path" and "UIName" values back
// the way the program looks the library up.
constexpr const char* ProgramKey = "SOFTWARE\\Brenmark LTD\\Base library\\1.0\\Fasorix";

// Runs build/bin/regsvr with the arguments; its exit code.
int RunRegsvr(std::vector<std::string> arguments)
{
    // Without QUORVI_BUILD_DIR, regsvr is looked for under ./bin of the current directory.
    const char* buildDir = std::getenv("QUORVI_BUILD_DIR");
    const std::string program = std::string(buildDir ? buildDir : ".") + "/bin/regsvr";
    // execv expects the program as argv[0] too; the list is taken by value, so the caller's vector
    // is left as it was.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    // argv points into the strings of arguments, so arguments must stay alive until execv; the
    // trailing null ends the list as execv requires.
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    // In the child, a failing execv ends it with _exit(127), skipping the forked copy's atexit
    // handlers and gtest state, and the test then sees 127.
    if (child == 0) {
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which none of the exit codes the tests expect (0, 1, 2)
    // can match.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The REG_SZ value of a key below HKEY_LOCAL_MACHINE; empty when absent or of another type.
std::string ReadString(const char* key, const char* name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return {};
    char value[4096] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    const LONG result = RegQueryValueEx(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(handle);
    // A value of any other type, such as REG_DWORD, also gives "", so a caller cannot tell it from
    // an absent one.
    return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

// True when the key opens for reading; its values are not looked at.
bool KeyExists(const char* key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

TEST(Registration, LibraryRegisteredByRegsvrIsFoundWhereTheProgramLooks)
{
    TestRegistry registry;
    // Only the library path is given, with no --key: this library writes its key itself, unlike
    // the one without self-registration below, where regsvr then exits with 2.
    ASSERT_EQ(RunRegsvr({testing::FasorixPath()}), 0);

    const std::string path = ReadString(ProgramKey, "path");
    ASSERT_FALSE(path.empty()) << registry.Read();
    EXPECT_EQ(ReadString(ProgramKey, "UIName"), "IFASORIX");
    // Loaded from the path read back rather than from FasorixPath(), so the registered path itself
    // is what gets checked.
    HMODULE module = LoadLibrary(path.c_str());
    IComponentFactory* factory = testing::FactoryOf(module);
    ASSERT_NE(factory, nullptr) << LibraryLoadError();
    IFasorix* object = testing::CreateSpectrumObject(factory);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->Setup(1024, 6, false));
    // Release is expected to return 0, the count left once this only reference is dropped.
    EXPECT_EQ(object->Release(), 0);
    FreeLibrary(module);
}

TEST(Registration, UnregisteringRemovesTheKeyAndFailsWhenItIsAbsent)
{
    TestRegistry registry;
    ASSERT_EQ(RunRegsvr({testing::FasorixPath()}), 0);
    EXPECT_EQ(RunRegsvr({"-u", testing::FasorixPath()}), 0);
    EXPECT_FALSE(KeyExists(ProgramKey));
    // With the key gone a second unregistration must fail, both through regsvr and through
    // DllUnregisterServer called directly, which returns E_FAIL.
    EXPECT_NE(RunRegsvr({"-u", testing::FasorixPath()}), 0);

    HMODULE module = LoadLibrary(testing::FasorixPath().c_str());
    auto unregister = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, "DllUnregisterServer"));
    ASSERT_NE(unregister, nullptr);
    EXPECT_EQ(unregister(), E_FAIL);
    FreeLibrary(module);
}

TEST(Registration, LibraryWithoutSelfRegistrationGetsThePathUnderTheGivenKey)
{
    TestRegistry registry;
    const std::string library = testing::BuiltLibraryPath("../tests/lib/libunregistering_component.so");
    const char* key = "SOFTWARE\\Brenmark LTD\\Drivers\\1.0\\Plain";
    EXPECT_EQ(RunRegsvr({library}), 2) << "without --key there is nowhere to write";
    // --key takes the part of the key below its first two levels; the full key read back is the
    // one above.
    ASSERT_EQ(RunRegsvr({library, "--key", "Drivers\\1.0\\Plain"}), 0);
    const std::string path = ReadString(key, "path");
    EXPECT_NE(path.find("libunregistering_component.so"), std::string::npos) << path;
    // Stored as an absolute path even though the library was named with "../".
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(RunRegsvr({"-u", library, "--key", "Drivers\\1.0\\Plain"}), 0);
    EXPECT_FALSE(KeyExists(key));
}

TEST(Registration, UnloadableLibraryOrBadArgumentsChangeNothing)
{
    // The registry starts as the bare .reg header, so any write by regsvr would show up as a
    // change in Read().
    TestRegistry registry("Windows Registry Editor Version 5.00\n");
    const std::string before = registry.Read();
    // Exit 1 for a library that cannot be loaded; exit 2 for no arguments, or for --key without
    // its value.
    EXPECT_EQ(RunRegsvr({registry.Directory().File("missing.so")}), 1);
    EXPECT_EQ(RunRegsvr({}), 2);
    EXPECT_EQ(RunRegsvr({testing::FasorixPath(), "--key"}), 2);
    EXPECT_EQ(registry.Read(), before);
}

}  // namespace
}  // namespace fasorix
