// The settings window's texts in English and Russian. LanguageTexts are the ones the main
// window's language switch writes; OwnLanguageTexts the ones of the window's SetLanguage.
#include "ui/settings/SettingsTexts.h"

#include "ui/SettingsWindowForm.h"

const LocalText ChannelPairPrefix{"Channels: ", "Каналы: "};
const LocalText InputChannelCaption{"Chn", "Канал"};
const LocalText InputOffsetCaption{"Offset", "Смещ"};
// Indexed by impedance, as in ImpedanceHint: 0 is 1 MOhm and 1 is 50 Ohm.
const LocalText SyncInputItems[2] = {{"1 MOhm", "1 МОм"}, {"50 Ohm", "50 Ом"}};

const LocalText* ImpedanceHint(int impedance)
{
    // Static storage keeps the returned pointers valid after the call returns.
    static constexpr LocalText kHints[2] = {{"High-impedance input, 1 MOhm", "Высокоомный вход 1 МОм"},
                                            {"Low-impedance input, 50 Ohm", "Низкоомный вход 50 Ом"}};
    // Only 0 and 1 have a hint; any other value, such as -1 or 2, gives null, which callers must
    // check before use.
    return impedance == 0 || impedance == 1 ? &kHints[impedance] : nullptr;
}

// Builds a fresh vector on each call; nothing is kept between calls.
std::vector<ControlText> TSettingsWindowForm::LanguageTexts()
{
    constexpr TextPart Page = TextPart::PageCaption;
    constexpr TextPart Hint = TextPart::Hint;
    constexpr TextPart Item = TextPart::Item;
    // Entries marked Item carry the item's index, and entries with no part use ControlText's
    // default part. That is why GroupBoxInputSync appears twice: once for its default text and
    // once for its hint.
    std::vector<ControlText> texts = {
        {this, {"Setup", "Настройка"}},

        {TabSheetSync, {"Sync", "Синхр"}, Page},

        {GroupBoxGains, {"Channel: gain", "Канал: коэф. усиления"}},
        {GroupBoxSyncParam, {"Parameters", "Параметры"}},
        {GroupBoxInputSync, {"Input sync", "Вход синхронизации"}},
        {GroupBoxInputSync, {"Input sync", "Вход синхронизации"}, Hint},

        {LabelSyncLevel, {"Level", "Уровень"}},
        {LabelSyncBHist, {"Prehistory", "Предыстория"}},
        {LabelGains, {"Gain", "Коэф. усиления"}},
        {SynchroInputLabel, {"Input", "Вход"}},
        {labelKolvex2USBGisterezis, {"Hysteresis", "Гистерезис"}},

        {ButtonSetLevel, {"Set the trigger level with a slider", "Задать уровень синхронизации движком"}, Hint},
        {ButtonSetPrehist, {"Set the prehistory with a slider", "Задать предысторию движком"}, Hint},
        {ButtonSetDelay, {"Set the trigger delay with a slider", "Задать задержку синхронизации движком"}, Hint},
        {ButtonPacketNumber, {"Set the number of packets with a slider", "Задать число пакетов движком"}, Hint},

        {RGISSync, {"Sync", "Синхр"}},
        {RGISSync, {"DC", "Откр"}, Item, 0},
        {RGISSync, {"AC", "Закр"}, Item, 1},
        {RadioGroupFSW, {"FSW", "ПЧД"}},
        {RadioGroupFSW, {"OFF", "ВЫКЛ"}, Item, 0},
        {RadioGroupFSW, {"50 MHz", "50 МГц"}, Item, 1},
        {RadioGroupFSW, {"6.25 MHz", "6.25 МГц"}, Item, 2},
        {RadioGroupSyncSrc, {"Src", "Источник"}},
    };
    // The braced list calls each page's LanguageTexts once, left to right, so the page entries
    // follow the window's own in this order; every page pointer must already be set.
    for (const std::vector<ControlText>& page :
         {Device->LanguageTexts(), TabSheetInput->LanguageTexts(), TabSheetAxis->LanguageTexts(), Window->LanguageTexts(), Grid->LanguageTexts(), InterfaceTab->LanguageTexts(),
          TabSheetFile->LanguageTexts(), TabSheetLupan->LanguageTexts(), TabSheetInfoView->LanguageTexts(),
          TabSheetMarker->LanguageTexts(), TabSheetTimer->LanguageTexts(), PageChannelSelection->LanguageTexts()})
        texts.insert(texts.end(), page.begin(), page.end());
    return texts;
}

std::vector<ControlText> TSettingsWindowForm::OwnLanguageTexts()
{
    // None of these entries are in LanguageTexts, so the list built there does not include them.
    return {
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
