// A library whose DllMain reports each call to the test program and looks itself up
// through the handle it is given, as component libraries do when they register.
#include "platform/library.h"

#include <string>

extern "C" void TestLibraryEvent(const char* event);

extern "C" {
int StaticFactory = 7;
}

extern "C" BOOL DllMain(HMODULE module, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        TestLibraryEvent("attach");
        if (GetProcAddress(module, "StaticFactory") == &StaticFactory)
            TestLibraryEvent("found StaticFactory");
        char name[4096];
        if (GetModuleFileName(module, name, sizeof name) > 0)
            TestLibraryEvent((std::string("name ") + name).c_str());
    } else if (reason == DLL_PROCESS_DETACH) {
        TestLibraryEvent("detach");
    }
    return TRUE;
}
