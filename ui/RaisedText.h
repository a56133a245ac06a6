#pragma once

class QLabel;

// Text drawn twice for a raised look: the grey shadow one pixel right of and below the text.
// Both labels stand in the same layout cell; this sets their offsets and colours.
void ShadeRaisedText(QLabel* text, QLabel* shadow);
