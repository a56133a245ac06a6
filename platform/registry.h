#pragma once
// The registry: both hives in one text file in the .reg export format.
// The file is QUORVI_REGISTRY when that is set, else registry.reg beside the program.
// The file is parsed once and parsed again only when it has changed (registry_tree.h); every
// write rewrites it atomically under a file lock.
#include "quorvi/WinTypes.h"

#include <string>

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_WRITE_FAULT = 29;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* className, DWORD options, REGSAM access,
                    void* security, HKEY* result, DWORD* disposition);
// size: in, the bytes the caller's buffer holds; out, the bytes the value needs
// (a REG_SZ with its terminating zero). A too-small buffer gives ERROR_MORE_DATA.
LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Subkeys in file order. nameSize: in, characters the buffer holds with the zero; out, characters written.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, char* className,
                  DWORD* classSize, void* lastWriteTime);
LONG RegDeleteValue(HKEY key, const char* valueName);
LONG RegDeleteKey(HKEY key, const char* subKey);
LONG RegCloseKey(HKEY key);

// The registry file in use (for tests and tools).
std::string RegistryFilePath();
// A file named by a registry value: a relative path with a folder in it ("../lib/x.so") is
// taken from the registry file's folder, so a registry moved with its files still finds them;
// an absolute path or a bare file name stands as it is.
std::string RegistryNamedFile(const std::string& value);

inline constexpr LONG ERROR_KEY_DELETED = 1018;
inline constexpr DWORD REG_BINARY = 3;
