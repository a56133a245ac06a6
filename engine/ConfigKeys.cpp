// The configuration keys with their comments, and the header texts of the file.
#include "engine/ConfigKeys.h"

#include "Classes/texttable.h"
#include "platform/system_info.h"

#include <iterator>

namespace {

constexpr ConfigRange Any()
{
    return {};
}

// Outside the range: the key's default.
constexpr ConfigRange Range(double min, double max, double byDefault)
{
    return {true, min, max, false, true, byDefault};
}

constexpr ConfigRange RangeWithoutDefault(double min, double max)
{
    return {true, min, max, false, false, 0};
}

// Outside the range: the nearer bound.
constexpr ConfigRange Clamped(double min, double max, double byDefault)
{
    return {true, min, max, true, true, byDefault};
}

constexpr ConfigRange ClampedWithoutDefault(double min, double max)
{
    return {true, min, max, true, false, 0};
}

constexpr ConfigRange Switch(int byDefault)
{
    return Clamped(0, 1, byDefault);
}

// Sampling rates in Hz: above nothing, at most 10 GHz.
constexpr double kLowestRate = 0.001;
constexpr double kHighestRate = 1e10;

// Window places (62 to 65) are checked against the screens when they are applied.
constexpr ConfigKeyEntry kKeys[] = {
    {0, "Language", "Язык: 0 - english (Ямайка), 1 - русский, 2 - deutch", true, Clamped(0, 2, 0)},
    {1, "BlockSize", "Текущий размер блока в словах", true, ClampedWithoutDefault(256, 0x10000000)},
    {2, "SamplingRate", "Частота дискретизации в Гц", true, RangeWithoutDefault(kLowestRate, kHighestRate)},
    {3, "Gain", "Коэффициент усиления", true, Any()},
    {4, "FirstChannel", "Первый канал", true, Clamped(0, 31, 0)},
    {5, "ChannelsNumber", "Количество каналов", true, Clamped(1, 32, 1)},
    {6, "Autorun", "Автозапуск после загрузки и установки сохранённых параметров", true, Switch(0)},
    {7, "CycleMode", "Циклический/прерывистый режим работы", true, Switch(0)},
    {8, "Device", "Название драйвера платы", true, Any()},
    {9, "BaseAddress", "Базовый адрес", true, ClampedWithoutDefault(0x199, 0x371)},
    {10, "IRQ", "Прерывание, 0 - не использовать", true, ClampedWithoutDefault(0, 16)},
    {11, "DRQ", "Канал DMA, 0 - не использовать", true, ClampedWithoutDefault(0, 8)},
    {12, "Range", "Диапазон, 0 - значение по умолчанию", true, Range(0.001, 10000, 5)},
    {13, "FSW", "Переключение частоты дискретизации: 0 - выключена, 1 - 50 МГц,  2 - ПЧД 6,25 МГц", true, Clamped(0, 2, 0)},
    {14, "Chan0State", "0 - канал открыт, 1 - канал закрыт", true, Clamped(0, 1, 0)},
    {15, "Chan1State", "0 - канал открыт, 1 - канал закрыт", true, Clamped(0, 1, 0)},
    {16, "ChanSyncState", "0 - канал открыт, 1 - канал закрыт", true, Any()},
    {17, "BirstMode", "Сбор: 0 - обычный, 1 - кадровый", true, Switch(0)},
    {18, "ExternalStart", "Частота дискретизации: 0 - внутренняя, 1 - внешняя", true, Switch(0)},
    {20, "FontSize", "Размер шрифта в осциллографической области", true, Clamped(6, 12, 6)},
    {21, "XCells", "Количество клеток по горизонтали", true, Clamped(4, 10, 10)},
    {22, "YCells", "Количество клеток по вертикали", true, Clamped(4, 10, 8)},
    {23, "FFTMin", "Минимально видимое значение на вертикальной оси БПФ, кратно 10", true, Clamped(-400, -40, -120)},
    {24, "ZoomPercent", "Соотношение областей нормального и увеличенного просмотра, кратно 5", true, Clamped(30, 80, 50)},
    {25, "XScale", "Масштаб оси X: 0 - отсчёты, 1 - время,  2 - Сек/дел", true, Clamped(0, 2, 0)},
    {26, "YScale", "Масштаб оси Y: 0 - МЗР, 1 - вольты, 2 - милливольты,  3 - Вольт/Дел", true, Clamped(0, 2, 1)},
    {29, "WindowFunction", "Оконная (весовая) функция: 0 - нет, 1 - Blackman-Harris 4, 2 - Blackman-Harris 7", true, Clamped(0, 2, 1)},
    {30, "Averaging", "Усреднение (1 - 100)", true, Clamped(1, 50, 1)},
    {31, "M2Mode", "Режим удвоения частоты", true, Any()},
    {32, "Synchronization", "Синхронизация: 0 - выключена, 1 - фронт, 2 - срез", true, Clamped(0, 2, 0)},
    {33, "ColorSchemeNo", "Номер используемой цветовой схемы", true, Clamped(0, 9, 0)},
    {34, "SyncLevel", "Уровень синхронизации (см. описание к плате)", true, Clamped(-128, 127, 0)},
    {35, "SyncSource", "По чему синхронизоваться: 0 - 0-ой канал, 1 - 1-ый канал, ..., -1 - синхронизационный вход", true, Clamped(-1, 31, 0)},
    {36, "Prehistory", "Размер предыстории (см. описание к плате)", true, Clamped(0, 15, 0)},
    {37, "Offset0", "Смещение 0-го канала (см. описание к плате)", true, Clamped(-128, 127, 0)},
    {38, "Offset1", "Смещение 1-го канала (см. описание к плате)", true, Clamped(-128, 127, 0)},
    {39, "AnalisysMode", "Режим анализа спектра", true, Switch(0)},
    {40, "PixelMode", "Режим отображения точками", true, Switch(0)},
    {41, "NormalHiQuolity", "Включение/выключение сглаживания и послесвечения", true, Switch(0)},
    {42, "FadingRate", "Степень послесвечения (0 - 100)", true, Clamped(0, 100, 0)},
    {43, "ParamWindow", "Показывать или нет окно параметров сигнала", true, Switch(0)},
    {44, "CalcParam", "Вычислять или нет параметры сигнала", true, Switch(0)},
    {45, "ShowParamsAt", "Показывать параметры в: 0 - отдельном окне, 1 - поверх графиков в осциллографическом окне", true, Clamped(0, 1, 1)},
    {46, "ParamColums", "Количество колонок в окне параметров", true, Clamped(1, 32, 1)},
    {47, "MarkersWindow", "Показывать или нет окно координат маркеров", true, Switch(0)},
    {50, "LinkMarkers", "Связывать маркеры или нет", true, Switch(0)},
    {52, "ColorScheme0", "", true, Any()},
    {53, "ColorScheme1", "", true, Any()},
    {54, "ColorScheme2", "", true, Any()},
    {55, "ColorScheme3", "", true, Any()},
    {56, "ColorScheme4", "", true, Any()},
    {57, "ColorScheme5", "", true, Any()},
    {58, "ColorScheme6", "", true, Any()},
    {59, "ColorScheme7", "", true, Any()},
    {60, "ColorScheme8", "", true, Any()},
    {61, "ColorScheme9", "", true, Any()},
    {62, "MainWindowRect", "Координаты главного окна", true, Any()},
    {63, "ParamWindowRect", "Координаты окна Параметры", true, Any()},
    {64, "MarkerWindowRect", "Координаты окна Маркеры", true, Any()},
    {65, "SetupWindowPos", "Позиция окна Настройка", true, Any()},
    {66, "MainWinWax", "Максимизировано или нет главное окно", true, Switch(0)},
    {67, "UserConfigFile", "Файл пользовательской конфигурации", true, Any()},
    {68, "Timer0Mode", "Режим   0-го канала таймера 8254", true, Clamped(0, 6, 0)},
    {69, "Timer0Delay", "Счётчик 0-го канала таймера 8254", true, Clamped(0, 65535, 20)},
    {70, "Timer1Mode", "Режим   1-го канала таймера 8254", true, Clamped(0, 6, 0)},
    {71, "Timer1Delay", "Счётчик 1-го канала таймера 8254", true, Clamped(0, 65535, 20)},
    {72, "Timer2Mode", "Режим   2-го канала таймера 8254", true, Clamped(0, 6, 0)},
    {73, "Timer2Delay", "Счётчик 2-го канала таймера 8254", true, Clamped(0, 65535, 20)},
    {74, "UseTimerSettings", "Использовать настройки таймеров для запуска измерения", true, Switch(0)},
    {75, "ResultingSampRate", "Частота дискретизации, задаваемая настройкой таймеров", true, Range(kLowestRate, kHighestRate, 1000)},
    {76, "BlockSizesList", "Список пользовательских размеров реализаций (не более 10 значений)", true, RangeWithoutDefault(256, 0x10000000)},
    {77, "SamplingRatesList", "Список пользовательских частот дискретизации (не более 10 значений)", true, RangeWithoutDefault(kLowestRate, kHighestRate)},
    {78, "SnapMarker1ToMax", "Стараться привызывать 1-ый маркер к максимумам на графиках спектра", true, Switch(1)},
    {79, "SnapMarker2ToMax", "Стараться привызывать 2-ой маркер к максимумам на графиках спектра", true, Switch(1)},
    {80, "Marker1SnapWidth", "Окно поиска экстремума для 1-ого маркера", true, Clamped(0, 7, 0)},
    {81, "Marker2SnapWidth", "Окно поиска экстремума для 2-ого маркера", true, Clamped(0, 7, 0)},
    {101, "HarmonicsNumber", "Число гармоник для вычисления РДД и Кги (от 0 до 10)", false, Clamped(0, 10, 3)},
    {105, "Marker1Type", "Тип 1 маркера: 0-Крест в круге, 1-Вертикальная линия, 2-Горизонт. линия, 3-Крест, 4-Прямоугольник, 5-Круг, 6-Большой крест", true, Clamped(0, 6, 0)},
    {106, "Marker2Type", "Тип 2 маркера: 0-Крест в круге, 1-Вертикальная линия, 2-Горизонт. линия, 3-Крест, 4-Прямоугольник, 5-Круг, 6-Большой крест", true, Clamped(0, 6, 0)},
    {120, "UseMultiRecord", "Использование режима мультизаписи для платы Kolvex4", true, Switch(0)},
    {121, "PacketSizeIndex", "Индекс в массиве размеров пакетов в режиме мультизаписи", true, Range(-1, 31, 0)},
    {122, "PacketNumber", "Число пакетов в режиме мультизаписи", true, Range(1, 65536, 1)},
    {123, "SyncDelay", "Задержка синхронизации", true, Clamped(0, 65536, 0)},
    {124, "ActiveChannel", "Тип канала по умолчанию 0 - 1 МОм, 1 - 50 Ом", true, Range(0, 1, 0)},
    {130, "ShowReady", "Показывать готовность или нет", true, Switch(0)},
    {131, "ShowTime", "Время показа готовности", true, Range(0, 60000, 200)},
    {138, "Work1", "Учавствует ли первый канал в вычислении", true, Switch(0)},
    {139, "Work2", "Учавствует ли второй канал в вычислении", true, Switch(0)},
    {146, "Gains", "Список коэффициентов усиления", true, Any()},
    {147, "Channel", "Список каналов", true, Any()},
    {148, "Cursor", "1 - курсор включен / 0 - выключен", true, Switch(1)},
    {149, "ManualInput", "Ручная установка входного диапазона(1-включено/0-выключено)", true, Switch(0)},
};

constexpr const char* kHeader =
    ";\n"
    ";\n"
    "; !!! в этом файле возможно редактировать только значения параметров\n"
    "; !!! файл перезаписывается при каждом нормальном завершении программы\n"
    ";\n";

constexpr const char* kColorSchemesTitle = ";Массивы цветов, определяющие цветовые схемы осциллографа:\n";

}  // namespace

const ConfigKeyEntry* FindConfigKey(int number)
{
    for (const ConfigKeyEntry& key : kKeys)
        if (key.number == number)
            return &key;
    return nullptr;
}

const ConfigKeyEntry* ConfigKeys(int* count)
{
    if (count)
        *count = static_cast<int>(std::size(kKeys));
    return kKeys;
}

int KeyText(int key)
{
    return KeyNameText + key;
}

std::optional<std::string> ConfigurationText(int number)
{
    if (number == ConfigHeaderText)
        return kHeader;
    if (number == ColorSchemesTitleText)
        return kColorSchemesTitle;
    if (const ConfigKeyEntry* key = FindConfigKey(number - KeyNameText))
        return key->name;
    if (const ConfigKeyEntry* key = FindConfigKey(number - KeyCommentText); key && *key->comment)
        return key->comment;
    return std::nullopt;
}

std::string ConfigurationFilePath(const char* path)
{
    return path ? std::string(path) : WritableDirectory(UserFolder::Configuration) + "auto.cfg";
}

void InstallConfigurationTexts()
{
    SetTextSource(ConfigurationText);
}
