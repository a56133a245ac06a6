#include "engine/ComponentProblem.h"

#include "engine/Components.h"
#include "engine/LocalText.h"
#include "platform/library.h"
#include "platform/registry.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <string_view>
#include <vector>

namespace {

constexpr DWORD kPathCapacity = 256;  // what the loader reads a "path" value into

std::string KeyOf(std::vector<const char*> parts)
{
    std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE";
    for (const char* part : parts)
        if (part && *part)
            key.append("\\").append(part);
    return key;
}

// The key below HKEY_LOCAL_MACHINE, as RegOpenKeyEx takes it.
std::string SubKeyOf(const std::string& key)
{
    return key.substr(std::string_view("HKEY_LOCAL_MACHINE\\").size());
}

bool RegistryFileExists()
{
    struct stat info {};
    return ::stat(RegistryFilePath().c_str(), &info) == 0;
}

std::string InRegistryFile()
{
    return " in the registry file " + RegistryFilePath();
}

// The registry file or the key missing; empty when the key is there (then opened into handle).
std::string OpenKey(const std::string& key, HKEY* handle)
{
    if (!RegistryFileExists())
        return "registry file " + RegistryFilePath() + " not found";
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, SubKeyOf(key).c_str(), 0, KEY_READ, handle) != ERROR_SUCCESS)
        return "no key " + key + InRegistryFile();
    return {};
}

// The loader's message without the path it usually starts with.
std::string LoaderMessage(const std::string& path)
{
    std::string message = LibraryLoadError();
    if (message.rfind(path + ": ", 0) == 0)
        message.erase(0, path.size() + 2);
    return message.empty() ? "cannot be loaded" : message;
}

std::string DescribeLibrary(const std::string& path)
{
    HMODULE module = LoadLibrary(path.c_str());
    if (!module)
        return "library " + path + ": " + LoaderMessage(path) + " (named" + InRegistryFile() + ")";
    char realPath[4096] = {};
    const std::string shown = GetModuleFileName(module, realPath, sizeof realPath) ? realPath : path;
    const bool factory = GetProcAddress(module, "StaticFactory") != nullptr;
    FreeLibrary(module);
    return "library " + shown + (factory ? " makes no object" : " exports no StaticFactory");
}

}  // namespace

std::string DescribeComponentProblem(const char* firm, const char* section, const char* version, const char* name)
{
    const std::string key = KeyOf({firm, section, version, name});
    HKEY handle = nullptr;
    if (std::string missing = OpenKey(key, &handle); !missing.empty())
        return missing;
    char path[kPathCapacity] = {};
    DWORD size = sizeof path;
    DWORD type = REG_NONE;
    const LONG read = RegQueryValueEx(handle, "path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(handle);
    if (read == ERROR_MORE_DATA)
        return "the value \"path\" of " + key + InRegistryFile() + " is longer than " +
               std::to_string(kPathCapacity - 1) + " bytes";
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return key + InRegistryFile() + " has no text value \"path\"";
    path[sizeof path - 1] = '\0';
    return DescribeLibrary(path);
}

std::string DescribeBoardRegistry()
{
    const std::string key = KeyOf({COMPONENT_FIRM, "Drivers", "1.0"});
    HKEY handle = nullptr;
    if (std::string missing = OpenKey(key, &handle); !missing.empty())
        return missing;
    DWORD entries = 0;
    for (char name[kPathCapacity];; ++entries) {
        DWORD size = sizeof name;
        const LONG found = RegEnumKeyEx(handle, entries, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (found != ERROR_SUCCESS && found != ERROR_MORE_DATA)
            break;
    }
    RegCloseKey(handle);
    return key + InRegistryFile() + ": " + std::to_string(entries) + " entries, none usable";
}

std::string NoDisplayLibraryText()
{
    return "Не загружена ни одна библиотека отображения (LUPANEL, LUPANEL1)\n"
           "Keine Anzeigebibliothek konnte geladen werden (LUPANEL, LUPANEL1)\n"
           "Can load neither display library, LUPANEL nor LUPANEL1\n\n"
           "LUPANEL: " + DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "LUPANEL") +
           "\nLUPANEL1: " + DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "LUPANEL1");
}

namespace {

constexpr LocalText kNoWriterLibrary{"The data-file library ORVANSTOR is not loaded:\n",
                                     "Не загружена библиотека записи файлов данных ORVANSTOR:\n"};
constexpr LocalText kNoWriter{"The data-file library made no writer: ",
                              "Библиотека записи файлов данных не дала объекта записи: "};

}  // namespace

std::string NoWriterLibraryText(int language)
{
    const std::string problem = DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "ORVANSTOR");
    return kNoWriterLibrary.For(language) + problem;
}

std::string WriterLibraryErrorText(int language, const void* factory)
{
    Dl_info library{};
    const std::string path = factory && ::dladdr(factory, &library) && library.dli_fname ? library.dli_fname : "?";
    return kNoWriter.For(language) + path;
}
