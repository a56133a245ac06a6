// The configuration keys with their comments, and the header texts of the file.
#include "engine/ConfigKeys.h"

#include "Classes/texttable.h"
#include "platform/system_info.h"

#include <iterator>

namespace {

constexpr ConfigKeyEntry kKeys[] = {
    {0, "Language", "Язык: 0 - english (Ямайка), 1 - русский, 2 - deutch", true},
    {1, "BlockSize", "Текущий размер блока в словах", true},
    {2, "SamplingRate", "Частота дискретизации в Гц", true},
    {3, "Gain", "Коэффициент усиления", true},
    {4, "FirstChannel", "Первый канал", true},
    {5, "ChannelsNumber", "Количество каналов", true},
    {6, "Autorun", "Автозапуск после загрузки и установки сохранённых параметров", true},
    {7, "CycleMode", "Циклический/прерывистый режим работы", true},
    {8, "Device", "Название драйвера платы", true},
    {9, "BaseAddress", "Базовый адрес", true},
    {10, "IRQ", "Прерывание, 0 - не использовать", true},
    {11, "DRQ", "Канал DMA, 0 - не использовать", true},
    {12, "Range", "Диапазон, 0 - значение по умолчанию", true},
    {13, "FSW", "Переключение частоты дискретизации: 0 - выключена, 1 - 50 МГц,  2 - ПЧД 6,25 МГц", true},
    {14, "Chan0State", "0 - канал открыт, 1 - канал закрыт", true},
    {15, "Chan1State", "0 - канал открыт, 1 - канал закрыт", true},
    {16, "ChanSyncState", "0 - канал открыт, 1 - канал закрыт", true},
    {17, "BirstMode", "Сбор: 0 - обычный, 1 - кадровый", true},
    {18, "ExternalStart", "Частота дискретизации: 0 - внутренняя, 1 - внешняя", true},
    {20, "FontSize", "Размер шрифта в осциллографической области", true},
    {21, "XCells", "Количество клеток по горизонтали", true},
    {22, "YCells", "Количество клеток по вертикали", true},
    {23, "FFTMin", "Минимально видимое значение на вертикальной оси БПФ, кратно 10", true},
    {24, "ZoomPercent", "Соотношение областей нормального и увеличенного просмотра, кратно 5", true},
    {25, "XScale", "Масштаб оси X: 0 - отсчёты, 1 - время,  2 - Сек/дел", true},
    {26, "YScale", "Масштаб оси Y: 0 - МЗР, 1 - вольты, 2 - милливольты,  3 - Вольт/Дел", true},
    {29, "WindowFunction", "Оконная (весовая) функция: 0 - нет, 1 - Blackman-Harris 4, 2 - Blackman-Harris 7", true},
    {30, "Averaging", "Усреднение (1 - 100)", true},
    {31, "M2Mode", "Режим удвоения частоты", true},
    {32, "Synchronization", "Синхронизация: 0 - выключена, 1 - фронт, 2 - срез", true},
    {33, "ColorSchemeNo", "Номер используемой цветовой схемы", true},
    {34, "SyncLevel", "Уровень синхронизации (см. описание к плате)", true},
    {35, "SyncSource", "По чему синхронизоваться: 0 - 0-ой канал, 1 - 1-ый канал, ..., -1 - синхронизационный вход", true},
    {36, "Prehistory", "Размер предыстории (см. описание к плате)", true},
    {37, "Offset0", "Смещение 0-го канала (см. описание к плате)", true},
    {38, "Offset1", "Смещение 1-го канала (см. описание к плате)", true},
    {39, "AnalisysMode", "Режим анализа спектра", true},
    {40, "PixelMode", "Режим отображения точками", true},
    {41, "NormalHiQuolity", "Включение/выключение сглаживания и послесвечения", true},
    {42, "FadingRate", "Степень послесвечения (0 - 100)", true},
    {43, "ParamWindow", "Показывать или нет окно параметров сигнала", true},
    {44, "CalcParam", "Вычислять или нет параметры сигнала", true},
    {45, "ShowParamsAt", "Показывать параметры в: 0 - отдельном окне, 1 - поверх графиков в осциллографическом окне", true},
    {46, "ParamColums", "Количество колонок в окне параметров", true},
    {47, "MarkersWindow", "Показывать или нет окно координат маркеров", true},
    {50, "LinkMarkers", "Связывать маркеры или нет", true},
    {52, "ColorScheme0", "", true},
    {53, "ColorScheme1", "", true},
    {54, "ColorScheme2", "", true},
    {55, "ColorScheme3", "", true},
    {56, "ColorScheme4", "", true},
    {57, "ColorScheme5", "", true},
    {58, "ColorScheme6", "", true},
    {59, "ColorScheme7", "", true},
    {60, "ColorScheme8", "", true},
    {61, "ColorScheme9", "", true},
    {62, "MainWindowRect", "Координаты главного окна", true},
    {63, "ParamWindowRect", "Координаты окна Параметры", true},
    {64, "MarkerWindowRect", "Координаты окна Маркеры", true},
    {65, "SetupWindowPos", "Позиция окна Настройка", true},
    {66, "MainWinWax", "Максимизировано или нет главное окно", true},
    {67, "UserConfigFile", "Файл пользовательской конфигурации", true},
    {68, "Timer0Mode", "Режим   0-го канала таймера 8254", true},
    {69, "Timer0Delay", "Счётчик 0-го канала таймера 8254", true},
    {70, "Timer1Mode", "Режим   1-го канала таймера 8254", true},
    {71, "Timer1Delay", "Счётчик 1-го канала таймера 8254", true},
    {72, "Timer2Mode", "Режим   2-го канала таймера 8254", true},
    {73, "Timer2Delay", "Счётчик 2-го канала таймера 8254", true},
    {74, "UseTimerSettings", "Использовать настройки таймеров для запуска измерения", true},
    {75, "ResultingSampRate", "Частота дискретизации, задаваемая настройкой таймеров", true},
    {76, "BlockSizesList", "Список пользовательских размеров реализаций (не более 10 значений)", true},
    {77, "SamplingRatesList", "Список пользовательских частот дискретизации (не более 10 значений)", true},
    {78, "SnapMarker1ToMax", "Стараться привызывать 1-ый маркер к максимумам на графиках спектра", true},
    {79, "SnapMarker2ToMax", "Стараться привызывать 2-ой маркер к максимумам на графиках спектра", true},
    {80, "Marker1SnapWidth", "Окно поиска экстремума для 1-ого маркера", true},
    {81, "Marker2SnapWidth", "Окно поиска экстремума для 2-ого маркера", true},
    {101, "HarmonicsNumber", "Число гармоник для вычисления РДД и Кги (от 0 до 10)", false},
    {105, "Marker1Type", "Тип 1 маркера: 0-Крест в круге, 1-Вертикальная линия, 2-Горизонт. линия, 3-Крест, 4-Прямоугольник, 5-Круг, 6-Большой крест", true},
    {106, "Marker2Type", "Тип 2 маркера: 0-Крест в круге, 1-Вертикальная линия, 2-Горизонт. линия, 3-Крест, 4-Прямоугольник, 5-Круг, 6-Большой крест", true},
    {120, "UseMultiRecord", "Использование режима мультизаписи для платы Kolvex4", true},
    {121, "PacketSizeIndex", "Индекс в массиве размеров пакетов в режиме мультизаписи", true},
    {122, "PacketNumber", "Число пакетов в режиме мультизаписи", true},
    {123, "SyncDelay", "Задержка синхронизации", true},
    {124, "ActiveChannel", "Тип канала по умолчанию 0 - 1 МОм, 1 - 50 Ом", true},
    {130, "ShowReady", "Показывать готовность или нет", true},
    {131, "ShowTime", "Время показа готовности", true},
    {138, "Work1", "Учавствует ли первый канал в вычислении", true},
    {139, "Work2", "Учавствует ли второй канал в вычислении", true},
    {146, "Gains", "Список коэффициентов усиления", true},
    {147, "Channel", "Список каналов", true},
    {148, "Cursor", "1 - курсор включен / 0 - выключен", true},
    {149, "ManualInput", "Ручная установка входного диапазона(1-включено/0-выключено)", true},
};

constexpr const char* kHeader =
    ";\n"
    ";\n"
    "; !!! в этом файле возможно редактировать только значения параметров\n"
    "; !!! файл перезаписывается при каждом нормальном завершении программы\n"
    ";\n";

constexpr const char* kColorSchemesTitle = ";Массивы цветов, определяющие цветовые схемы осциллографа:\n";

const ConfigKeyEntry* FindKey(int number)
{
    for (const ConfigKeyEntry& key : kKeys)
        if (key.number == number)
            return &key;
    return nullptr;
}

}  // namespace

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
    if (const ConfigKeyEntry* key = FindKey(number - KeyNameText))
        return key->name;
    if (const ConfigKeyEntry* key = FindKey(number - KeyCommentText); key && *key->comment)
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
