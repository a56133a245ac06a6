#include "ui/settings/PreviewDisplay.h"

#include "platform/library.h"
#include "platform/registry.h"

#include <string>

namespace {

constexpr DWORD kPathBufferSize = 256;

void FreeSlot(FactorySlot& slot)
{
    if (slot.module)
        FreeLibrary(slot.module);
    slot = {};
}

// The registry convention of the component libraries: the "path" value under
// SOFTWARE\Brenmark LTD\Base library\1.0\<name>, then its StaticFactory.
IComponentFactory* LoadBaseLibraryFactory(FactorySlot& slot, const char* name)
{
    FreeSlot(slot);
    const std::string key = std::string("SOFTWARE\\Brenmark LTD\\Base library\\1.0\\") + name;
    HKEY opened = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return nullptr;
    char path[kPathBufferSize] = {};
    DWORD size = kPathBufferSize;
    DWORD type = REG_NONE;
    const LONG read = RegQueryValueEx(opened, "path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
    RegCloseKey(opened);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return nullptr;
    path[kPathBufferSize - 1] = '\0';
    slot.module = LoadLibrary(path);
    if (!slot.module)
        return nullptr;
    slot.factory = static_cast<IComponentFactory*>(GetProcAddress(slot.module, "StaticFactory"));
    return slot.factory;
}

ILUPANEL* CreateDisplay(FactorySlot& slot, const char* name)
{
    IComponentFactory* factory = LoadBaseLibraryFactory(slot, name);
    if (!factory)
        return nullptr;
    return static_cast<ILUPANEL*>(factory->CreateInstance("ILUPANEL", 0));
}

PreviewDisplaySource& SourceInUse()
{
    static PreviewDisplaySource source = LoadPreviewDisplayFromRegistry;
    return source;
}

}  // namespace

ILUPANEL* LoadPreviewDisplayFromRegistry(FactorySlot& slot)
{
    if (ILUPANEL* display = CreateDisplay(slot, "LUPANEL"))
        return display;
    if (ILUPANEL* display = CreateDisplay(slot, "LUPANEL1"))
        return display;
    FreeSlot(slot);
    return nullptr;
}

const PreviewDisplaySource& CurrentPreviewDisplaySource()
{
    return SourceInUse();
}

ScopedPreviewDisplaySource::ScopedPreviewDisplaySource(PreviewDisplaySource source)
    : previous_(std::move(SourceInUse()))
{
    SourceInUse() = std::move(source);
}

ScopedPreviewDisplaySource::~ScopedPreviewDisplaySource()
{
    SourceInUse() = std::move(previous_);
}

void ReleasePreviewDisplay(ILUPANEL*& display, FactorySlot& slot)
{
    if (display)
        display->Release();
    display = nullptr;
    FreeSlot(slot);
}
