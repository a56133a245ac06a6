#pragma once
// The texts the user reads come in English and in Russian. Each window and each topic keeps
// its texts in a table of LocalText beside its code, so that a missing translation shows at
// a glance.
#include <functional>
#include <initializer_list>
#include <string>

struct LocalText {
    const char* english;
    const char* russian;

    // Russian for language 1, English for any other language (German has no texts of its own).
    constexpr const char* For(int language) const { return language == 1 ? russian : english; }
};

// A text made in the language asked for, so that it can be shown again after the language
// has been switched.
using LocalizedText = std::function<std::string(int language)>;

inline LocalizedText Localized(const LocalText& text)
{
    return [text](int language) { return std::string(text.For(language)); };
}

// The pattern with %1, %2 … replaced by the values in their order; a %N without a value stays.
std::string FormatText(const std::string& pattern, std::initializer_list<std::string> values);

// The pattern of a LocalText in a language, filled with the values.
inline std::string FormatText(const LocalText& pattern, int language, std::initializer_list<std::string> values)
{
    return FormatText(std::string(pattern.For(language)), values);
}
