// The settings window's texts in English and Russian. LanguageTexts are the ones the main
// window's language switch writes; OwnLanguageTexts the ones of the window's SetLanguage.
#include "ui/settings/SettingsTexts.h"

#include "ui/SettingsWindowForm.h"

const LocalText ChannelPairPrefix{"Channels: ", "Каналы: "};
const LocalText InputChannelCaption{"Chn", "Канал"};
const LocalText InputOffsetCaption{"Offset", "Смещ"};

const LocalText* ImpedanceHint(int impedance)
{
    static constexpr LocalText kHints[2] = {{"High-impedance input, 1 MOhm", "Высокоомный вход 1 МОм"},
                                            {"Low-impedance input, 50 Ohm", "Низкоомный вход 50 Ом"}};
    return impedance == 0 || impedance == 1 ? &kHints[impedance] : nullptr;
}

std::vector<ControlText> TSettingsWindowForm::LanguageTexts()
{
    constexpr TextPart Hint = TextPart::Hint;
    std::vector<ControlText> texts = {
        {this, {"Setup", "Настройка"}},
        {GroupBoxGains, {"Channel: gain", "Канал: коэф. усиления"}},
        {LabelGains, {"Gain", "Коэф. усиления"}},
        {ButtonPacketNumber, {"Set the number of packets with a slider", "Задать число пакетов движком"}, Hint},
    };
    for (const std::vector<ControlText>& page :
         {Device->LanguageTexts(), TabSheetInput->LanguageTexts(), TabSheetAxis->LanguageTexts(), Window->LanguageTexts(), Grid->LanguageTexts(),
          InterfaceTab->LanguageTexts(), TabSheetFile->LanguageTexts(), TabSheetLupan->LanguageTexts(),
          TabSheetInfoView->LanguageTexts(), TabSheetMarker->LanguageTexts(), TabSheetTimer->LanguageTexts(),
          TabSheetSync->LanguageTexts(), PageChannelSelection->LanguageTexts()})
        texts.insert(texts.end(), page.begin(), page.end());
    return texts;
}

std::vector<ControlText> TSettingsWindowForm::OwnLanguageTexts()
{
    std::vector<ControlText> texts = TabSheetSync->OwnLanguageTexts();
    const std::vector<ControlText> own = {
        {LabelPacketSize, {"Packet size", "Размер пачки"}},
        {LabelPacketNumber, {"Packet number", "Кол. пачек"}},
        {TabSheetMultiRecord, {"Multi record", "Мультизапись"}, TextPart::PageCaption},
        {CheckBoxUseMult, {"Use", "Использовать"}},
    };
    texts.insert(texts.end(), own.begin(), own.end());
    return texts;
}
