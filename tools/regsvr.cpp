// regsvr [-u] library [--key "Section\Version\Name"]
// Registers a component library in the registry file: through its own DllRegisterServer
// (DllUnregisterServer with -u) when it exports one, else by writing the library's path as
// the value "path" of HKEY_LOCAL_MACHINE\SOFTWARE\Brenmark LTD\<key> (removing it with -u).
#include "platform/library.h"
#include "platform/registry.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Filled by ParseArguments; library is required, key stays empty unless --key is given.
struct Options {
    bool unregister = false;
    std::string library;
    std::string key;
};

constexpr const char* Usage = "usage: regsvr [-u] library [--key \"Section\\Version\\Name\"]\n";

// Accepts -u and --key anywhere and exactly one name not starting with '-'; a second name, any
// other flag or a --key with nothing after it returns false.
bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0)
            options.unregister = true;
        else if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc)
            options.key = argv[++i];
        else if (options.library.empty() && argv[i][0] != '-')
            options.library = argv[i];
        else
            return false;
    }
    // A key starting or ending with a backslash is refused, since it would leave an empty part
    // after the fixed prefix; for example "\A" fails, while "A\B" passes.
    const bool keyUsable = options.key.empty() || (options.key.front() != '\\' && options.key.back() != '\\');
    return !options.library.empty() && keyUsable;
}

std::string ComponentKey(const std::string& key)
{
    return "SOFTWARE\\Brenmark LTD\\" + key;
}

bool WritePath(const std::string& key, HMODULE module)
{
    // GetModuleFileName returns 0 on failure, which stops the write before any key is created.
    char fileName[4096];
    if (GetModuleFileName(module, fileName, sizeof fileName) == 0)
        return false;
    HKEY handle = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, ComponentKey(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &handle, &disposition)
        != ERROR_SUCCESS)
        return false;
    // The length counts the terminating zero, as a REG_SZ value stores it.
    const bool set = RegSetValueEx(handle, "path", 0, REG_SZ, reinterpret_cast<const BYTE*>(fileName),
                                   DWORD(std::strlen(fileName) + 1))
        == ERROR_SUCCESS;
    RegCloseKey(handle);
    return set;
}

// Removes the value "path", and the key too unless other keys live below it.
bool RemovePath(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ComponentKey(key).c_str(), 0, KEY_ALL_ACCESS, &handle) != ERROR_SUCCESS)
        return false;
    const bool removed = RegDeleteValue(handle, "path") == ERROR_SUCCESS;
    RegCloseKey(handle);
    // RegDeleteKey removes only a key with no keys below it, and its result is not checked, so the
    // return value reflects only the value's removal.
    RegDeleteKey(HKEY_LOCAL_MACHINE, ComponentKey(key).c_str());
    return removed;
}

int Register(const Options& options, HMODULE module)
{
    using ServerFunction = HRESULT (*)();
    const char* exportName = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
    // When the library exports the function, it alone does the work and any --key is not used.
    if (auto server = reinterpret_cast<ServerFunction>(GetProcAddress(module, exportName))) {
        const HRESULT result = server();
        if (result != S_OK) {
            std::fprintf(stderr, "regsvr: %s of %s failed (0x%08X)\n", exportName, options.library.c_str(),
                         unsigned(result));
            return 1;
        }
        return 0;
    }
    // Without the export there is nowhere to write unless --key was given; code 2 matches the
    // usage error.
    if (options.key.empty()) {
        std::fprintf(stderr, "regsvr: %s has no %s; give its key with --key\n", options.library.c_str(), exportName);
        return 2;
    }
    const bool done = options.unregister ? RemovePath(options.key) : WritePath(options.key, module);
    if (!done) {
        std::fprintf(stderr, "regsvr: cannot %s the key %s in %s\n", options.unregister ? "remove" : "write",
                     options.key.c_str(), RegistryFilePath().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // A relative name is taken from the current directory, not searched for.
    std::error_code error;
    // If the path cannot be made absolute, the name is loaded as given.
    const std::string path = std::filesystem::absolute(options.library, error).string();
    HMODULE module = LoadLibrary(error ? options.library.c_str() : path.c_str());
    if (!module) {
        std::fprintf(stderr, "regsvr: cannot load %s: %s\n", options.library.c_str(), LibraryLoadError().c_str());
        return 1;
    }
    const int result = Register(options, module);
    // The library is freed on every path after Register, success or failure.
    FreeLibrary(module);
    if (result == 0)
        std::printf("regsvr: %s %s\n", options.unregister ? "unregistered" : "registered", options.library.c_str());
    return result;
}
