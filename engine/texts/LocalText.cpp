/*
 * Replaces %1 to %9 in a pattern with the values in order; other characters, and any %N that has
 * no value, are copied unchanged.
 */
#include "engine/texts/LocalText.h"

#include <vector>

std::string FormatText(const std::string& pattern, std::initializer_list<std::string> values)
{
    const std::vector<std::string> list(values);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // %1 is index 0, so with two values %3 stays in the output as text.
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < list.size()) {
                out += list[index];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
