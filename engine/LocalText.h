#pragma once
// The texts the user reads come in English and in Russian. Each window and each topic keeps
// its texts in a table of LocalText beside its code, so that a missing translation shows at
// a glance.
#include <QString>

#include <functional>

struct LocalText {
    const char* english;
    const char* russian;

    // Russian for language 1, English for any other language (German has no texts of its own).
    constexpr const char* For(int language) const { return language == 1 ? russian : english; }
    QString Text(int language) const { return QString::fromUtf8(For(language)); }
};

// A text made in the language asked for, so that it can be shown again after the language
// has been switched.
using LocalizedText = std::function<QString(int language)>;

inline LocalizedText Localized(const LocalText& text)
{
    return [text](int language) { return text.Text(language); };
}
