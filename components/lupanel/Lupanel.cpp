// The display library's factory; this source is built once plain and once antialiased.
#include "components/lupanel/PlotDisplay.h"
#include "quorvi/IComponentFactory.h"

#include <cstring>
#include <new>

#ifndef QUORVI_DISPLAY_ANTIALIASED
#error "QUORVI_DISPLAY_ANTIALIASED must be 0 or 1"
#endif

class LupanelFactory : public IComponentFactory {
public:
    void* CreateInstance(const char* name, std::intptr_t) override
    {
        if (!name || std::strcmp(name, "ILUPANEL") != 0)
            return nullptr;
        // The nothrow new gives null when allocation fails, which is returned just as an unknown
        // name is; the build macro fixes whether the display antialiases.
        ILUPANEL* display = new (std::nothrow) PlotDisplay(QUORVI_DISPLAY_ANTIALIASED != 0);
        return display;
    }
};

// C linkage and default visibility let the library's loader find the factory object by its plain
// name.
extern "C" __attribute__((visibility("default"))) LupanelFactory StaticFactory;
LupanelFactory StaticFactory;
