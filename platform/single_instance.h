#pragma once
// Named mutex and named file mapping for the second-copy guard, with the Win32 shapes.
// Both live in the user's namespace: the mutex is an flock on a file named after it in
// $XDG_RUNTIME_DIR (else the temporary directory), so the kernel frees it when a copy dies;
// the mapping is shared memory (shm_open) of its name and size. An object exists while some
// process holds a handle to it.
#include "quorvi/WinTypes.h"

#include <cstddef>

inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// The error of the last call below on this thread; 0 after success, ERROR_ALREADY_EXISTS
// after creating an object that existed (the call still succeeds).
DWORD GetLastError();

// Creates or opens the named mutex. Only its existence is kept: initialOwner is ignored and
// nothing waits on it. Null on failure.
HANDLE CreateMutex(void* security, BOOL initialOwner, const char* name);

// file must be INVALID_HANDLE_VALUE (memory only). Creates the named mapping of the given
// size, or opens it when it exists (ERROR_ALREADY_EXISTS). Null on failure.
HANDLE CreateFileMapping(HANDLE file, void* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow, const char* name);
// Null when no mapping of that name exists.
HANDLE OpenFileMapping(DWORD access, BOOL inheritHandle, const char* name);
// bytes 0 maps from the offset to the end. Null on failure.
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, std::size_t bytes);
BOOL UnmapViewOfFile(const void* view);

// Closes a mutex or a mapping handle; a view stays valid until it is unmapped.
BOOL CloseHandle(HANDLE handle);
