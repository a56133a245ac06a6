#pragma once
// Whole small text files read into memory, with a limit on their size.
#include <cstdint>
#include <optional>
#include <string>

// The bytes of a regular file; nothing when it does not open, is not a regular file,
// is larger than maxBytes or cannot be read whole; errno then tells why (EISDIR, EINVAL for
// other kinds of file, EFBIG for a file too large, EIO for one that ended early).
std::optional<std::string> ReadFileLimited(const std::string& path, std::uint64_t maxBytes);
