#pragma once
// A text file that receives one line per driver call, for tests of the program's call
// order: "<call> <arguments> -> <result>", records as their bytes in hexadecimal.
#include <cstddef>
#include <mutex>
#include <string>

namespace boards {

class CallJournal {
public:
    void SetPath(const std::string& path);
    // Appends one line; silent when no path is set or the file cannot be written.
    void Write(const std::string& line);

private:
    std::mutex mutex_;
    std::string path_;
};

std::string HexBytes(const void* data, std::size_t size);
std::string Hex(unsigned value);

}  // namespace boards
