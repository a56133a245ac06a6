#pragma once
// What a simulated board's journal (its "Journal" switch) holds, in order.
#include <fstream>
#include <string>
#include <vector>

// The journal's lines that begin with call; every line for an empty call.
inline std::vector<std::string> JournalLines(const std::string& path, const std::string& call = {})
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (line.rfind(call, 0) == 0)
            lines.push_back(line);
    return lines;
}

// Each line's first word: the calls.
inline std::vector<std::string> JournalCalls(const std::string& path)
{
    std::vector<std::string> calls;
    for (const std::string& line : JournalLines(path))
        calls.push_back(line.substr(0, line.find(' ')));
    return calls;
}
