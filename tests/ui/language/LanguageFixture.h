/*
 * The fixture starts the main window against simulated board A. Before the start it writes board
 * A's journal path and a zero time scale into the start-up registry as board switches. Tests then
 * make every window that has texts, flip the language through the settings window's radio buttons
 * and gather texts. TextsOf collects what one widget shows, CyrillicTexts filters that through
 * HasCyrillic over all widgets, and EveryTable joins each window's language table. StartProgram
 * must come before every other helper, because they all go through form; MakeEveryWindow must come
 * before EveryTable, which reads the window pointers it fills.
 */
#pragma once
// The program started against the built components and simulated board A, with every window
// that has texts made, for walking its texts in both languages.
#include "tests/support/controls.h"
#include "tests/support/event_loop.h"
#include "tests/support/test_dialogs.h"
#include "tests/ui/startup/StartupRegistry.h"

#include "platform/sleep.h"
#include "ui/AboutWindow.h"
#include "ui/HotPlugHandling.h"
#include "ui/FileFormatWindows.h"
#include "ui/MainWindowForm.h"
#include "ui/MarkersWindow.h"
#include "ui/NoticeWindows.h"
#include "ui/OpenDataWindow.h"
#include "ui/ParamForm.h"
#include "ui/PopupSliders.h"
#include "ui/SaveProgressWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

// 0x0400 to 0x04FF is the Unicode Cyrillic block. A single character in that range is enough for
// the text to count as Cyrillic.
inline bool HasCyrillic(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

// Every text a widget shows or offers: caption, title, items, tips, menu entries.
inline QStringList TextsOf(QWidget* widget)
{
    // Every widget gives its title and both tips. Each cast below is checked on its own, so a
    // widget that matches several of them adds the texts of each.
    QStringList texts{widget->windowTitle(), widget->toolTip(), widget->statusTip()};
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        texts << edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    if (auto* list = qobject_cast<QListWidget*>(widget))
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    if (auto* table = qobject_cast<QTableWidget*>(widget))
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c))
                    texts << item->text();
    // Captions are looked for two levels down: each direct child of the page control, then each
    // direct child of that, and each is asked for its caption through PageCaption.
    if (auto* pages = qobject_cast<TPageControl*>(widget))
        for (QWidget* page : pages->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            for (QWidget* sheet : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                texts << pages->PageCaption(sheet);
    for (QAction* action : widget->actions())
        texts << action->text() << action->toolTip() << action->statusTip();
    return texts;
}

class LanguageFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The board switches are written before any start, so the start-up that StartProgram runs
        // reads the zero time scale and the journal path. The journal sits in the registry's
        // directory so tests can read back the driver's calls.
        SetStatusPauseMs(0);
        registry.AddBoardSwitch("A", "\"TimeScalePercent\"=dword:00000000");
        registry.AddBoardSwitch("A", "\"Journal\"=\"" + JournalPath() + "\"");
    }

    // The main window is destroyed here, before the fixture's own members go.
    void TearDown() override { form.reset(); }

    std::string JournalPath() const { return registry.Directory().File("journal-A.txt"); }

    // Start-up as the program does it, with the configuration text given (none when empty).
    void StartProgram(const std::string& configuration = {}, bool cyrillic = true)
    {
        // With an empty text no file is written, and the start reads whatever configuration is
        // already there.
        if (!configuration.empty())
            WriteTextFile(StartConfigPath, configuration);
        form = std::make_unique<TMainWindowForm>();
        // The charset is set before Start so that start-up sees it. With false, a Russian
        // configuration ends in English, as LanguageSwitchTest checks.
        form->State.CyrillicCharset = cyrillic ? 1 : 0;
        ASSERT_EQ(form->Start(), TMainWindowForm::StartupResult::Ready);
        ASSERT_NE(form->State.ADC, nullptr);
    }

    // Every window with texts exists, as after a user has seen each once.
    void MakeEveryWindow()
    {
        // ShowAboutWindow makes AboutWindow. Each other window is given the main window as parent,
        // and the hot-plug window is made in the current language.
        form->ShowAboutWindow();
        AscFileFmtForm = new TAscFileFmtForm(form.get());
        FormAsciiFmt = new TFormAsciiFmt(form.get());
        OpenDataWindow = new TOpenDataWindowForm(form->State, form->Settings->Device, form.get());
        FormProgressSave = new TFormProgressSave(form.get());
        HotPlugWindowOf(*form, form->State.Language);
    }

    void Switch(int language)
    {
        TSettingsWindowForm& s = *form->Settings;
        // Language 1 clicks the Russian button; any other value clicks the English one, so
        // Switch(2) means English.
        ClickTo(Control<TRadioButton>(&s, language == 1 ? "RadioRussian" : "RadioEnglish"), true);
    }

    // Each text that shows Cyrillic, named by its widget's class; the language's own name is
    // written in its language.
    std::vector<std::string> CyrillicTexts() const
    {
        std::vector<std::string> found;
        for (QWidget* widget : QApplication::allWidgets()) {
            // The Russian button is skipped because its caption reads in Russian under both
            // languages.
            if (widget == Control<TRadioButton>(form->Settings, "RadioRussian"))
                continue;
            for (const QString& text : TextsOf(widget))
                if (HasCyrillic(text))
                    found.push_back(std::string(widget->metaObject()->className()) + ": " + text.toStdString());
        }
        return found;
    }

    // The tables of every window.
    std::vector<ControlText> EveryTable() const
    {
        // Every window pointer is dereferenced here, so MakeEveryWindow must have run first.
        std::vector<ControlText> all;
        const auto add = [&all](const std::vector<ControlText>& texts) {
            all.insert(all.end(), texts.begin(), texts.end());
        };
        add(form->LanguageTexts());
        add(form->Settings->LanguageTexts());
        add(form->Settings->OwnLanguageTexts());
        add(form->ParamsWindow->LanguageTexts());
        add(FormMarkersWindow->LanguageTexts());
        add(AscFileFmtForm->LanguageTexts());
        add(FormAsciiFmt->LanguageTexts());
        add(OpenDataWindow->LanguageTexts());
        add(AboutWindow->LanguageTexts());
        return all;
    }

    TestDialogResponder dialogs;
    StartupRegistry registry;
    PopupSliderWindows sliders;
    std::unique_ptr<TMainWindowForm> form;
};
