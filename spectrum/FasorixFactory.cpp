/*
 * Implements the factory that the library exports. It reports the key and names under which the
 * component is looked up. When the module attaches, it picks the SIMD form once. It creates
 * spectrum objects only for the interface name, and each is returned with one reference held.
 */
#include "spectrum/FasorixFactory.h"

#include "spectrum/FasorixObject.h"
#include "spectrum/simd_choice.h"

#include <cctype>
#include <new>

namespace fasorix {
namespace {

// Version "1.0": where the program looks the library up, so that self-registration and
// lookup agree.
constexpr const char* BaseKey = "Brenmark LTD\\Base library\\1.0";
constexpr const char* ComponentName = "FASORIX";
constexpr const char* InterfaceName = "IFASORIX";

// The whole name including its terminating zero, ignoring case.
bool IsInterfaceName(const char* name)
{
    // The comparison runs up to and including the terminator, so a longer or shorter name fails:
    // "IFASORIXX" fails when its 'X' meets the expected zero.
    for (const char* expected = InterfaceName;; ++expected, ++name) {
        // The expected name is all capitals, so only the caller's side is upper-cased; the
        // unsigned char cast keeps toupper defined for negative chars.
        if (std::toupper(static_cast<unsigned char>(*name)) != *expected)
            return false;
        if (*expected == '\0')
            return true;
    }
}

}  // namespace

void* FasorixFactory::CreateInstance(const char* name, std::intptr_t)
{
    if (!name || !IsInterfaceName(name))
        return nullptr;
    FasorixObject* object = new (std::nothrow) FasorixObject();
    if (!object)
        return nullptr;
    // A new object starts at a count of zero; this reference is the caller's, ended with Release.
    object->AddRef();
    // The pointer becomes the IFasorix base before void*, so the caller receives the interface
    // subobject's address.
    return static_cast<IFasorix*>(object);
}

bool FasorixFactory::Attach(HMODULE)
{
    // The form is chosen once per attach and kept in shared state that every object reads; a null
    // form turns the fast path off.
    ActiveSimdForm = ChooseSimdForm();
    UseSimd = ActiveSimdForm ? 1 : 0;
    return true;
}

bool FasorixFactory::Detach()
{
    return true;
}

const char* FasorixFactory::GetBaseKey()
{
    return BaseKey;
}

const char* FasorixFactory::GetComponentName()
{
    return ComponentName;
}

const char* FasorixFactory::GetInterfaceName()
{
    return InterfaceName;
}

}  // namespace fasorix
