#pragma once
// Dynamic libraries with the DllMain convention: after dlopen the loader calls the
// library's exported DllMain(module, DLL_PROCESS_ATTACH, nullptr) when it has one;
// false closes the library and the load fails. FreeLibrary calls it with
// DLL_PROCESS_DETACH before dlclose.
#include "quorvi/WinTypes.h"

#include <cstddef>
#include <string>

HMODULE LoadLibrary(const char* path);
void* GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
// The full file name of a loaded library, or of the program for a null module.
// Returns the characters written without the zero, 0 on failure (also when it does not fit).
DWORD GetModuleFileName(HMODULE module, char* fileName, DWORD size);

// The address of the data object `name` that the library itself exports, when it holds at
// least size bytes; null for a function, a symbol of another library (found through the
// library's dependencies), a smaller object or no export at all.
void* GetDataObject(HMODULE module, const char* name, std::size_t size);
// True when address lies in an executable segment of a loaded library or the program.
bool IsCodeAddress(const void* address);
// True when size bytes from address lie in one mapped segment of a loaded library or the program.
bool IsMappedData(const void* address, std::size_t size);

// Why the last LoadLibrary on this thread failed (the loader's message, or the DllMain
// refusal), for the trace log and the status bar. Empty after a successful load.
std::string LibraryLoadError();
