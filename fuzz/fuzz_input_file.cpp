/*
 * Puts each fuzz input into one memory-backed file made on the first call, emptied and rewritten
 * on every call, and returns its /proc path; any failure aborts.
 */
#include "fuzz/fuzz_input_file.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

const std::string& FuzzInputFile(const std::uint8_t* data, std::size_t size)
{
    static const int file = ::memfd_create("quorvi-fuzz-input", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(file);
    if (file < 0 || ::ftruncate(file, 0) != 0)
        std::abort();
    std::size_t done = 0;
    while (done < size) {
        ssize_t wrote = ::pwrite(file, data + done, size - done, static_cast<off_t>(done));
        if (wrote <= 0)
            std::abort();
        done += static_cast<std::size_t>(wrote);
    }
    return path;
}
