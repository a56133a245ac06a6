// The component loader and the discovery of the installed boards.
#include "engine/Components.h"

#include "engine/ComponentProblem.h"
#include "engine/Trace.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "quorvi/IFasorix.h"
#include "quorvi/ILUPANEL.h"

#include <sys/stat.h>

#include <string>

namespace {

// This bounds both the registry key length and the "path" value buffer, terminator included.
constexpr std::size_t kKeyBufferSize = 256;

// Each thread keeps its own last error, so a load on another thread does not overwrite the reason
// read by ComponentLoadError.
thread_local std::string lastComponentError;

// Records why the load failed; always null.
IComponentFactory* LoadFailed(std::string why)
{
    lastComponentError = std::move(why);
    return nullptr;
}

// "SOFTWARE" and each part that is not empty, or an empty text when the key does not fit.
std::string ComponentKey(const char* firm, const char* section, const char* version, const char* name)
{
    std::string key = "SOFTWARE";
    for (const char* part : {firm, section, version, name}) {
        if (part && *part)
            key.append("\\").append(part);
    }
    return key.size() < kKeyBufferSize ? key : std::string();
}

bool RegistryFileExists()
{
    struct stat info { };
    return ::stat(RegistryFilePath().c_str(), &info) == 0;
}

// The loader's message without the path it usually starts with.
std::string LoaderMessage(const std::string& path)
{
    std::string message = LibraryLoadError();
    // The prefix "path: " is removed only at the very start. An empty remainder becomes "cannot be
    // loaded".
    if (message.rfind(path + ": ", 0) == 0)
        message.erase(0, path.size() + 2);
    return message.empty() ? "cannot be loaded" : message;
}

// The "path" value of the key, or empty with the reason in `why`.
std::string ReadLibraryPath(const std::string& key, std::string& why)
{
    HKEY handle = nullptr;
    why = OpenComponentKey(key, &handle);
    if (!why.empty())
        return {};
    // The buffer is zeroed first, so a value read without its own terminator still ends within the
    // array.
    char path[kKeyBufferSize] = {};
    DWORD size = sizeof path;
    DWORD type = REG_NONE;
    const LONG read = RegQueryValueEx(handle, "path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(handle);
    const std::string keyText = "HKEY_LOCAL_MACHINE\\" + key + InRegistryFile();
    // Too long is checked first; any other failure, a non-string type or an empty text all give
    // the same "no text value" reason.
    if (read == ERROR_MORE_DATA)
        why = "the value \"path\" of " + keyText + " is longer than " + std::to_string(kKeyBufferSize - 1) + " bytes";
    else if (read != ERROR_SUCCESS || type != REG_SZ || !path[0])
        why = keyText + " has no text value \"path\"";
    // The last byte is forced to zero so the string never runs past the buffer.
    path[sizeof path - 1] = '\0';
    return why.empty() ? std::string(path) : std::string();
}

}  // namespace

std::string InRegistryFile()
{
    return " in the registry file " + RegistryFilePath();
}

std::string OpenComponentKey(const std::string& key, HKEY* handle)
{
    // The registry file is checked before the key, so a missing file is not reported as a missing
    // key.
    if (!RegistryFileExists())
        return "registry file " + RegistryFilePath() + " not found";
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, handle) != ERROR_SUCCESS)
        return "no registry key HKEY_LOCAL_MACHINE\\" + key + InRegistryFile();
    return {};
}

std::string LibraryFilePath(HMODULE module, const std::string& fallback)
{
    char path[4096] = {};
    // A null module or a failed lookup gives the fallback and not an empty text.
    return module && GetModuleFileName(module, path, sizeof path) > 0 ? std::string(path) : fallback;
}

void FreeComponentSlot(FactorySlot& slot)
{
    if (slot.module)
        FreeLibrary(slot.module);
    slot.module = nullptr;
    slot.factory = nullptr;
}

IComponentFactory* LoadComponentFactory(FactorySlot& slot, const char* firm, const char* section, const char* version,
                                        const char* name)
{
    // The slot's earlier library is freed first, so any factory or object taken from it must
    // already be released.
    FreeComponentSlot(slot);
    lastComponentError.clear();
    const std::string key = ComponentKey(firm, section, version, name);
    if (key.empty())
        return LoadFailed("the registry key of \"" + std::string(name ? name : "") + "\" is too long");
    std::string why;
    // An empty path from ReadLibraryPath leaves `why` holding the reason passed on.
    const std::string path = RegistryNamedFile(ReadLibraryPath(key, why));
    if (path.empty())
        return LoadFailed(why);
    HMODULE module = LoadLibrary(path.c_str());
    if (!module)
        return LoadFailed("library " + path + ": " + LoaderMessage(path) + " (named" + InRegistryFile() + ")");
    slot.module = module;
    // The module stays in the slot even when no factory is found, so FreeComponentSlot still
    // unloads it.
    slot.factory = StaticFactoryOf(module);
    if (!slot.factory)
        return LoadFailed("library " + LibraryFilePath(module, path) + " exports no StaticFactory factory object");
    return slot.factory;
}

std::string ComponentLoadError()
{
    return lastComponentError;
}

IComponentFactory* StaticFactoryOf(HMODULE module)
{
    void* object = GetDataObject(module, "StaticFactory", sizeof(void*));
    if (!object)
        return nullptr;
    const void* table = *static_cast<void* const*>(object);
    // The exported object is accepted only if its first word points to readable memory whose first
    // entry is a code address, which rejects a symbol that is not an object with a function table.
    if (!IsMappedData(table, sizeof(void*)) || !IsCodeAddress(*static_cast<const void* const*>(table)))
        return nullptr;
    return static_cast<IComponentFactory*>(object);
}

char* GetRegistrySubkey(char* buffer, int size, int index, const char* firm, const char* section, const char* version)
{
    // A buffer needs at least one character and the terminator.
    if (!buffer || size < 2 || index < 0)
        return nullptr;
    const std::string key = ComponentKey(firm, section, version, nullptr);
    HKEY handle = nullptr;
    if (key.empty() || RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return nullptr;
    DWORD length = static_cast<DWORD>(size);  // size - 1 characters and the zero
    const LONG found =
        RegEnumKeyEx(handle, static_cast<DWORD>(index), buffer, &length, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(handle);
    // A name that filled the whole buffer leaves no room for the terminator and is rejected.
    if (found != ERROR_SUCCESS || length >= static_cast<DWORD>(size))
        return nullptr;
    buffer[length] = '\0';
    return buffer;
}

IComponentFactory* LoadTrelixFactory(FactorySlot& slot)
{
    if (IComponentFactory* factory = LoadComponentFactory(slot, COMPONENT_FIRM, "Base library", "1.0", "TRELIX"))
        return factory;
    // The "1.0(debug)" key is tried only when the release key gives no factory; ComponentLoadError
    // then tells why the debug load failed.
    return LoadComponentFactory(slot, COMPONENT_FIRM, "Base library", "1.0(debug)", "TRELIX");
}

int ProbeBoardDriver(const char* name, std::string* why)
{
    int result = -1;
    // A slot of its own, so that probing never frees the library of a driver in use.
    FactorySlot probeSlot;
    IComponentFactory* factory = LoadComponentFactory(probeSlot, COMPONENT_FIRM, "Drivers", "1.0", name);
    std::string reason = ComponentLoadError();
    auto* device = factory ? static_cast<IADCDevice*>(factory->CreateInstance("IADCDevice", 0)) : nullptr;
    if (factory && !device)
        reason = LibraryFilePath(probeSlot.module, "the driver library") + ": the factory gave no IADCDevice object";
    if (device) {
        int caps = 0;
        const int* list = nullptr;
        // -2: no capability word; -4: no base or IRQ list, or no DRQ list on a DMA board; -3:
        // neither DMA nor extended. Any positive result means usable.
        if (!device->Param(ADCP_CAPS, &caps))
            result = -2;
        else if (!device->Param(ADCP_BASE_LIST, &list) || !device->Param(ADCP_IRQ_LIST, &list))
            result = -4;
        else if (caps & ADCCAP_DMA)
            result = device->Param(ADCP_DRQ_LIST, &list) ? 1 : -4;
        else
            result = (caps & ADCCAP_EXTENDED) ? 1 : -3;
        device->Release();
        const char* unusable = result == -2 ? ": the driver does not tell its capabilities"
            : result == -4                  ? ": the driver gives no list of its resources"
                                            : ": the driver belongs to no known board family";
        // A usable driver clears the reason. An unusable one names its library, so the slot must
        // still be loaded here.
        reason = result > 0 ? std::string() : LibraryFilePath(probeSlot.module, "the driver library") + unusable;
    }
    FreeComponentSlot(probeSlot);
    if (why)
        *why = reason;
    return result;
}

int ProbeRegisteredBoard(char* name, int index)
{
    TraceScope trace("CheckDevice [%d]", index);
    // Only running out of subkeys gives 0, which ends the listing; unusable drivers give a
    // negative result.
    if (!GetRegistrySubkey(name, static_cast<int>(DEVICE_NAME_SIZE), index, COMPONENT_FIRM, "Drivers", "1.0"))
        return 0;
    return ProbeBoardDriver(name, nullptr);
}

int ListUsableBoards(ComponentObjects& components)
{
    int listed = 0;
    // An unusable driver's name stays in DeviceNames[listed] until the next subkey overwrites it,
    // since listed does not advance.
    for (int index = 0; listed < MAX_DEVICES; ++index) {
        const int probe = ProbeRegisteredBoard(components.DeviceNames[listed], index);
        if (probe == 0)
            break;
        if (probe > 0)
            ++listed;
    }
    components.DeviceCount = listed;
    return listed;
}

std::string NoUsableBoardText()
{
    return "Нет ни одного активного устройства АЦП\nEs gibt kein aktive Ger\u00e4t ADC\n"
           "Failed to load any device driver\n\n"
        + DescribeBoardRegistry();
}

namespace {

void* CreateComponent(FactorySlot& slot, const char* name, const char* interfaceName)
{
    IComponentFactory* factory = LoadComponentFactory(slot, COMPONENT_FIRM, "Base library", "1.0", name);
    return factory ? factory->CreateInstance(interfaceName, 0) : nullptr;
}

}  // namespace

void LoadWriterAndTrelix(ComponentObjects& components)
{
    components.OrvanstorFactory =
        LoadComponentFactory(components.OrvanstorSlot, COMPONENT_FIRM, "Base library", "1.0", "ORVANSTOR");
    components.TrelixFactory = LoadTrelixFactory(components.TrelixSlot);
}

bool LoadDisplayObjects(ComponentObjects& components)
{
    // Both display libraries are tried even when the first succeeds; either one is enough.
    components.Display = static_cast<ILUPANEL*>(CreateComponent(components.DisplaySlot, "LUPANEL", "ILUPANEL"));
    components.DisplayAA = static_cast<ILUPANEL*>(CreateComponent(components.DisplayAASlot, "LUPANEL1", "ILUPANEL"));
    return components.Display || components.DisplayAA;
}

bool LoadSpectrumObject(ComponentObjects& components)
{
    components.SpectrumObject = static_cast<IFasorix*>(CreateComponent(components.SpectrumSlot, "Fasorix", "IFasorix"));
    return components.SpectrumObject != nullptr;
}

void ReleaseComponentObjects(ComponentObjects& components)
{
    // An object is released only while its library's slot still holds a module, so call this
    // before FreeComponentSlots, which would otherwise make the releases be skipped.
    if (components.Display && components.DisplaySlot.module)
        components.Display->Release();
    if (components.DisplayAA && components.DisplayAASlot.module)
        components.DisplayAA->Release();
    if (components.SpectrumObject && components.SpectrumSlot.module)
        components.SpectrumObject->Release();
    components.Display = components.DisplayAA = nullptr;
    components.SpectrumObject = nullptr;
}

void FreeComponentSlots(ComponentObjects& components)
{
    // The driver slot is freed here too, which unloads the driver's library along with the others.
    for (FactorySlot* slot : {&components.DriverSlot, &components.DisplaySlot, &components.DisplayAASlot,
                              &components.SpectrumSlot, &components.OrvanstorSlot, &components.TrelixSlot})
        FreeComponentSlot(*slot);
    components.OrvanstorFactory = components.TrelixFactory = nullptr;
}
