// Description files: normalisation, key search, values, numbers and arrays.
#include <cstdint>
#include <string>

#include "Classes/kvconfig.h"
#include "fuzz/fuzz_input_file.h"

namespace {
// Runs every getter on one key with fixed defaults; GetInt is tried with both settings of its last
// flag.
void Query(const KvConfigWork_Class& kv, const char* key)
{
    int i = 0;
    float f = 0;
    int values[8];
    double doubles[8];
    // The counts start at the arrays' capacity, 8, and GetIntArray's last flag is always true here
    // because 8 is even.
    int count = 8;
    int doubleCount = 8;
    std::string text;
    kv.GetValueText(key, &text);
    kv.GetInt(key, &i, 1, false);
    kv.GetInt(key, &i, 1, true);
    kv.GetFloat(key, &f, 1000.0f);
    kv.GetIntArray(key, values, &count, count % 2 == 0);
    kv.GetDoubleArray(key, doubles, &doubleCount);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KvConfigWork_Class kv;
    kv.Load(FuzzInputFile(data, size));
    for (const char* key : {"ChannelCount", "SamplingFrequency", "SampleFormat", "SamplesRanges", "K", "Board"})
        Query(kv, key);
    // Up to the first 8 input bytes as a key; a zero byte among them ends the key at c_str.
    const std::string ownKey(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 8));
    Query(kv, ownKey.c_str());
    return 0;
}
