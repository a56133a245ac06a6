// The texts the main window's code chooses by language; the captions, menu items and hints of
// its controls are its LanguageTexts (ui/LanguageSwitch.cpp).
#include "ui/MainWindowTexts.h"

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

