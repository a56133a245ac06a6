#pragma once
// libFasorix.so loaded the way the program loads it: the platform loader, the exported
// StaticFactory, objects created by interface name and used only through IFasorix.
#include "platform/library.h"
#include "quorvi/IFasorix.h"

#include <cstdlib>
#include <string>

namespace fasorix::testing {

inline std::string BuiltLibraryPath(const char* name)
{
    const char* buildDir = std::getenv("QUORVI_BUILD_DIR");
    return std::string(buildDir ? buildDir : ".") + "/lib/" + name;
}

inline std::string FasorixPath()
{
    return BuiltLibraryPath("libFasorix.so");
}

inline IComponentFactory* FactoryOf(HMODULE module)
{
    return module ? static_cast<IComponentFactory*>(GetProcAddress(module, "StaticFactory")) : nullptr;
}

inline IFasorix* CreateSpectrumObject(IComponentFactory* factory, const char* name = "IFasorix")
{
    return static_cast<IFasorix*>(factory->CreateInstance(name, 0));
}

// The form the library chose at attach, as the test run asked for it with FASORIX_KERNELS.
inline bool PlainFormExpected()
{
    const char* wanted = std::getenv("FASORIX_KERNELS");
    return wanted && std::string(wanted) == "plain";
}

}  // namespace fasorix::testing
