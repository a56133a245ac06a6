#pragma once
// The factory convention of every component library: the library exports a data object
// `StaticFactory` whose first virtual function is CreateInstance. The program calls only
// that slot; a library may append slots of its own after it.
#include "quorvi/WinTypes.h"

#include <cstdint>

class IComponentFactory {
public:
    // Slot 0. name: an interface name ("IADCDevice", "ILUPANEL", "IFasorix", "ISaveFile") or,
    // for TRELIX, a command word. argument: an integer or a pointer, as the component defines.
    // Returns a new object holding one reference, null when refused; TRELIX returns its int
    // result in the pointer word.
    virtual void* CreateInstance(const char* name, std::intptr_t argument) = 0;

protected:
    ~IComponentFactory() = default;
};

// A loaded component library and its factory; both null when empty.
struct FactorySlot {
    IComponentFactory* factory = nullptr;
    HMODULE module = nullptr;
};
