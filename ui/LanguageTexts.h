#pragma once
// The texts of a window's controls in English and Russian, as one table per window, and how
// the language switch writes an entry into its control.
#include "engine/texts/LocalText.h"

#include <QString>

class QObject;
class TComboBox;
class TRadioGroup;

enum class TextPart {
    Caption,      // the text of a label, button, check box, menu item; a group's title; a window's
                  // or tool bar's title
    PageCaption,  // the tab of a page of a page control (also while the page is hidden)
    Hint,         // "tool tip|status-bar text"; a hint without a bar gives both the whole text
    ToolTip,      // the tool tip alone
    Item,         // one item of a combo box or radio group, the selection kept
};

struct ControlText {
    QObject* control;
    LocalText text;
    TextPart part = TextPart::Caption;
    int item = 0;
};

// True when an installed font has the Cyrillic letters, so that Russian texts can be shown.
bool CyrillicFontAvailable();

// The tool tip (before the bar) or the status-bar text (after it) of a hint.
QString HintPart(const QString& hint, bool statusPart);

// An item's text replaced in place; the selection stays and no event fires. An index outside the
// list changes nothing.
void SetComboItemText(TComboBox* combo, int index, const QString& text);
void SetRadioItemText(TRadioGroup* group, int index, const QString& text);

// Writes the entry's text of the language into its control; a null control is passed over.
void ApplyControlText(const ControlText& entry, int language);

// What the control shows now of the entry's part, and what ApplyControlText writes there in a
// language; a hint comes as tool tip, bar, status-bar text.
QString ShownControlText(const ControlText& entry);
QString WrittenControlText(const ControlText& entry, int language);
