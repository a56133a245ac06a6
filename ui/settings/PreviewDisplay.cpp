/*
 * Supplies the settings window's preview display through one function-local static source. The
 * source starts as the registry loader, CurrentPreviewDisplaySource reads it, and
 * ScopedPreviewDisplaySource replaces it for its own lifetime. The registry loader tries two
 * library names in turn, and ReleasePreviewDisplay undoes whatever object and library a source
 * produced.
 */
#include "ui/settings/PreviewDisplay.h"

#include "engine/Components.h"
#include "engine/Trace.h"

namespace {

// The display component registered under name, asked for "ILUPANEL". Why it gave none goes
// to the trace log; the message the user sees is the component-problem diagnosis.
ILUPANEL* CreateDisplay(FactorySlot& slot, const char* name)
{
    IComponentFactory* factory = LoadComponentFactory(slot, COMPONENT_FIRM, "Base library", "1.0", name);
    if (!factory) {
        TraceLine("\r\nPreview display %s: %s", name, ComponentLoadError().c_str());
        return nullptr;
    }
    return static_cast<ILUPANEL*>(factory->CreateInstance("ILUPANEL", 0));
}

PreviewDisplaySource& SourceInUse()
{
    // Initialised on the first call, so the registry loader is in use even if no scope was ever
    // made.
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
    FreeComponentSlot(slot);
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
    // Restores the source saved at construction, so overlapping scopes must end in the reverse
    // order of their creation.
    SourceInUse() = std::move(previous_);
}

void ReleasePreviewDisplay(ILUPANEL*& display, FactorySlot& slot)
{
    if (display)
        display->Release();
    display = nullptr;
    FreeComponentSlot(slot);
}
