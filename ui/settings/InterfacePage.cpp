/*
 * Edits the ready lamp's display switch and time, and the language, and reports each person's edit
 * through the page's callbacks. The lamp time edit is guarded in two steps. The event filter sees
 * each key press first and records whether it was a main-keyboard digit or an erasing key. The
 * change handler then reports the new time, leaves an empty edit alone, or puts back the last text
 * taken. Show writes the state and resets that remembered text.
 */
#include "ui/settings/InterfacePage.h"

#include "engine/ConfigRanges.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

#include <QButtonGroup>
#include <QKeyEvent>

using namespace settings_layout;

namespace {

// Keypad digits and Ctrl combinations do not count, so a Ctrl+V paste marks the key as not
// accepted.
bool IsMainKeyboardDigit(int key, Qt::KeyboardModifiers modifiers)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9 && !(modifiers & (Qt::KeypadModifier | Qt::ControlModifier));
}

// A lamp time is a plain decimal number of milliseconds within the key's range.
bool ParseLampTime(const QString& text, int& value)
{
    bool ok = false;
    // QChar::isDigit also accepts digits of other scripts, all of which lie above '9' and are
    // turned away here; an empty text passes this loop, but toInt then fails.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    value = text.toInt(&ok);
    return ok && key_range::ShowTime.Holds(value);
}

}  // namespace

InterfacePage::InterfacePage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    GroupLamp = Named(Group(this, "Get signal", true), "GroupLamp");
    ShowLampCheck = Named(Place(GroupLamp, new TCheckBox("Show")), "ShowLampCheck");
    Label1 = Named(Label(GroupLamp, "Time (ms)"), "Label1");
    LampTimeEdit = Named(Place(GroupLamp, new TEdit), "LampTimeEdit");
    LampTimeEdit->setEnabled(false);

    LanguageBox = Named(Group(this, "Language", true), "LanguageBox");
    RadioEnglish = Named(Place(LanguageBox, new TRadioButton("English")), "RadioEnglish");
    RadioRussian = Named(Place(LanguageBox, new TRadioButton(QString::fromUtf8("Русский"))), "RadioRussian");
    // The button group makes the two language buttons exclusive.
    auto* languages = new QButtonGroup(LanguageBox);
    languages->addButton(RadioEnglish);
    languages->addButton(RadioRussian);

    ShowLampCheck->OnClick = [this](QObject*) {
        LampTimeEdit->setEnabled(ShowLampCheck->Checked());
        Report("ShowLampCheckClick", OnShowLampChanged, ShowLampCheck->Checked());
    };
    LampTimeEdit->OnChange = [this](QObject*) { LampTimeEditChange(); };
    // The filter sees key presses before the edit applies them, so LampKeyAccepted is set before
    // the change the key causes arrives.
    LampTimeEdit->installEventFilter(this);
    RadioEnglish->OnClick = [this](QObject*) { Report("RadioLanguage", OnLanguageChosen, 0); };
    RadioRussian->OnClick = [this](QObject*) { Report("RadioLanguage", OnLanguageChosen, 1); };
}

void InterfacePage::Show(const MainWindowState& state)
{
    ShowChecked(ShowLampCheck, state.ShowReady);
    LampTimeEdit->setEnabled(state.ShowReady);
    const QString lampTime = QString::number(state.ReadyLampTime);
    if (LampTimeEdit->Text() != lampTime)
        ShowText(LampTimeEdit, lampTime);
    // The shown time becomes the text that a rejected edit returns to.
    LampTextBefore = lampTime;
    ShowChecked(state.ChosenLanguage == 1 ? RadioRussian : RadioEnglish, true);
}

std::vector<ControlText> InterfacePage::LanguageTexts()
{
    return {
        {this, {"Interface", "Интерфейс"}, TextPart::PageCaption},
        {GroupLamp, {"Get signal", "Прием сигнала"}},
        {LanguageBox, {"Language", "Язык"}},
        {Label1, {"Time (ms)", "Время (мс)"}},
        {ShowLampCheck, {"Show", "Показывать"}},
    };
}

bool InterfacePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LampTimeEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        LampTimeEditKeyDown(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void InterfacePage::LampTimeEditKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (IsMainKeyboardDigit(key, modifiers) || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        LampKeyAccepted = 1;
        return;
    }
    // The snapshot is taken before this key acts, so any change it causes can be undone; keys that
    // change nothing, such as arrows, leave the snapshot equal to the text.
    LampTextBefore = LampTimeEdit->Text();
    LampKeyAccepted = 0;
}

// Pasted text, 0 and times beyond the limit are never reported: the edit goes back to the last
// text that was taken.
void InterfacePage::LampTimeEditChange()
{
    // Guards against the change that restoring the text below may raise, so that change is not
    // judged again.
    if (RestoringLampText)
        return;
    const QString text = LampTimeEdit->Text();
    int value = 0;
    // An edit erased to empty is allowed while typing and reports nothing; the last taken text
    // stays as the fallback.
    if (LampKeyAccepted && text.isEmpty())
        return;
    if (LampKeyAccepted && ParseLampTime(text, value)) {
        LampTextBefore = text;
        Report("LampTimeEditChange", OnLampTimeTyped, value);
        return;
    }
    RestoringLampText = true;
    LampTimeEdit->SetText(LampTextBefore);
    RestoringLampText = false;
}
