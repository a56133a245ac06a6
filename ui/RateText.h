#pragma once
// A sampling rate as the rate box, its list and the captions write it: engineering notation in
// the language's units, two decimals at most.
#include "Classes/engvalue.h"

#include <QString>

#include <string>

inline QString RateText(int language, float rate)
{
    std::string text;
    FormatEngValue(EngFrequency, language, "###0.##", &text, rate);
    return QString::fromStdString(text);
}
