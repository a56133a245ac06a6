#pragma once
// The engine's texts as the widgets show them.
#include "engine/texts/LocalText.h"

#include <QString>

inline QString QText(const LocalText& text, int language)
{
    return QString::fromUtf8(text.For(language));
}

inline QString QText(const LocalizedText& text, int language)
{
    return QString::fromStdString(text(language));
}
