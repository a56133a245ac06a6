// A library whose DllMain refuses to attach.
#include "quorvi/WinTypes.h"

extern "C" void TestLibraryEvent(const char* event);

extern "C" BOOL DllMain(HMODULE, DWORD reason, void*)
{
    TestLibraryEvent(reason == DLL_PROCESS_ATTACH ? "attach refused" : "detach");
    return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}
