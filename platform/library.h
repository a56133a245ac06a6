#pragma once
// Dynamic libraries with the DllMain convention: after dlopen the loader calls the
// library's exported DllMain(module, DLL_PROCESS_ATTACH, nullptr) when it has one;
// false closes the library and the load fails. FreeLibrary calls it with
// DLL_PROCESS_DETACH before dlclose.
#include "quorvi/WinTypes.h"

#include <string>

HMODULE LoadLibrary(const char* path);
void* GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
// The full file name of a loaded library, or of the program for a null module.
// Returns the characters written without the zero, 0 on failure (also when it does not fit).
DWORD GetModuleFileName(HMODULE module, char* fileName, DWORD size);

// Why the last LoadLibrary on this thread failed (the loader's message, or the DllMain
// refusal), for the trace log and the status bar. Empty after a successful load.
std::string LibraryLoadError();
