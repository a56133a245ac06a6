// The settings window's texts in English and Russian. LanguageTexts are the ones the main
// window's language switch writes; OwnLanguageTexts the ones of the window's SetLanguage.
#include "ui/settings/SettingsTexts.h"

#include "ui/SettingsWindowForm.h"

const LocalText ChannelPairPrefix{"Channels: ", "Каналы: "};
const LocalText InputChannelCaption{"Chn", "Канал"};
const LocalText InputOffsetCaption{"Offset", "Смещ"};
const LocalText SyncInputItems[2] = {{"1 MOhm", "1 МОм"}, {"50 Ohm", "50 Ом"}};

const LocalText* ImpedanceHint(int impedance)
{
    static constexpr LocalText kHints[2] = {{"High-impedance input, 1 MOhm", "Высокоомный вход 1 МОм"},
                                            {"Low-impedance input, 50 Ohm", "Низкоомный вход 50 Ом"}};
    return impedance == 0 || impedance == 1 ? &kHints[impedance] : nullptr;
}

std::vector<ControlText> TSettingsWindowForm::LanguageTexts()
{
    constexpr TextPart Page = TextPart::PageCaption;
    constexpr TextPart Hint = TextPart::Hint;
    constexpr TextPart Item = TextPart::Item;
    std::vector<ControlText> texts = {
        {this, {"Setup", "Настройка"}},

        {TabSheetInfoView, {"Info View", "Параметры"}, Page},
        {TabSheetMarker, {"Markers", "Маркеры"}, Page},
        {TabSheetInput, {"Input", "Вход"}, Page},
        {TabSheetTimer, {"Timer", "Таймер"}, Page},
        {PageChannelSelection, {"Channel select", "Выбор каналов"}, Page},
        {TabSheetSync, {"Sync", "Синхр"}, Page},

        {GroupBoxMode, {"Mode", "Режим"}},
        {GroupBoxOffset, {"Offset", "Смещение"}},
        {GroupBoxGains, {"Channel: gain", "Канал: коэф. усиления"}},
        {GroupBoxSyncParam, {"Parameters", "Параметры"}},
        {GroupBoxIVChannels, {"Channels", "Каналы"}},
        {GroupBoxInputSync, {"Input sync", "Вход синхронизации"}},
        {GroupBoxInputSync, {"Input sync", "Вход синхронизации"}, Hint},
        {GroupBoxIVParams, {"Parameters", "Параметры"}},
        {GBMarker1, {"Marker 1", "Маркер 1"}},
        {GBMarker2, {"Marker 2", "Маркер 2"}},

        {LabelTimerTimer, {"Timer:", "Таймер:"}},
        {LabelTimerMode, {"Mode:", "Режим:"}},
        {LabelTimerDevider, {"Delay:", "Делитель:"}},
        {LabelTimerSR, {"Sampling rate(Hz):", "Частота дискр.(Гц):"}},
        {LabelSyncLevel, {"Level", "Уровень"}},
        {LabelSyncBHist, {"Prehistory", "Предыстория"}},
        {LabelGains, {"Gain", "Коэф. усиления"}},
        {SynchroInputLabel, {"Input", "Вход"}},
        {labelKolvex2USBGisterezis, {"Hysteresis", "Гистерезис"}},

        {CheckBoxPack, {"Burst", "Кадр"}},
        {CBExtStart, {"Ext. Start", "Внеш. Зап."}},
        {CBDifferential, {"Differential", "Дифф. вход"}},
        {CheckBoxUse, {"Use", "Использовать"}},
        {CheckBoxIVCalc, {"Calculate", "Вычислять"}},
        {CheckBoxSnapToChannel1, {"Snap to channel:", "Канал:"}},
        {CheckBoxSnapToChannel2, {"Snap to channel:", "Канал:"}},

        {BitBtnShowExtra, {"Show", "Окно"}},
        {BitBtnShowExtra, {"Show extra information", "Показать дополнительную информацию"}, Hint},
        {BitBtnShowMrksInfo, {"Info", "Инфо"}},

        {SpeedButtonBirstFreq, {"Sampling rate within a burst", "Частота выборок внутри кадра"}, Hint},
        {SpdBtnPlaceMarker1, {"Place the marker", "Поставить маркер"}, Hint},
        {SpdBtnPlaceMarker2, {"Place the marker", "Поставить маркер"}, Hint},
        {SpdBtnLinkMarkers, {"Link/unlink markers", "Связать/развязать маркеры"}, Hint},
        {ButtonApplyDevider, {"Apply the typed dividers", "Применить введённые делители"}, Hint},
        {ButtonSetLevel, {"Set the trigger level with a slider", "Задать уровень синхронизации движком"}, Hint},
        {ButtonSetPrehist, {"Set the prehistory with a slider", "Задать предысторию движком"}, Hint},
        {ButtonSetDelay, {"Set the trigger delay with a slider", "Задать задержку синхронизации движком"}, Hint},
        {ButtonSetOfs0,
         {"Set the offset of the first input with a slider", "Задать смещение первого входа движком"},
         Hint},
        {ButtonSetOfs1,
         {"Set the offset of the second input with a slider", "Задать смещение второго входа движком"},
         Hint},
        {ButtonPacketNumber, {"Set the number of packets with a slider", "Задать число пакетов движком"}, Hint},

        {RadioGroupInResistance, {"Input", "Вход"}},
        {RadioGroupInResistance, {"1MOhm", "1МОм"}, Item, 0},
        {RadioGroupInResistance, {"50Ohm", "50Ом"}, Item, 1},
        {RadioGroupShowAt, {"Show in", "Показывать в"}},
        {RadioGroupShowAt, {"Oscilloscope", "Осциллографе"}, Item, 0},
        {RadioGroupShowAt, {"Window", "Окне"}, Item, 1},
        {RGISCh0, {"DC", "Откр"}, Item, 0},
        {RGISCh0, {"AC", "Закр"}, Item, 1},
        {RGISCh1, {"DC", "Откр"}, Item, 0},
        {RGISCh1, {"AC", "Закр"}, Item, 1},
        {RGISSync, {"Sync", "Синхр"}},
        {RGISSync, {"DC", "Откр"}, Item, 0},
        {RGISSync, {"AC", "Закр"}, Item, 1},
        {RadioGroupFSW, {"FSW", "ПЧД"}},
        {RadioGroupFSW, {"OFF", "ВЫКЛ"}, Item, 0},
        {RadioGroupFSW, {"50 MHz", "50 МГц"}, Item, 1},
        {RadioGroupFSW, {"6.25 MHz", "6.25 МГц"}, Item, 2},
        {RadioGroupSyncSrc, {"Src", "Источник"}},

        {CBMode0, {"off", "выкл"}, Item, 0},
        {CBMode1, {"off", "выкл"}, Item, 0},
        {CBMode2, {"off", "выкл"}, Item, 0},
    };
    for (const std::vector<ControlText>& page :
         {Device->LanguageTexts(), TabSheetAxis->LanguageTexts(), Window->LanguageTexts(), Grid->LanguageTexts(), InterfaceTab->LanguageTexts(),
          TabSheetFile->LanguageTexts(), TabSheetLupan->LanguageTexts()})
        texts.insert(texts.end(), page.begin(), page.end());
    return texts;
}

std::vector<ControlText> TSettingsWindowForm::OwnLanguageTexts()
{
    constexpr TextPart ToolTip = TextPart::ToolTip;
    constexpr LocalText kSnapMax{"Snap the marker to the local maximum", "Привязывать маркер к локальным максимумам"};
    constexpr LocalText kSnapMin{"Snap the marker to the local minimum", "Привязывать маркер к локальным минимумам"};
    constexpr LocalText kSnapWidth{"This slider sets the width of the window searched for the local extremum",
                                   "Движок, задающий ширину поиска локального экстремума"};
    constexpr LocalText kHide{"Hide the marker", "\"Спрятать\" маркер"};
    return {
        {SpdBtnM1Snap2Max, kSnapMax, ToolTip},
        {SpdBtnM1Snap2Min, kSnapMin, ToolTip},
        {TrackBarM1SnapWd, kSnapWidth, ToolTip},
        {BitBtnM1Hide, kHide, ToolTip},
        {SpdBtnM2Snap2Max, kSnapMax, ToolTip},
        {SpdBtnM2Snap2Min, kSnapMin, ToolTip},
        {TrackBarM2SnapWd, kSnapWidth, ToolTip},
        {BitBtnM2Hide, kHide, ToolTip},
        {LabelPacketSize, {"Packet size", "Размер пачки"}},
        {LabelPacketNumber, {"Packet number", "Кол. пачек"}},
        {LabelSyncDelay, {"Delay", "Задержка"}},
        {LabelFilter, {"Filter", "Фильтр"}},
        {Label1Hister, {"Hysteresis", "Гистерезис"}},
        {LabelSyncGain, {"Gain", "Коэф. усил"}},
        {TabSheetMultiRecord, {"Multi record", "Мультизапись"}, TextPart::PageCaption},
        {CheckBoxUseMult, {"Use", "Использовать"}},
    };
}
