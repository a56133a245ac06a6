#pragma once
// A sampling rate as the rate box, its list and the captions write it: engineering notation in
// the language's units, two decimals at most.
#include "engine/TypedValues.h"

#include <QString>

inline QString RateText(int language, float rate)
{
    return QString::fromStdString(RateString(language, rate));
}
