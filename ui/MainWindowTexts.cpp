// The main window's texts in English and Russian: captions, menu items and hints of its
// controls, and the texts its code chooses by language.
#include "ui/MainWindowTexts.h"

#include "ui/MainWindowForm.h"
#include "ui/WindowArrangement.h"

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
        {ToolBar3, {"View and trigger", "Вид и синхронизация"}},
        {GroupBoxSize, {"Size", "Размер"}},
        {GroupBoxFreq, {"Freq", "Частота"}},
        {GroupBoxCh, {"From - To (ch)", "Каналы(от - до)"}},
        {GroupBoxFFT, {"View", "Вид"}},
        {GroupBoxGain, {"Gain", "Усил"}},
        {ComboBoxView, ViewAllChannels, TextPart::Item, 0},

        {MISyncSingle, {"Synchronize a single &channel", "Синхронизовать один &канал"}},
        {MISyncAllTog, {"Synchronize all &together", "Синхронизовать все &вместе"}},
        {MISyncAllSep, {"Synchronize all &separately", "Синхронизовать все по-&отдельности"}},
        {MI_CCTN, {"Choose channel to &synchronize", "Выбор канала для &синхронизации"}},
        {MI_CCTD, {"Choose channel to dr&ag", "Выбор канала для &перетаскивания"}},
        {MI_CCTDD, {"Choose channel to &display data of", "Выбор канала для &шкалы"}},

        {ButtonRun,
         {"Start measurement|Starts or stops the measurement", "Запуск измерений|Запускает и останавливает измерения"},
         Hint},
        {ButtonSetup, {"Setup window|Press to display the setup window", "Окно настроек|Показать окно настроек"}, Hint},
        {ButtonArrange,
         {"Arrange windows|Press to display and arrange all windows",
          "Расположить окна|Отобразить и расположить все окна на рабочем столе"},
         Hint},
        {SpdBtnSingle,
         {"Step mode|Enables the \"single step\" measurement mode when down",
          "Прерывистый режим|Режим однократного измерения"},
         Hint},
        {ToolButton8,
         {"Select active channel|Select a channel for the operation chosen with the button at the right",
          "Активный канал|Выбрать канал для операции, заданной кнопкой справа"},
         Hint},
        {TBChanType,
         {"Select operation|Select the operation on the channel chosen with the button at the left",
          "Операция над каналом|Выбрать операцию над каналом, выбранным кнопкой слева"},
         Hint},
        {TBSavePic2Clpbrd,
         {"Copy picture|Copy the picture to the clipboard",
          "Копировать \"картинку\" в буфер обмена|Копировать \"картинку\" в буфер обмена"},
         Hint},
        {TBSavePic2File,
         {"Save picture|Save the picture to a file", "Сохранить \"картинку\" в файл|Сохранить \"картинку\" в файл"},
         Hint},
        {SpdBtnSyncFront,
         {"Synchronize by rising edge|Switch synchronization by the rising edge on or off",
          "Синхронизация по фронту|Включить синхронизацию по фронту"},
         Hint},
        {SpdBtnSyncDecl,
         {"Synchronize by falling edge|Switch synchronization by the falling edge on or off",
          "Синхронизация по срезу|Включить синхронизацию по срезу"},
         Hint},
        {SpdBtnSetLvl,
         {"Select prehistory & level|Switch the prehistory and trigger level selection mode on or off",
          "Выбор предыстории и уровня|Включить режим выбора предыстории и уровня синхронизации"},
         Hint},
        {TBSoftSyncMode,
         {"SoftSync mode|Select the software synchronization mode",
          "Режим программной синхронизации|Выбрать режим программной синхронизации"},
         Hint},
        {TBSoftSyncSnc,
         {"SoftSync sensitivity|Adjust the software synchronization sensitivity",
          "Чувствительность программной синхронизации|"
          "Подстроить чувствительность программной синхронизации"},
         Hint},
        {SpeedButtonFFT, {"FFT|Switch to the Fast Fourier Transform mode", "БПФ|Включить режим спектроанализа"}, Hint},
        {SpdBtnDrag,
         {"Dragging mode|Toggle the channels dragging mode",
          "Перетаскивать каналы|Включить режим перетаскивания каналов"},
         Hint},
        {SpdBtnDragAll,
         {"Drag one or all|Select dragging one or all channels",
          "Тащить один или все|Выбор перетаскивания одного или всех каналов"},
         Hint},
        {SpeedButton5,
         {"Split all channels|Spread the channels over the oscilloscope's window",
          "\"Разбросать\" каналы|Распределить каналы равномерно в окне осциллографа"},
         Hint},
        {SpdBtnZero,
         {"Center|Center the shifted display area or channel(s)",
          "Центрировать|Центрировать область видимости или канал(ы)"},
         Hint},
        {SpeedButton1,
         {"Toggle pixel mode|Toggle pixel mode", "Точечный режим|Включить отображение данных точками"},
         Hint},
        {SpdBtnHiQuol,
         {"Normal/Antialiasing mode|Toggle normal/antialiasing mode",
          "Включение/выключение сглаживания|Режим сглаживания (антиалиасинг)"},
         Hint},
        {TBFader,
         {"Fading rate|Graphics' fading rate", "Интенсивность послесвечения|Выбор интенсивности послесвечения"},
         Hint},
        {ToolButtonCursorOnOff,
         {"Cursor ON/OFF | Cursor work area ON/OFF", "Курсор Вкл./Выкл. | Вкл./Выкл. курсор в области данных"},
         Hint},
    };
    const std::vector<ControlText> menu = arrangement_->LanguageTexts();
    texts.insert(texts.end(), menu.begin(), menu.end());
    return texts;
}
