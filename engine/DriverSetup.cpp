// Setting the loaded board driver up: the texts of its error codes, the resources another
// device holds, the rates it offers after the set-up, and the name the board gives itself.
#include "engine/DriverSetup.h"

#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"

#include <string>

const DriverErrorText DriverErrorTextsRussian[DRIVER_ERROR_TEXT_COUNT] = {
    {0, "Функция не поддерживается"},
    {-1, "Драйвер не инициализирован (не указан базовый адрес)"},
    {-2, "Недопустимые значения параметров"},
    {-3, "Недопустимый базовый адрес"},
    {-4, "Недопустимый номер IRQ"},
    {-5, "Недопустимый номер DRQ"},
    {-6, "Запрашиваемый DRQ занят"},
    {-7, "Запрашиваемый IRQ занят"},
    {-10, "Возможно плата не обнаружена или нет необходимого драйвера Ferroquad.dll"},
    {-11, "Драйвер Ferroquad.dll есть, но неправильной версии"},
    {-12, "XILINX не загружен"},
    {-20, "Не заданы параметры измерения"},
    {-13, "Драйвер не сконфигурирован"},
    {-14, "Не удалось загрузить логику в XILINX"},
    {-15, "Не удалось загрузить программу в ADSP процессор"},
    {-16, "Плохой или отсутствует файл с программой для ADSP процессора"},
    {1, "Всё функциклирует замечательно!"},
    {-1, "Не определённый код ошибки"},
};

const DriverErrorText DriverErrorTextsEnglish[DRIVER_ERROR_TEXT_COUNT] = {
    {0, "Function is not supported"},
    {-1, "Driver is not initialized (invalid base address)"},
    {-2, "Invalid parameter(s)"},
    {-3, "Invalid base address"},
    {-4, "Invalid IRQ"},
    {-5, "Invalid DRQ"},
    {-6, "The requested DRQ is already in use"},
    {-7, "The requested IRQ is already in use"},
    {-10, "The board may be missing, or the driver Ferroquad.dll is not there"},
    {-11, "The driver Ferroquad.dll is there, but of the wrong version"},
    {-12, "The FPGA is not loaded"},
    {-20, "Parameters of the measurement are not specified"},
    {-13, "The driver has not been configured"},
    {-14, "Failed to load the logic into the FPGA"},
    {-15, "Failed to load the program into the DSP"},
    {-16, "The DSP program file is missing or invalid"},
    {1, "Ok!"},
    {-1, "Unknown error"},
};

const DriverErrorText& FindDriverErrorText(int code, const DriverErrorText* table, int count)
{
    if (!table || count <= 0) {
        table = DriverErrorTextsRussian;
        count = DRIVER_ERROR_TEXT_COUNT;
    }
    for (int i = 0; i < count - 1; ++i) {
        if (table[i].code == code)
            return table[i];
    }
    return table[count - 1];
}

namespace {

constexpr std::size_t kMaxMessageBytes = 255;

constexpr LocalText kNotConnected{"Not connected.\n", "Не подключено.\n"};
constexpr LocalText kLibraryVersion{"Library version: ", "Версия библиотеки: "};
// %1 the driver's error text, %2 its code.
constexpr LocalText kSetupFailedMessage{"The driver reported an error:\n\"%1\"\nwith the code %2",
                                        "При настройке драйвера произошла ошибка:\n\"%1\"\nс кодом %2"};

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
    if (device->Param(ADCP_USB_SPEED, &speed) != 1)
        speed = 0;
    return speed == 1 ? "USB 1.1" : speed == 2 ? "USB 2.0" : "";
}

void ReadRatesAfterSetup(DeviceDescription& device, IADCDevice* adc)
{
    const float* rates = nullptr;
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
    const bool hasSerial = device->Param(ADCP_SERIAL_NUMBER, &serial) == 1;
    if (name && hasSerial)
        return {std::string(name) + " s/n " + std::to_string(serial),
                std::string(name) + "\n№ " + std::to_string(serial) + "\n"};
    if (name)
        return {name, std::string(name) + "\n"};
    return {};
}

std::string BoardCaptionText(const std::string& identity, const std::string& libraryVersion, int language)
{
    std::string caption = identity.empty() ? kNotConnected.For(language) : identity;
    if (!libraryVersion.empty())
        caption += kLibraryVersion.For(language) + libraryVersion;
    return caption;
}

std::string SetupFailedText(int result, int language)
{
    const DriverErrorText& entry = FindDriverErrorText(
        result, language == 1 ? DriverErrorTextsRussian : DriverErrorTextsEnglish, DRIVER_ERROR_TEXT_COUNT);
    return LimitUtf8(FormatText(kSetupFailedMessage, language, {entry.text, std::to_string(result)}), kMaxMessageBytes);
}
