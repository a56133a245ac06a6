#pragma once
// A float as the shortest text that reads back as the same float ("2.048", "10").
#include "Classes/number_text.h"
#include "engine/texts/LocalText.h"

#include <QString>

#include <charconv>
#include <iterator>

inline QString GeneralFloatText(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + std::size(text), value);
    return QString::fromLatin1(text, static_cast<int>(result.ptr - text));
}

// The same without an exponent ("1000000000", "0.25"), for values a person reads and types.
inline QString FixedFloatText(float value)
{
    return QString::fromStdString(FixedFloatDigits(value));
}

// A number's text with the decimal point of the language (1 Russian, any other English),
// whichever point it had.
inline QString WithDecimalPoint(QString text, int language)
{
    constexpr LocalText kDecimalPoint{".", ","};
    const QChar point(*kDecimalPoint.For(language));
    return text.replace(QChar('.'), point).replace(QChar(','), point);
}

// A float with the decimal point of the language (1 Russian, any other English): "2.048" in
// English, "2,048" in Russian.
inline QString ReadableFloatText(float value, int language)
{
    return WithDecimalPoint(FixedFloatText(value), language);
}
