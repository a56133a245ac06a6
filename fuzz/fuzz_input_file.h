#pragma once
// The readers under test take paths: each input is put into one in-memory file that
// stays open for the whole run and is reached through /proc/self/fd.
#include <cstddef>
#include <cstdint>
#include <string>

// Replaces the contents of the in-memory file and gives its path.
const std::string& FuzzInputFile(const std::uint8_t* data, std::size_t size);
