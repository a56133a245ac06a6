#pragma once
// Texts inside the program are UTF-8; files the user exchanges with older installations are
// in the Windows Cyrillic code page 1251. Conversion happens at the file boundary only.
#include <string>
#include <string_view>

// The one byte the code page leaves undefined (0x98) becomes '?'.
std::string Cp1251ToUtf8(std::string_view cp1251);
// Characters that code page 1251 lacks, and bytes that are not UTF-8, become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
