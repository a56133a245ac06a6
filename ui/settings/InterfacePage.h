#pragma once
// The interface page: the ready lamp and the language.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/RadioButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class InterfacePage : public QWidget {
    Q_OBJECT
public:
    explicit InterfacePage(QWidget* parent = nullptr);

    // ShowReady, ReadyLampTime and ChosenLanguage, telling no callback.
    void Show(const MainWindowState& state);
    // The captions the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // A person's edit: the lamp switched, a lamp time typed (a whole number of milliseconds in
    // the key's range; other text never reaches it), a language chosen (0 English, 1 Russian).
    std::function<void(bool show)> OnShowLampChanged;
    std::function<void(int milliseconds)> OnLampTimeTyped;
    std::function<void(int language)> OnLanguageChosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LampTimeEditKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void LampTimeEditChange();

    QGroupBox* GroupLamp;
    TCheckBox* ShowLampCheck;
    QLabel* Label1;
    TEdit* LampTimeEdit;
    QGroupBox* LanguageBox;
    TRadioButton* RadioEnglish;
    TRadioButton* RadioRussian;
    // The last key typed into the lamp time was a digit or an erasing key; the text the edit
    // goes back to when it was not.
    std::uint8_t LampKeyAccepted = 1;
    QString LampTextBefore;
    bool RestoringLampText = false;
};
