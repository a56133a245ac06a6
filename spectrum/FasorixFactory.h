#pragma once
// The factory behind the library's StaticFactory export.
#include "quorvi/IFasorix.h"

namespace fasorix {

class FasorixFactory final : public IFasorixFactory {
public:
    void* CreateInstance(const char* name, std::intptr_t argument) override;
    bool Attach(HMODULE module) override;
    bool Detach() override;
    const char* GetBaseKey() override;
    const char* GetComponentName() override;
    const char* GetInterfaceName() override;
};

}  // namespace fasorix
