// The main window's texts in English and Russian: captions, menu items and hints of its
// controls, and the texts its code chooses by language.
#include "ui/MainWindowTexts.h"

#include "ui/ChannelControls.h"
#include "ui/MainWindowForm.h"
#include "ui/SizeRateControls.h"
#include "ui/WindowArrangement.h"
#include "ui/toolbar/RunGroup.h"
#include "ui/toolbar/TriggerBar.h"

#include <utility>

const LocalText RunButtonCaption{"Run", "Вкл"};
const LocalText StopButtonCaption{"Stop", "Выкл"};
const LocalText ViewAllChannels{"all", "все"};
const LocalText AboutMenuItem{"&About Quorvi...", "&О программе Quorvi..."};
const LocalText SaveDialogFilter{"Raw data (*.dat)|*.dat|WAV sound (*.wav)|*.wav|Plain text (*.asc)|*.asc|"
                                 "Formatted text (*.txt)|*.txt|CSV table (*.csv)|*.csv",
                                 "Нормализованный бинарный (*.dat)|*.dat|WAV (*.wav)|*.wav|ASCII текст (*.asc)|*.asc|"
                                 "ASCII форматированный текст (*.txt)|*.txt|MS Excel (*.csv)|*.csv"};
const LocalText OpenDialogFilter{
    "RAW normalized(*.dat)|*.dat|WAV(*.wav)|*.wav|ASCII(*.asc)|*.asc|Any file(*.*)|*.*",
    "Нормализованный бинарный(*.dat)|*.dat|WAV(*.wav)|*.wav|ASCII(*.asc)|*.asc|Любой файл(*.*)|*.*"};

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
