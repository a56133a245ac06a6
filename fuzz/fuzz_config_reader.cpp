// Configuration files: normalisation, key search, numbers, strings, arrays and the
// two-level reader whose user file is named inside the input.
#include <cstdint>
#include <string>

#include "Classes/loadcfg.h"
#include "Classes/texttable.h"
#include "fuzz/fuzz_input_file.h"

namespace {
// Keys the text source returns by index; the reads further down pass indices 0 to 4, which line up
// with Language, BlockSize, Device, ColorScheme0 and MainWindowRect.
const char* const Keys[] = {"Language", "BlockSize", "Device", "ColorScheme0", "MainWindowRect", "UserConfigFile"};

void Install()
{
    // Indices outside 0..5 get no text.
    SetTextSource([](int n) -> std::optional<std::string> {
        if (n >= 0 && n < static_cast<int>(std::size(Keys)))
            return Keys[n];
        return std::nullopt;
    });
}

// Calls each ConfigFile getter on one key into fixed buffers, then walks the key's line if the key
// is found.
void Query(ConfigFile& file, const char* key)
{
    char text[64];
    int values[48];
    float floats[48];
    int i = 0;
    float f = 0;
    file.GetString(key, text, sizeof text, "default");
    file.GetInt(key, &i, 3);
    file.GetFloat(key, &f, 1.5f);
    file.GetIntArray(key, values, 48);
    file.GetFloatArray(key, floats, 48);
    int lineEnd = 0;
    int position = 0;
    double d = 0;
    // The loop stops only once ParseNumber fails and the position has reached the line's end.
    if (file.FindKey(key, &lineEnd, &position))
        while (file.ParseNumber(lineEnd, &position, &i, &d, &f) || position < lineEnd) { }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Install runs once, on the first input, through the static's initialiser.
    static const bool installed = (Install(), true);
    (void)installed;
    const std::string& path = FuzzInputFile(data, size);

    // Fixed keys first, then one drawn from the input.
    ConfigFile file(path);
    for (const char* key : Keys)
        Query(file, key);
    // A key taken from the input itself reaches matches the fixed ones never would.
    const std::string ownKey(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 12));
    Query(file, ownKey.c_str());

    // Even and odd input sizes pick the two values of the last argument.
    LoadConfigFile config(path, 5, size % 2 == 0);
    int a = 0, b = 0, c = 0, d = 0;
    int values[40];
    float floats[40];
    bool flag = false;
    char text[32];
    char name[256];
    config.GetUserFileName(name);
    config.ReadInt(0, &a, -5, 5);
    config.ReadBool(1, &flag);
    config.ReadFloat(1, floats);
    config.ReadString(2, text, sizeof text);
    config.ReadPair(4, &a, &b);
    config.ReadRect(4, &a, &b, &c, &d);
    config.ReadIntArray(3, values, 40);
    config.ReadFloatArray(3, floats, 40);
    config.ReadIntArrayCount(3, values, 40);
    return 0;
}
