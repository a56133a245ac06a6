/*
 * Appends call lines to the journal file under one mutex, so lines written from different threads
 * never mix. Also formats raw bytes and words as uppercase hexadecimal for those lines.
 */
#include "CallJournal.h"

#include <cstdio>

namespace boards {

void CallJournal::SetPath(const std::string& path)
{
    std::lock_guard lock(mutex_);
    path_ = path;
}

void CallJournal::Write(const std::string& line)
{
    std::lock_guard lock(mutex_);
    if (path_.empty())
        return;
    // The file is opened and closed for each line, so every line has been handed to the system
    // when fclose returns.
    if (std::FILE* file = std::fopen(path_.c_str(), "ab")) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

std::string HexBytes(const void* data, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size * 2);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first, two digits per byte.
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace boards
