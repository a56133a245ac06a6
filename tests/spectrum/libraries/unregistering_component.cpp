// A component library without self-registration: only its factory object.
#include "quorvi/IComponentFactory.h"

namespace {

class Factory final : public IComponentFactory {
public:
    void* CreateInstance(const char*, std::intptr_t) override { return nullptr; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) Factory StaticFactory;
Factory StaticFactory;
