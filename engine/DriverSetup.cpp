// Setting the loaded board driver up: the texts of its error codes, the resources another
// device holds, the rates it offers after the set-up, and the name the board gives itself.
#include "engine/DriverSetup.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <string>

// The table is searched in order, so an entry's place matters: code -1 appears twice, a lookup
// finds the entry at index 1, and the last entry is reached only as the fallback.
const DriverErrorText DriverErrorTexts[DRIVER_ERROR_TEXT_COUNT] = {
    {0, {"Function is not supported", "Функция не поддерживается"}},
    {-1, {"Driver is not initialized (invalid base address)", "Драйвер не инициализирован (не указан базовый адрес)"}},
    {-2, {"Invalid parameter(s)", "Недопустимые значения параметров"}},
    {-3, {"Invalid base address", "Недопустимый базовый адрес"}},
    {-4, {"Invalid IRQ", "Недопустимый номер IRQ"}},
    {-5, {"Invalid DRQ", "Недопустимый номер DRQ"}},
    {-6, {"The requested DRQ is already in use", "Запрашиваемый DRQ занят"}},
    {-7, {"The requested IRQ is already in use", "Запрашиваемый IRQ занят"}},
    {-10,
     {"The board may be missing, or the driver Ferroquad.dll is not there",
      "Возможно плата не обнаружена или нет необходимого драйвера Ferroquad.dll"}},
    {-11,
     {"The driver Ferroquad.dll is there, but of the wrong version",
      "Драйвер Ferroquad.dll есть, но неправильной версии"}},
    {-12, {"The FPGA is not loaded", "XILINX не загружен"}},
    {-20, {"Parameters of the measurement are not specified", "Не заданы параметры измерения"}},
    {-13, {"The driver has not been configured", "Драйвер не сконфигурирован"}},
    {-14, {"Failed to load the logic into the FPGA", "Не удалось загрузить логику в XILINX"}},
    {-15, {"Failed to load the program into the DSP", "Не удалось загрузить программу в ADSP процессор"}},
    {-16,
     {"The DSP program file is missing or invalid", "Плохой или отсутствует файл с программой для ADSP процессора"}},
    {1, {"Ok!", "Всё функциклирует замечательно!"}},
    {-1, {"Unknown error", "Не определённый код ошибки"}},
};

const DriverErrorText& FindDriverErrorText(int code)
{
    // The loop stops short of the last entry, so that entry is never matched by its code: a code
    // of -99 finds nothing and gets "Unknown error", while -1 gets the entry at index 1.
    for (int i = 0; i < DRIVER_ERROR_TEXT_COUNT - 1; ++i) {
        if (DriverErrorTexts[i].code == code)
            return DriverErrorTexts[i];
    }
    return DriverErrorTexts[DRIVER_ERROR_TEXT_COUNT - 1];
}

namespace {

constexpr std::size_t kMaxMessageBytes = 255;

constexpr LocalText kNotConnected{"Not connected.\n", "Не подключено.\n"};
constexpr LocalText kLibraryVersion{"Library version: ", "Версия библиотеки: "};
// %1 the driver's error text, %2 its code.
constexpr LocalText kSetupFailedMessage{"The driver reported an error:\n\"%1\"\nwith the code %2",
                                        "При настройке драйвера произошла ошибка:\n\"%1\"\nс кодом %2"};

// Bits outside 0..31 give false, so the shift stays defined and such a line is never called busy;
// a set bit in a free mask marks a free line, so a clear bit means the line is held.
bool BitClear(int mask, int bit)
{
    return bit >= 0 && bit < 32 && !(static_cast<unsigned>(mask) & (1u << bit));
}

// At most max bytes, never ending inside a character.
std::string LimitUtf8(std::string text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    std::size_t end = max;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut lands on a character's first
    // byte: with max 255 and byte 255 the second byte of a two-byte Cyrillic letter, end becomes
    // 254 and the whole letter is dropped.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

}  // namespace

int ResourceListEntry(const int* list, int count, int index)
{
    return list && index >= 0 && index < count ? list[index] : 0;
}

bool IrqBusy(IADCDevice* device, int irq)
{
    int mask = 0;
    return irq > 1 && device && device->Param(ADCP_FREE_IRQ_MASK, &mask) > 0 && BitClear(mask, irq);
}

bool DrqBusy(IADCDevice* device, int drq)
{
    int mask = 0;
    return device && device->Param(ADCP_FREE_DRQ_MASK, &mask) > 0 && BitClear(mask, drq);
}

const char* UsbSpeedName(IADCDevice* device)
{
    int speed = 0;
    // An answer other than exactly 1 leaves the speed unknown, so the name is empty.
    if (device->Param(ADCP_USB_SPEED, &speed) != 1)
        speed = 0;
    return speed == 1 ? "USB 1.1" : speed == 2 ? "USB 2.0" : "";
}

void ReadRatesAfterSetup(DeviceDescription& device, IADCDevice* adc)
{
    const float* rates = nullptr;
    // With a list, the maximum is its first entry, and the count is 0 unless the driver answers
    // it; without a list, ADCP_RATE_MAX is used, or 1000 when unanswered, which gives burst rates
    // of 500.
    if (adc->Param(ADCP_RATE_LIST, &rates) && rates) {
        int count = 0;
        device.RateCount = adc->Param(ADCP_RATE_COUNT, &count) > 0 ? count : 0;
        device.RateList = const_cast<float*>(rates);
        device.MaxRate = rates[0];
    } else {
        float max = 0.0f;
        device.MaxRate = adc->Param(ADCP_RATE_MAX, &max) >= 1 ? max : 1000.0f;
    }
    device.BurstRate = device.MinBurstRate = device.MaxRate * 0.5f;
}

BoardName ReadBoardName(IADCDevice* device)
{
    const char* name = nullptr;
    if (!device->Param(ADCP_BOARD_NAME, &name))
        name = nullptr;
    unsigned serial = 0;
    // The serial counts only on an answer of exactly 1; a serial without a name still gives two
    // empty strings.
    const bool hasSerial = device->Param(ADCP_SERIAL_NUMBER, &serial) == 1;
    // With name X and serial 42, the label is "X s/n 42", and the identity puts X and "№ 42" on
    // separate lines with a closing line break.
    if (name && hasSerial)
        return {std::string(name) + " s/n " + std::to_string(serial),
                std::string(name) + "\n№ " + std::to_string(serial) + "\n"};
    if (name)
        return {name, std::string(name) + "\n"};
    return {};
}

std::string BoardCaptionText(const std::string& identity, const std::string& libraryVersion, int language)
{
    // The identity and the not-connected text both end in a line break, so the library version
    // starts a line of its own.
    std::string caption = identity.empty() ? kNotConnected.For(language) : identity;
    if (!libraryVersion.empty())
        caption += kLibraryVersion.For(language) + libraryVersion;
    return caption;
}

std::string SetupFailedText(int result, int language)
{
    const LocalText& text = FindDriverErrorText(result).text;
    // An unknown code quotes "Unknown error"; %2 is the code in decimal, and the whole message is
    // cut to 255 bytes on a character boundary.
    return LimitUtf8(FormatText(kSetupFailedMessage, language, {text.For(language), std::to_string(result)}),
                     kMaxMessageBytes);
}
