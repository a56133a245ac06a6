// A driver library that exports a pointer to its factory instead of the factory object.
#include "quorvi/IComponentFactory.h"

namespace {

class Factory : public IComponentFactory {
public:
    void* CreateInstance(const char*, std::intptr_t) override { return nullptr; }
};

Factory factory;

}  // namespace

extern "C" {
IComponentFactory* StaticFactory = &factory;
}
