#pragma once
// Where the settings window's own display object for the colour-scheme preview comes from.
// The program binds it from the registered display libraries; a test replaces the source
// with one that hands out a recording display.
#include "quorvi/IComponentFactory.h"
#include "quorvi/ILUPANEL.h"

#include <functional>

// Makes a display object, leaving in slot the library it came from (null module for
// objects that belong to no library). Returns null when no display can be made.
using PreviewDisplaySource = std::function<ILUPANEL*(FactorySlot& slot)>;

// The registered plain display library, and only when that gives no object the
// antialiased one, each asked for "ILUPANEL".
ILUPANEL* LoadPreviewDisplayFromRegistry(FactorySlot& slot);

// The source in use: the registry unless a ScopedPreviewDisplaySource is alive.
const PreviewDisplaySource& CurrentPreviewDisplaySource();

class ScopedPreviewDisplaySource {
public:
    explicit ScopedPreviewDisplaySource(PreviewDisplaySource source);
    ~ScopedPreviewDisplaySource();
    ScopedPreviewDisplaySource(const ScopedPreviewDisplaySource&) = delete;
    ScopedPreviewDisplaySource& operator=(const ScopedPreviewDisplaySource&) = delete;

private:
    PreviewDisplaySource previous_;
};

// Releases the object when there is one, then frees its library; both end empty.
void ReleasePreviewDisplay(ILUPANEL*& display, FactorySlot& slot);
