#pragma once
// The program's numbered texts: configuration key names (4400 + n), their comments
// (5500 + n) and the header texts. The program installs its table once at start;
// a test installs one of its own. Texts are UTF-8.
#include <functional>
#include <optional>
#include <string>

// Key n of a configuration file takes its name from text KeyNameText + n and its
// comment from text KeyCommentText + n.
inline constexpr int KeyNameText = 4400;
inline constexpr int KeyCommentText = 5500;

using TextSource = std::function<std::optional<std::string>(int number)>;

// Replaces the table; an empty source leaves every text missing.
void SetTextSource(TextSource source);
// The text with that number, or nothing when the table has none.
std::optional<std::string> ProgramText(int number);
