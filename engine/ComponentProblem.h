#pragma once
// What stands in the way of a component library, in words a user can act on: the registry
// file and key that were looked in, the library's real path and the loader's own message.
#include <string>

// Why the component registered under HKEY_LOCAL_MACHINE\SOFTWARE\<firm>\<section>\<version>\<name>
// gives no factory: the registry file missing, the key missing, its "path" value missing, of
// another type or too long, the library not loading, or no StaticFactory in it; "makes no
// object" when all of these are in order.
std::string DescribeComponentProblem(const char* firm, const char* section, const char* version, const char* name);

// The registry's key of the boards and what it holds, for the message that no board is usable.
std::string DescribeBoardRegistry();

// Neither display library gives a display object (language 1 Russian, else English), then each
// library's problem.
std::string NoDisplayLibraryText(int language);
// The data-file library gives no factory (language 1 Russian, else English), with its problem.
std::string NoWriterLibraryText(int language);
// The data-file library whose factory this is made no writer object.
std::string WriterLibraryErrorText(int language, const void* factory);
