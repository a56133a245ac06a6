/*
 * Writes a window's translated texts into its Qt controls, one ControlText entry at a time, and
 * reads back what those controls show now. ApplyControlText resolves the entry's LocalText for a
 * language through QText and routes it by TextPart. Captions go through a chain of type tests,
 * page tabs go to the nearest enclosing TPageControl, hints are split at the bar into tool tip and
 * status-bar text, and items go into a combo box or radio group by index. ShownControlText reads
 * the same properties back, and WrittenControlText builds the same text shape, so the two can be
 * compared.
 */
#include "ui/LanguageTexts.h"

#include "ui/QtText.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/PageControl.h"
#include "ui/controls/RadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

TPageControl* PageControlOf(const QWidget* page)
{
    // The search starts at the page's parent, so the first TPageControl anywhere above the page is
    // found; null when no ancestor is one.
    for (QWidget* parent = page->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* pages = qobject_cast<TPageControl*>(parent))
            return pages;
    return nullptr;
}

void SetCaption(QObject* control, const QString& text)
{
    // QGroupBox and QLabel are QWidgets too, so the plain-widget branch must stay last, or they
    // would get a window title instead of their title or text. An object of none of these types is
    // left unchanged.
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setWindowTitle(text);
}

QString CaptionOf(const QObject* control)
{
    // Tests types in the same order as SetCaption, so a caption is read from the property that
    // writing it set; any other object gives an empty string.
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* widget = qobject_cast<const QWidget*>(control))
        return widget->windowTitle();
    return {};
}

void SetToolTip(QObject* control, const QString& text)
{
    // An action keeps its own tool tip; a non-widget, non-action object is passed over.
    if (auto* action = qobject_cast<QAction*>(control))
        action->setToolTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setToolTip(text);
}

void SetStatusTip(QObject* control, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(control))
        action->setStatusTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setStatusTip(text);
}

QString ToolTipOf(const QObject* control)
{
    // Reads the property SetToolTip writes; other objects give an empty string.
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->toolTip();
    if (auto* widget = qobject_cast<const QWidget*>(control))
        return widget->toolTip();
    return {};
}

QString StatusTipOf(const QObject* control)
{
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->statusTip();
    if (auto* widget = qobject_cast<const QWidget*>(control))
        return widget->statusTip();
    return {};
}

}  // namespace

bool CyrillicFontAvailable()
{
    // True as soon as any font family is registered for the Cyrillic writing system.
    return !QFontDatabase::families(QFontDatabase::Cyrillic).isEmpty();
}

QString HintPart(const QString& hint, bool statusPart)
{
    // Only the first bar splits: "Open|Opens|x" gives the status part "Opens|x". Without a bar the
    // whole hint, untrimmed, serves as both parts.
    const qsizetype bar = hint.indexOf('|');
    if (bar < 0)
        return hint;
    // Both halves are trimmed, so "Open | Opens a file" gives "Open" and "Opens a file".
    return (statusPart ? hint.mid(bar + 1) : hint.left(bar)).trimmed();
}

void SetComboItemText(TComboBox* combo, int index, const QString& text)
{
    // A null control or an index outside 0..ItemCount()-1 is skipped without a message.
    if (combo && index >= 0 && index < combo->ItemCount())
        combo->setItemText(index, text);
}

void SetRadioItemText(TRadioGroup* group, int index, const QString& text)
{
    if (group && index >= 0 && index < group->ItemCount())
        group->SetItem(index, text);
}

void ApplyControlText(const ControlText& entry, int language)
{
    QObject* control = entry.control;
    if (!control)
        return;
    // Resolved once for the language, then placed according to the entry's part.
    const QString text = QText(entry.text, language);
    switch (entry.part) {
    case TextPart::Caption: SetCaption(control, text); break;
    case TextPart::PageCaption:
        // A widget that no page control encloses keeps its tab caption.
        if (auto* page = qobject_cast<QWidget*>(control))
            if (TPageControl* pages = PageControlOf(page))
                pages->SetPageCaption(page, text);
        break;
    case TextPart::Hint:
        // Both tips come from one text, so a hint without a bar, such as "Save", becomes both the
        // tool tip and the status tip.
        SetToolTip(control, HintPart(text, false));
        SetStatusTip(control, HintPart(text, true));
        break;
    case TextPart::ToolTip: SetToolTip(control, text); break;
    case TextPart::Item:
        // A control that is neither a combo box nor a radio group ignores an Item entry.
        if (auto* combo = qobject_cast<TComboBox*>(control))
            SetComboItemText(combo, entry.item, text);
        else if (auto* radio = qobject_cast<TRadioGroup*>(control))
            SetRadioItemText(radio, entry.item, text);
        break;
    }
}

QString WrittenControlText(const ControlText& entry, int language)
{
    const QString text = QText(entry.text, language);
    if (entry.part == TextPart::Hint)
        return HintPart(text, false) + "|" + HintPart(text, true);
    return text;
}

QString ShownControlText(const ControlText& entry)
{
    const QObject* control = entry.control;
    if (!control)
        return {};
    switch (entry.part) {
    case TextPart::Caption: return CaptionOf(control);
    case TextPart::PageCaption:
        if (auto* page = qobject_cast<const QWidget*>(control))
            if (const TPageControl* pages = PageControlOf(page))
                return pages->PageCaption(page);
        return {};
    // Always contains a bar, even when both tips are empty.
    case TextPart::Hint: return ToolTipOf(control) + "|" + StatusTipOf(control);
    case TextPart::ToolTip: return ToolTipOf(control);
    case TextPart::Item:
        if (auto* combo = qobject_cast<const TComboBox*>(control))
            return combo->Item(entry.item);
        if (auto* radio = qobject_cast<const TRadioGroup*>(control))
            return radio->Item(entry.item);
        return {};
    }
    // Reached only when part holds a value outside the enumerators.
    return {};
}
