// Switching the texts between English and Russian. Every window keeps its texts in a table
// beside its code; the switch writes the main window's and the settings window's tables and
// asks every other window to take the language.
//
// Nothing here may start a parameter check: a running board would be re-initialised and the
// block it is acquiring given up. Lists are therefore relabelled in place, never refilled
// through their change handlers.
#include "engine/DataFileTexts.h"
#include "engine/Processing.h"
#include "ui/AboutWindow.h"
#include "ui/ChannelControls.h"
#include "ui/FileFormatWindows.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/StatusTexts.h"
#include "ui/MarkersWindow.h"
#include "ui/NoticeWindows.h"
#include "ui/OpenDataWindow.h"
#include "ui/ParamForm.h"
#include "ui/PopupSliders.h"
#include "ui/QtText.h"
#include "ui/SaveProgressWindow.h"
#include "ui/SizeRateControls.h"
#include "ui/WindowArrangement.h"
#include "ui/settings/SettingsTexts.h"
#include "ui/toolbar/RunGroup.h"
#include "ui/toolbar/TriggerBar.h"

#include <utility>

namespace {

// The windows the main window or the program made that are there now: the markers, hot-plug,
// warning and save-progress windows and the pop-up sliders.
void SetToolWindowsLanguage(QWidget& main, int language)
{
    if (FormMarkersWindow)
        FormMarkersWindow->SetLanguage(language);
    if (auto* hotPlug = main.findChild<TFormHotPlug*>(QString(), Qt::FindDirectChildrenOnly))
        hotPlug->SetLanguage(language);
    for (TWarningWindowForm* warning : main.findChildren<TWarningWindowForm*>(QString(), Qt::FindDirectChildrenOnly))
        warning->SetLanguage(language);
    if (FormProgressSave)
        FormProgressSave->setWindowTitle(QText(SavingCaption, language));
    if (FormVerSlider)
        FormVerSlider->SetLanguage(language);
    if (HorSliderForm)
        HorSliderForm->SetLanguage(language);
}

// The data-file questions and the About box, where they have been made.
void SetDialogsLanguage(int language)
{
    if (AscFileFmtForm)
        AscFileFmtForm->SetLanguage(language);
    if (OpenDataWindow)
        OpenDataWindow->SetLanguage(language);
    if (FormAsciiFmt)
        FormAsciiFmt->SetLanguage(language);
    if (AboutWindow)
        AboutWindow->SetLanguage(language);
}

}  // namespace

void TMainWindowForm::RadioLanguage()
{
    ApplyLanguage(State.CyrillicCharset ? State.ChosenLanguage : 0);
}

void TMainWindowForm::ApplyLanguage(int chosen)
{
    TSettingsWindowForm& s = *Settings;
    if (chosen >= 0) {
        State.Language = chosen;
        for (const ControlText& text : LanguageTexts())
            ApplyControlText(text, State.Language);
        RunButtons->ShowRunning(State.Running != 0, State.Language);
        channelControls_->Show();
        for (const ControlText& text : s.LanguageTexts())
            ApplyControlText(text, State.Language);
        // The timer page's column labels centred again under their new texts.
        s.TabSheetTimer->AlignLabels();
        SetToolWindowsLanguage(*this, State.Language);
        session_.ComposeBoardCaption();
        status_->ShowLocalizedTextsAgain();
    }

    s.TabSheetInput->Show(State);
    s.TabSheetSync->Show(State);
    s.SetLanguage(State.Language);
    if (ParamsWindow)
        ParamsWindow->SetLanguage(State.Language);
    if (GainsPopup)
        GainsPopup->SetLanguage(State.Language);
    SetDialogsLanguage(State.Language);
    sizeRate_->Show();
    session_.ShowBlockSizeAndRate(State.BlockSize, State.HeaderRate);
    if (isVisible())
        arrangement_->FollowToolBarWidth();
    // The plot's units and the measurement view speak the language too: the held block is shown
    // again in it. A spectrum's units came with its block; a trace's are handed by every paint.
    if (State.DataValid && State.View.Mode == 1)
        HandSpectrumUnits(State);
    InvalidatePlot();
}

std::vector<ControlText> TMainWindowForm::LanguageTexts()
{
    constexpr TextPart Hint = TextPart::Hint;
    std::vector<ControlText> texts{
        {ToolBar1, {"Acquisition", "Сбор данных"}},

        {MI_CCTN, {"Choose channel to &synchronize", "Выбор канала для &синхронизации"}},
        {MI_CCTD, {"Choose channel to dr&ag", "Выбор канала для &перетаскивания"}},
        {MI_CCTDD, {"Choose channel to &display data of", "Выбор канала для &шкалы"}},

        {ButtonSetup, {"Setup window|Press to display the setup window", "Окно настроек|Показать окно настроек"}, Hint},
        {ButtonArrange,
         {"Arrange windows|Press to display and arrange all windows",
          "Расположить окна|Отобразить и расположить все окна на рабочем столе"},
         Hint},
        {ToolButton8,
         {"Select active channel|Select a channel for the operation chosen with the button at the right",
          "Активный канал|Выбрать канал для операции, заданной кнопкой справа"},
         Hint},
        {TBChanType,
         {"Select operation|Select the operation on the channel chosen with the button at the left",
          "Операция над каналом|Выбрать операцию над каналом, выбранным кнопкой слева"},
         Hint},
    };
    for (ControlText& text : sizeRate_->LanguageTexts())
        texts.push_back(std::move(text));
    for (ControlText& text : RunButtons->LanguageTexts())
        texts.push_back(std::move(text));
    for (ControlText& text : channelControls_->LanguageTexts())
        texts.push_back(std::move(text));
    for (ControlText& text : ToolBar3->LanguageTexts())
        texts.push_back(std::move(text));
    const std::vector<ControlText> menu = arrangement_->LanguageTexts();
    texts.insert(texts.end(), menu.begin(), menu.end());
    return texts;
}

void TMainWindowForm::ApplyToolBarHints()
{
    for (const ControlText& text : LanguageTexts())
        if (text.part == TextPart::Hint)
            ApplyControlText(text, State.Language);
}
