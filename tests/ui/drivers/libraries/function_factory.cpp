// A driver library that exports a function under the factory's name.
#include <cstdint>

extern "C" void* StaticFactory(const char*, std::intptr_t)
{
    return nullptr;
}
