// Raw and WAV sample files. The first byte chooses the mode and the size of the reads;
// the rest is the file.
#include <cstdint>
#include <vector>

#include "Classes/readdata.h"
#include "fuzz/fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const int chunk = 1 + (data[0] >> 2);
    const bool modeFirst = data[0] & 2;
    CReadData reader;
    if (modeFirst)
        reader.SetMode(mode, 1);
    reader.Open(FuzzInputFile(data + 1, size - 1));
    if (!modeFirst)
        reader.SetMode(mode, 1);
    int channels = 1;
    float rate = 0;
    int bits = 0;
    reader.GetFormat(&channels, &rate, &bits);
    reader.GetSize();
    // Exactly as many samples as asked for, so that a read past them is caught.
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(chunk));
    while (reader.Read(buffer.data(), chunk) > 0) { }
    reader.Close();
    return 0;
}
