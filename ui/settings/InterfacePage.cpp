// The interface page: the ready lamp and the language.
#include "engine/ConfigRanges.h"
#include "ui/MainWindowForm.h"
#include "ui/SettingsWindowForm.h"
#include "ui/settings/PageLayout.h"

#include <QButtonGroup>

using namespace settings_layout;

namespace {

bool IsMainKeyboardDigit(int key, Qt::KeyboardModifiers modifiers)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9 && !(modifiers & (Qt::KeypadModifier | Qt::ControlModifier));
}

// A lamp time is a plain decimal number of milliseconds, 1 .. kMaxLampTime.
bool ParseLampTime(const QString& text, int& value)
{
    bool ok = false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    value = text.toInt(&ok);
    return ok && key_range::ShowTime.Holds(value);
}

}  // namespace

void TSettingsWindowForm::BuildInterfacePage()
{
    InterfaceTab = NewPage();
    PageControl1->addTab(InterfaceTab, "Interface");
    TabImageIndexes.emplace_back(InterfaceTab, 13);

    GroupLamp = Group(InterfaceTab, "Get signal", true);
    ShowLampCheck = Place(GroupLamp, new TCheckBox("Show"));
    Label1 = Label(GroupLamp, "Time (ms)");
    LampTimeEdit = Place(GroupLamp, new TEdit);
    LampTimeEdit->SetText("200");
    LampTimeEdit->setEnabled(false);

    LanguageBox = Group(InterfaceTab, "Language", true);
    RadioEnglish = Place(LanguageBox, new TRadioButton("English"));
    RadioRussian = Place(LanguageBox, new TRadioButton(QString::fromUtf8("Русский")));
    auto* languages = new QButtonGroup(LanguageBox);
    languages->addButton(RadioEnglish);
    languages->addButton(RadioRussian);
    RadioEnglish->SetChecked(true);
}

void TSettingsWindowForm::ShowLampCheckClick(QObject*)
{
    const bool show = ShowLampCheck->Checked();
    LampTimeEdit->setEnabled(show);
    if (TMainWindowForm* main = MainForm()) {
        main->State.ShowReady = show ? 1 : 0;
        main->LampReady->setVisible(show);
    }
}

void TSettingsWindowForm::LampTimeEditKeyDown(QObject*, int key, Qt::KeyboardModifiers modifiers)
{
    if (IsMainKeyboardDigit(key, modifiers) || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        LampKeyAccepted = 1;
        return;
    }
    LampTextBefore = LampTimeEdit->Text();
    LampKeyAccepted = 0;
}

// Pasted text, 0 and times beyond the limit never reach ReadyLampTime: the edit goes back to
// the last text that was taken.
void TSettingsWindowForm::LampTimeEditChange(QObject*)
{
    if (RestoringLampText)
        return;
    const QString text = LampTimeEdit->Text();
    int value = 0;
    if (LampKeyAccepted && text.isEmpty())
        return;
    if (LampKeyAccepted && ParseLampTime(text, value)) {
        if (TMainWindowForm* main = MainForm())
            main->State.ReadyLampTime = value;
        LampTextBefore = text;
        return;
    }
    RestoringLampText = true;
    LampTimeEdit->SetText(LampTextBefore);
    RestoringLampText = false;
}
