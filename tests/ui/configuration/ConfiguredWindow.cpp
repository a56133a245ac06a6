/*
 * Finds a key's value in configuration text: the first line whose first word is exactly the key
 * and which holds "=", read up to ";" or a carriage return, joined with continuation lines, blanks
 * collapsed.
 */
#include "tests/ui/configuration/ConfiguredWindow.h"

#include <sstream>

namespace {

std::string Words(const std::string& text)
{
    std::istringstream words(text);
    std::string joined;
    for (std::string word; words >> word;)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

}  // namespace

std::string SavedValue(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        // Matching the whole first word keeps "Gain" from taking a "Gains" line.
        if (!(words >> first) || first != key || line.find('=') == std::string::npos)
            continue;
        std::string value;
        std::string part = line.substr(line.find('=') + 1);
        for (;;) {
            part = part.substr(0, part.find_first_of(";\r"));
            const std::size_t last = part.find_last_not_of(' ');
            // A trailing backslash, blanks after it allowed, carries the value onto the next line;
            // the backslash itself is dropped.
            const bool continued = last != std::string::npos && part[last] == '\\';
            value += " " + (continued ? part.substr(0, last) : part);
            if (!continued || !std::getline(lines, part))
                break;
        }
        // For example, "Gain = 5 ;\r\n" yields "5".
        return Words(value);
    }
    return "<missing>";
}
