// The exports of libFasorix.so: the factory object, the entry point that the platform
// loader calls, and self-registration.
#include "platform/library.h"
#include "platform/registry.h"
#include "spectrum/FasorixFactory.h"

#include <climits>
#include <cstdio>
#include <cstring>

// Exports the factory object and the entry points that the platform loader calls. On process
// attach, DllMain records the module handle, finds the exported factory by its name and attaches
// it; on detach it detaches it. Registration writes the module's file path and the factory's
// interface name under a key built from the factory's base key and component name, and
// unregistration deletes those values and then the key. Both registration calls return E_FAIL
// until attach has set the factory pointer.
#define FASORIX_EXPORT extern "C" __attribute__((visibility("default")))

// C linkage and default visibility export the object under the unmangled name StaticFactory, which
// is the name DllMain looks up.
FASORIX_EXPORT fasorix::FasorixFactory StaticFactory;
fasorix::FasorixFactory StaticFactory;

namespace {

HMODULE ModuleHandle = nullptr;
// Null until process attach sets it, and still null if the lookup fails; every entry point below
// checks it first.
IFasorixFactory* OwnFactory = nullptr;

// "SOFTWARE\<base key>\<component name>"; false when it does not fit.
bool ComponentKey(char (&key)[MAX_PATH])
{
    const int length =
        std::snprintf(key, sizeof key, "SOFTWARE\\%s\\%s", OwnFactory->GetBaseKey(), OwnFactory->GetComponentName());
    // snprintf returns the length the whole text would have, so a value of sizeof key or more
    // means it was cut short, and a negative one means it failed.
    return length > 0 && length < int(sizeof key);
}

bool SetString(HKEY key, const char* name, const char* value)
{
    // The size counts the terminating zero along with the characters.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1))
        == ERROR_SUCCESS;
}

}  // namespace

FASORIX_EXPORT BOOL DllMain(HMODULE module, DWORD reason, void*)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ModuleHandle = module;
        OwnFactory = static_cast<IFasorixFactory*>(
            static_cast<fasorix::FasorixFactory*>(GetProcAddress(module, "StaticFactory")));
        // A failed lookup or Attach returns FALSE to the loader.
        return OwnFactory && OwnFactory->Attach(module) ? TRUE : FALSE;
    case DLL_PROCESS_DETACH: return OwnFactory && OwnFactory->Detach() ? TRUE : FALSE;
    default: return TRUE;
    }
}

FASORIX_EXPORT HRESULT DllRegisterServer()
{
    // Room for any Linux path, not only the 260 characters of a Windows one.
    char fileName[PATH_MAX];
    char keyName[MAX_PATH];
    if (!OwnFactory || GetModuleFileName(ModuleHandle, fileName, sizeof fileName) == 0 || !ComponentKey(keyName))
        return E_FAIL;
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                       &disposition)
        != ERROR_SUCCESS)
        return E_FAIL;
    // Both writes are attempted and the key is closed before the results are combined, so a failed
    // first write does not leave the key open.
    const bool pathSet = SetString(key, "path", fileName);
    const bool nameSet = SetString(key, "UIName", OwnFactory->GetInterfaceName());
    RegCloseKey(key);
    return pathSet && nameSet ? S_OK : E_FAIL;
}

FASORIX_EXPORT HRESULT DllUnregisterServer()
{
    char keyName[MAX_PATH];
    if (!OwnFactory || !ComponentKey(keyName))
        return E_FAIL;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyName, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return E_FAIL;
    // All three deletions are attempted whatever the earlier ones return; any single failure gives
    // E_FAIL.
    const bool pathDeleted = RegDeleteValue(key, "path") == ERROR_SUCCESS;
    const bool nameDeleted = RegDeleteValue(key, "UIName") == ERROR_SUCCESS;
    const bool keyDeleted = RegDeleteKey(HKEY_LOCAL_MACHINE, keyName) == ERROR_SUCCESS;
    RegCloseKey(key);
    return pathDeleted && nameDeleted && keyDeleted ? S_OK : E_FAIL;
}
