/*
 * Builds error texts that explain why a component library or board driver gives nothing usable.
 * DescribeComponentProblem loads the component into a slot of its own, then frees it, and reports
 * either the loader's last error or that the library makes no object. The board-registry text
 * counts the driver subkeys, and the language-specific texts join a localized heading with each
 * library's problem.
 */
#include "engine/ComponentProblem.h"

#include "engine/Components.h"
#include "engine/texts/LocalText.h"
#include "platform/registry.h"

#include <dlfcn.h>

namespace {

constexpr LocalText kNoDisplayLibrary{"Can load neither display library, LUPANEL nor LUPANEL1",
                                      "Не загружена ни одна библиотека отображения (LUPANEL, LUPANEL1)"};
constexpr LocalText kNoWriterLibrary{"The data-file library ORVANSTOR is not loaded:\n",
                                     "Не загружена библиотека записи файлов данных ORVANSTOR:\n"};
constexpr LocalText kNoWriter{"The data-file library made no writer: ",
                              "Библиотека записи файлов данных не дала объекта записи: "};

}  // namespace

std::string DescribeComponentProblem(const char* firm, const char* section, const char* version, const char* name)
{
    FactorySlot probe;
    // The probe slot is separate from any slot in use, so the check never unloads a library the
    // program holds.
    const bool loaded = LoadComponentFactory(probe, firm, section, version, name) != nullptr;
    const std::string problem =
        loaded ? "library " + LibraryFilePath(probe.module, "?") + " makes no object" : ComponentLoadError();
    FreeComponentSlot(probe);
    return problem;
}

std::string DescribeBoardRegistry()
{
    const std::string key = std::string("SOFTWARE\\") + COMPONENT_FIRM + "\\Drivers\\1.0";
    HKEY handle = nullptr;
    // A missing registry file or key is reported as it stands, before any counting.
    if (std::string missing = OpenComponentKey(key, &handle); !missing.empty())
        return missing;
    DWORD entries = 0;
    for (char name[256];; ++entries) {
        DWORD size = sizeof name;
        const LONG found = RegEnumKeyEx(handle, entries, name, &size, nullptr, nullptr, nullptr, nullptr);
        // Subkeys whose names do not fit the buffer still count as entries; enumeration ends at
        // the first other result.
        if (found != ERROR_SUCCESS && found != ERROR_MORE_DATA)
            break;
    }
    RegCloseKey(handle);
    return "HKEY_LOCAL_MACHINE\\" + key + InRegistryFile() + ": " + std::to_string(entries) + " entries, none usable";
}

std::string NoDisplayLibraryText(int language)
{
    return kNoDisplayLibrary.For(language) + std::string("\n\nLUPANEL: ")
        + DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "LUPANEL")
        + "\nLUPANEL1: " + DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "LUPANEL1");
}

std::string NoWriterLibraryText(int language)
{
    const std::string problem = DescribeComponentProblem(COMPONENT_FIRM, "Base library", "1.0", "ORVANSTOR");
    return kNoWriterLibrary.For(language) + problem;
}

std::string WriterLibraryErrorText(int language, const void* factory)
{
    Dl_info library{};
    // dladdr names the library the factory address lies in; without a factory or a file name the
    // path is "?".
    const std::string path = factory && ::dladdr(factory, &library) && library.dli_fname ? library.dli_fname : "?";
    return kNoWriter.For(language) + path;
}
