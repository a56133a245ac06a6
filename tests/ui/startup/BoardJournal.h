#pragma once
// The calls a simulated board's journal (its "Journal" switch) holds, in order: each line's
// first word.
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> JournalCalls(const std::string& path)
{
    std::vector<std::string> calls;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        calls.push_back(line.substr(0, line.find(' ')));
    return calls;
}
