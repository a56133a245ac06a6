#pragma once
// COLORREF (0x00BBGGRR) and QColor, converted where colours are drawn.
#include "quorvi/WinTypes.h"

#include <QColor>

inline QColor ToQColor(COLORREF color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline COLORREF ToColorRef(const QColor& color)
{
    return static_cast<COLORREF>(color.red()) | static_cast<COLORREF>(color.green()) << 8
        | static_cast<COLORREF>(color.blue()) << 16;
}
