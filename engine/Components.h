#pragma once
// Component libraries found through the registry: the key
// HKEY_LOCAL_MACHINE\SOFTWARE\<firm>\<section>\<version>\<name> holds the library's "path"
// (a relative one is taken from the registry file's folder, RegistryNamedFile); the library
// exports the data object StaticFactory.
#include "engine/state/ComponentObjects.h"
#include "quorvi/IComponentFactory.h"
#include "quorvi/WinTypes.h"

#include <cstddef>
#include <string>

inline constexpr const char* COMPONENT_FIRM = "Brenmark LTD";
inline constexpr std::size_t DEVICE_NAME_SIZE = 50;

// Frees the slot's library, if any, and leaves the slot empty.
void FreeComponentSlot(FactorySlot& slot);

// Empties the slot, then loads the component named by firm, section, version and name (an
// empty part is left out of the key). Returns the factory or null; a library without the
// export stays in the slot with a null factory.
IComponentFactory* LoadComponentFactory(FactorySlot& slot, const char* firm, const char* section, const char* version,
                                        const char* name);

// Why the last LoadComponentFactory on this thread gave no factory, in words a user can act
// on: the registry file, key or value that is missing, or the library's real path and the
// loader's message. Empty after a success.
std::string ComponentLoadError();

// " in the registry file <path>", for messages that name a key.
std::string InRegistryFile();
// Opens HKEY_LOCAL_MACHINE\<key> (e.g. "SOFTWARE\\...") for reading; empty on success, else
// why not: the registry file or the key is missing.
std::string OpenComponentKey(const std::string& key, HKEY* handle);
// The file a loaded library was loaded from, or fallback.
std::string LibraryFilePath(HMODULE module, const std::string& fallback);

// The library's StaticFactory when it is a factory object: a data object of the library itself
// whose first word points to a table whose first entry is code. Null for anything else (a
// function, a zero-filled object, a pointer to a factory), which would crash at the first call.
IComponentFactory* StaticFactoryOf(HMODULE module);

// The name of the index-th subkey of the key of firm, section and version, written into
// buffer (room for size - 1 characters and the zero); null when there is none or it does
// not fit.
char* GetRegistrySubkey(char* buffer, int size, int index, const char* firm, const char* section, const char* version);

// The discovery probe of the board driver registered under Drivers\1.0 as name: 1 usable,
// -1 its library, factory or object missing, -2 no capability word, -3 neither board family,
// -4 a resource list missing. why, when given, says what makes it unusable (empty when usable).
int ProbeBoardDriver(const char* name, std::string* why);
// The probe of the index-th registered board driver, whose name goes to name (room for
// DEVICE_NAME_SIZE characters); 0 when there is no such driver.
int ProbeRegisteredBoard(char* name, int index);

// TRELIX, registered under version "1.0" or, in a debug installation, "1.0(debug)".
IComponentFactory* LoadTrelixFactory(FactorySlot& slot);

// Lists the usable registered boards in DeviceNames, in the registry's order, until
// MAX_DEVICES are listed or the registry holds no further board; returns how many.
int ListUsableBoards(ComponentObjects& components);
// The warning that no board is usable: three languages, then what the boards' key holds.
std::string NoUsableBoardText();

// The data-file writer's factory and TRELIX, each into its slot.
void LoadWriterAndTrelix(ComponentObjects& components);
// The display objects of LUPANEL and LUPANEL1; false when neither library gives one.
bool LoadDisplayObjects(ComponentObjects& components);
// The spectrum object of Fasorix; false when it gives none.
bool LoadSpectrumObject(ComponentObjects& components);
// Releases the display and spectrum objects made from a library in the window's own slots
// (one handed in from outside ends with whoever loaded it) and forgets all three.
void ReleaseComponentObjects(ComponentObjects& components);
// Frees every slot's library and forgets the factories.
void FreeComponentSlots(ComponentObjects& components);
