/*
 * Holds the constant colour tables and the element names. The screen scheme starts from a fixed
 * table whose first four entries are replaced by the system button colours. The printer scheme is
 * returned as it stands. An element name comes from a fixed list below CLR_CHANNEL0; above it, the
 * name is "Channel" followed by the channel number.
 */
#include "ui/settings/ColorSchemes.h"

#include "engine/texts/LocalText.h"

namespace {

// The four zero entries are placeholders that ScreenColorScheme overwrites.
constexpr ColorScheme kScreenTail = {
    0,        0,        0,        0,  // taken from the system
    0x80C080, 0x00FF00, 0x0000FF, 0x00C0FF, 0x00FF00, 0x0000FF, 0xFF0000, 0xFFFF00, 0xFF00FF,
    0xFF00FF, 0x008000, 0x000080, 0x800000, 0x808000, 0x800080, 0x008080, 0x80FF80, 0x8080FF,
    0xFF8080, 0xFFFF80, 0xFF80FF, 0x80FFFF, 0xFFFFFF, 0x000000, 0x4040FF, 0xFF4040, 0xFFFF5C,
    0xFF5CFF, 0x5CFFFF, 0x408040, 0x404080, 0x804040, 0x808040, 0x8040FF, 0x408080, 0xFFFF80,
};

constexpr ColorScheme kPrinter = {
    0xFFFFFF, 0xC0C0C0, 0x000000, 0x000000, 0xB0B0B0, 0x000000, 0x000000, 0x000000, 0x000000, 0x070707,
    0x0F0F0F, 0x171717, 0x1F1F1F, 0x272727, 0x2F2F2F, 0x373737, 0x3F3F3F, 0x474747, 0x4F4F4F, 0x575757,
    0x5F5F5F, 0x676767, 0x676767, 0x6F6F6F, 0x757575, 0x7D7D7D, 0x7D7D7D, 0x858585, 0x000000, 0x070707,
    0x0F0F0F, 0x171717, 0x1F1F1F, 0x272727, 0x2F2F2F, 0x373737, 0x3F3F3F, 0x474747, 0x4F4F4F, 0x575757,
};

constexpr std::array<LocalText, CLR_CHANNEL0> kFixedElements = {{
    {"Background", "Фон"},
    {"Frame", "Обрамление"},
    {"Text", "Текст"},
    {"Grid", "Сетка"},
    {"Cursor", "Курсор"},
    {"Marker 1", "Маркер 1"},
    {"Marker 2", "Маркер 2"},
    {"Syncrocursor", "Синхрокурсор"},
}};

constexpr LocalText kChannel{"Channel", "Канал"};

}  // namespace

ColorScheme ScreenColorScheme(const SystemButtonColors& system)
{
    ColorScheme scheme = kScreenTail;
    // The frame and the grid both take the button face colour, and the background takes the shadow
    // colour.
    scheme[CLR_BACKGROUND] = system.shadow;
    scheme[CLR_FRAME] = system.face;
    scheme[CLR_TEXT] = system.text;
    scheme[CLR_GRID] = system.face;
    return scheme;
}

const ColorScheme& PrinterColorScheme()
{
    // This is a reference to a constant table, so it stays valid for the whole run.
    return kPrinter;
}

std::string ColorElementName(int element, int language)
{
    if (element >= 0 && element < CLR_CHANNEL0)
        return kFixedElements[element].For(language);
    // Any index outside the elements, negative or too large, gives an empty string.
    if (!IsColorElement(element))
        return {};
    // For example, element CLR_CHANNEL0 + 3 in English gives "Channel 3".
    return std::string(kChannel.For(language)) + " " + std::to_string(element - CLR_CHANNEL0);
}
