#pragma once
// The colour schemes' screen and printer defaults and the names of the forty elements. No Qt
// here.
#include "engine/state/ColorScheme.h"

#include <string>

// The system colours that open the screen scheme.
struct SystemButtonColors {
    COLORREF shadow;
    COLORREF face;
    COLORREF text;
};

// The screen defaults: background, frame, text and grid from the system's button colours.
ColorScheme ScreenColorScheme(const SystemButtonColors& system);
// The grey defaults for printing.
const ColorScheme& PrinterColorScheme();

// The element's name in a language (1 Russian; any other gives English), UTF-8.
std::string ColorElementName(int element, int language);
