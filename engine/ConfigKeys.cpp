// The configuration keys with their comments, and the header texts of the file.
#include "engine/ConfigKeys.h"

#include "Classes/loadcfg.h"
#include "Classes/savecfg.h"
#include "Classes/texttable.h"
#include "engine/BlockLimits.h"
#include "engine/ConfigReader.h"
#include "engine/Parameters.h"
#include "engine/state/MainWindowState.h"
#include "platform/system_info.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <type_traits>

namespace {

// A range built with no bounds, for keys whose field decides what it takes: device name, gain,
// resource lists, colour schemes, the user file, gain and channel lists, and the written-only rate
// mode.
constexpr ConfigRange Any()
{
    return {};
}

// A 0/1 key, clamped to that range with the given default; Switch(1) makes the snap-to-maximum and
// cursor keys on unless the file says otherwise.
constexpr ConfigRange Switch(int byDefault)
{
    return Clamped(0, 1, byDefault);
}

// Sampling rates in Hz: above nothing, at most 10 GHz.
constexpr double kLowestRate = 0.001;
// The upper bound shared by the rate key, the timer rate and the recent-rates list, so a rate from
// any of them passes the same check.
constexpr double kHighestRate = 1e10;

// What a key is to the load: the stage it is read in, whether its value is the board's (the board
// names it, or the board's lists decide what is taken of it), whether the file holds it as text.
constexpr ConfigKeyRole kAppearance{LoadStage::Appearance, false, false};
// Read with the appearance keys but held as text, which is how the user configuration file name is
// read.
constexpr ConfigKeyRole kAppearanceText{LoadStage::Appearance, false, true};
// Only the board's name is read in the Board stage as text; the board must be known before its
// resource lists can decide the choice keys.
constexpr ConfigKeyRole kBoardName{LoadStage::Board, true, true};
// Base address, IRQ and DRQ: read in the Board stage as numbers, and good only if the board's
// lists hold them.
constexpr ConfigKeyRole kBoardChoice{LoadStage::Board, true, false};
// Read with the settings but the board's, so the board's limits decide what is taken (block size,
// rate, gain, channels, autorun, the gain and channel lists).
constexpr ConfigKeyRole kBoardSetting{LoadStage::Settings, true, false};
// A plain setting; whether its value is usable does not depend on the board.
constexpr ConfigKeyRole kSetting{LoadStage::Settings, false, false};

// A field written and read as it stands; access gives the field of a state.
template <auto access> constexpr ConfigField IntField()
{
    // The save side writes the state's field as a decimal integer; the load side hands the field's
    // address to ConfigReader::Int, which fills it only when the key gives a usable value.
    return {
        [](const ConfigSource& from, SaveConfigFile& out, int key) { out.WriteInt(key, access(from.state), false); },
        [](ConfigReader& in, MainWindowState& state, int key) { return in.Int(key, &access(state)); }};
}

template <auto access> constexpr ConfigField FloatField()
{
    // Same as IntField for float fields; the read goes through ConfigReader::Float straight into
    // the state.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) { out.WriteFloat(key, access(from.state)); },
            [](ConfigReader& in, MainWindowState& state, int key) { return in.Float(key, &access(state)); }};
}

template <auto access> constexpr ConfigField FlagField()
{
    // Flags are written as 1 or 0 whatever nonzero value the field holds; a field holding 5 is
    // saved as 1.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                out.WriteInt(key, access(from.state) != 0 ? 1 : 0, false);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // Read into a local first so that a key missing or unusable in the file leaves the
                // state's flag as it was.
                bool value = false;
                if (!in.Flag(key, &value))
                    return false;
                access(state) = value;
                return true;
            }};
}

// Read overloads picked by the type a request holds, so Request can read ints, floats and flags
// with one template.
bool Read(ConfigReader& in, int key, int* value)
{
    return in.Int(key, value);
}

bool Read(ConfigReader& in, int key, float* value)
{
    return in.Float(key, value);
}

bool Read(ConfigReader& in, int key, bool* value)
{
    return in.Flag(key, value);
}

// Reads the key into what the configuration asks for; false when the file holds no usable value.
template <auto request> bool Request(ConfigReader& in, MainWindowState& state, int key)
{
    // The local has the type the request member holds (its value_type), so the matching Read
    // overload is chosen at compile time.
    typename std::remove_reference_t<decltype(state.Requested.*request)>::value_type value{};
    // On a failed read the request member is not touched and stays empty or as an earlier read
    // left it.
    if (!Read(in, key, &value))
        return false;
    // The value goes into the request, not the state; a later loading step decides what of it the
    // board or window accepts.
    state.Requested.*request = value;
    return true;
}

// Fields written from the records and read into what the configuration asks for, which a
// loading step resolves against the board or the window (ConfigRequest).
template <auto access, auto request> constexpr ConfigField RequestedInt()
{
    // Reuses IntField's save side, so what is written is the state's field while what is read is
    // only the request.
    return {IntField<access>().save, Request<request>};
}

template <auto access, auto request> constexpr ConfigField RequestedFloat()
{
    return {FloatField<access>().save, Request<request>};
}

template <auto access, auto request> constexpr ConfigField RequestedFlag()
{
    return {FlagField<access>().save, Request<request>};
}

// Written and never read: what the key says is decided by other keys or the board.
template <auto access> constexpr ConfigField WrittenOnlyInt()
{
    // The load side is null: the key is written for the user to see, and its value is never taken
    // from the file.
    return {IntField<access>().save, nullptr};
}

// A byte written as a signed one, as the file has always held it.
template <auto access> constexpr ConfigField SignedByteField()
{
    // The byte is written through int8_t, so 200 is saved as -56; reading -56 and casting back to
    // uint8_t gives 200 again, keeping the value across a save and a load.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                out.WriteInt(key, static_cast<std::int8_t>(access(from.state)), false);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // Read as a plain int and narrowed without a range check here; the key's range
                // (key_range::MarkerType) is what ConfigReader::Int applies.
                int value = 0;
                if (!in.Int(key, &value))
                    return false;
                access(state) = static_cast<std::uint8_t>(value);
                return true;
            }};
}

// Window places: left, top, width, height, or left and top; loading checks each number against
// the key's range and asks for the place, which the window checks against the screens.
template <auto access, auto request> constexpr ConfigField WindowRect()
{
    // access gives a pointer to four ints in the state; WriteRect writes them as left, top, width,
    // height in that order.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                const int* r = access(from.state);
                out.WriteRect(key, r[0], r[1], r[2], r[3]);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // ConfigReader::WindowRect fills all four numbers or fails; only a whole rectangle
                // reaches the request, never a partial one.
                std::array<int, 4> rect;
                if (!in.WindowRect(key, rect.data()))
                    return false;
                state.Requested.*request = rect;
                return true;
            }};
}

template <auto access, auto request> constexpr ConfigField WindowPair()
{
    // The two-number form of WindowRect, used for the setup window's position, where only left and
    // top are kept.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                const int* p = access(from.state);
                out.WritePair(key, p[0], p[1]);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // As for the rectangle, both numbers must be read before the request is set.
                std::array<int, 2> pair;
                if (!in.WindowPair(key, pair.data()))
                    return false;
                state.Requested.*request = pair;
                return true;
            }};
}

// One colour scheme in hexadecimal; loading takes the colours the file lists, and a shorter
// list leaves the scheme's other colours as they were.
template <int scheme> constexpr ConfigField ColorSchemeColours()
{
    // Writes all COLOR_ELEMENT_COUNT colours of the scheme as hexadecimal numbers.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                out.WriteHexArray(key, from.state.ColorSchemes[scheme].data(), COLOR_ELEMENT_COUNT);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // ReadIntArrayCount returns how many numbers it read; only that many colours are
                // replaced, e.g. a line of five colours replaces elements 0 to 4 and leaves the
                // rest of the scheme as it was.
                int values[COLOR_ELEMENT_COUNT];
                const int read = in.File().ReadIntArrayCount(KeyText(key), values, COLOR_ELEMENT_COUNT);
                for (int i = 0; i < read; ++i)
                    state.ColorSchemes[scheme][static_cast<std::size_t>(i)] = static_cast<COLORREF>(values[i]);
                // A key with no numbers counts as not read, and the scheme keeps all its colours.
                return read > 0;
            }};
}

// Saved as the size controls ask for it, which is what loading gives them.
constexpr ConfigField BlockSize()
{
    // BlockSizeAsAsked gives the size as the size controls ask for it, so saving and loading pass
    // the same number through the request path.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                out.WriteInt(key, BlockSizeAsAsked(from.state), false);
            },
            Request<&ConfigRequest::BlockSize>};
}

// The gain the tool bar shows, which the board is asked for whether or not it was started
// since; empty when the driver has no gain list.
constexpr ConfigField Gain()
{
    // The key is written as an empty string when the driver has no gain list, since there is no
    // entry to name.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                if (from.state.GainList)
                    out.WriteInt(key, ChosenGain(from.state), false);
                else
                    out.WriteString(key, "", true);
            },
            Request<&ConfigRequest::Gain>};
}

// The entry chosen in one of the board's resource lists; empty when the driver gave no list.
// closing: entries the list offers beyond its count (the IRQ list's "no interrupt", 0).
template <int* DeviceDescription::*list, int DeviceDescription::*count, int DeviceDescription::*index, bool hex,
          auto request, int closing = 0>
constexpr ConfigField ListEntry()
{
    // Writes the entry's value rather than its index, so the file stays right if the board lists
    // its entries in another order.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                const int* entries = from.state.*list;
                const int chosen = from.state.*index;
                // An index counts only if below the list's count plus closing: with IrqCount 3 and
                // closing 1, index 3 (the extra "no interrupt" entry) is written, index 4 gives an
                // empty value.
                if (!entries || chosen < 0 || chosen >= from.state.*count + closing)
                    out.WriteString(key, "", false);
                else
                    out.WriteInt(key, entries[chosen], hex);
            },
            Request<request>};
}

// The board chosen in the device list, by name; empty when none is.
constexpr ConfigField DeviceName()
{
    // Only an index within 0 and MAX_DEVICES names a board; anything else, such as -1 for no
    // choice, saves an empty name.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                const int index = from.state.DeviceIndex;
                const bool chosen = index >= 0 && index < MAX_DEVICES;
                out.WriteString(key, chosen ? std::string(from.state.DeviceNames[index]) : std::string(), true);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // The buffer is the size of one DeviceNames entry and zero-filled, so a read name
                // never exceeds what the device list can hold.
                char name[sizeof state.DeviceNames[0]] = {};
                if (!in.File().ReadString(KeyText(key), name, sizeof name))
                    return false;
                // The name goes to the request; the Board stage finds which listed board it means.
                state.Requested.Device = name;
                return true;
            }};
}

// The coupling the input page shows for the first (0) or second (1) channel of its pair.
template <int channel> constexpr ConfigField Coupling()
{
    // Channel inputs are kept in pairs, and the page's pair picks the slot: pair 3, second channel
    // gives index 2 * 3 + 1 = 7.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                out.WriteInt(key, from.state.InputCoupling[2 * ShownChannelPair(from.state) + channel], false);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // Reads into the shown pair's slot directly; the other pairs' couplings are
                // neither saved nor loaded by this key.
                return in.Int(key, &state.InputCoupling[2 * ShownChannelPair(state) + channel]);
            }};
}

// The sync inputs by number, the external input as -1, "Master" by its item.
constexpr ConfigField SyncSource()
{
    // The sync list holds the inputs at 0 to SyncInputCount - 1 and the external input at
    // SyncInputCount; with 4 inputs, index 4 is saved as -1.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                const MainWindowState& s = from.state;
                out.WriteInt(key, s.SyncSourceIndex == s.SyncInputCount ? -1 : s.SyncSourceIndex, false);
            },
            Request<&ConfigRequest::SyncSource>};
}

// Read over 32 ones: a shorter list gives the other channels gain 1.
constexpr ConfigField Gains()
{
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                // GainsInForce always gives MAX_CHANNELS values, so the key always holds a full
                // list.
                out.WriteIntArray(key, GainsInForce(from.state).data(), MAX_CHANNELS);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                std::array<int, MAX_CHANNELS> gains;
                // Prefilled with ones before the read, so a file listing three gains gives those
                // three and gain 1 for all other channels.
                gains.fill(1);
                // Fewer than one number means the key gave nothing usable and StoredGains keeps
                // what it held.
                if (in.File().ReadIntArrayCount(KeyText(key), gains.data(), MAX_CHANNELS) < 1)
                    return false;
                state.Requested.StoredGains = gains;
                return true;
            }};
}

constexpr ConfigField Channels()
{
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                // Written as three numbers: first channel, last channel, and the shown channel or
                // -1 for none (ChannelsInForce).
                out.WriteIntArray(key, ChannelsInForce(from.state).data(), 3);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // The defaults cover a shorter list: one number read gives that number, then 1 and
                // 0.
                std::array<int, 3> channels = {1, 1, 0};
                if (in.File().ReadIntArrayCount(KeyText(key), channels.data(), 3) < 1)
                    return false;
                state.Requested.StoredChannels = channels;
                return true;
            }};
}

// 0 off, 1 rising edge, 2 falling edge.
constexpr ConfigField Synchronization()
{
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                const MainWindowState& s = from.state;
                // Off gives 0 whatever the edge flag holds; on gives 1 for a rising and 2 for a
                // falling edge.
                out.WriteInt(key, !s.SyncOn ? 0 : (s.SyncRising ? 1 : 2), false);
            },
            Request<&ConfigRequest::Synchronization>};
}

// The offset of the shown pair's first (0) or second (1) channel.
template <int channel> constexpr ConfigField Offset()
{
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                // Same slot rule as Coupling: the offset of channel 2 * pair + channel of the
                // shown pair.
                out.WriteInt(key, from.state.InputOffset[2 * ShownChannelPair(from.state) + channel], false);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // Reads into the shown pair's offset only; the key's range is
                // key_range::BoardLevel.
                return in.Int(key, &state.InputOffset[2 * ShownChannelPair(state) + channel]);
            }};
}

// Empty in a file the user named; loading takes the name the file holds, or the default user
// file, unless the user named the file.
constexpr ConfigField UserConfigFile()
{
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                // A file the user named gets an empty value, so loading that file never redirects
                // to another user file.
                out.WriteString(key, from.explicitName ? "" : from.state.UserConfigFile, true);
            },
            [](ConfigReader& in, MainWindowState& state, int) {
                // When the file was named by the user the key is not taken and UserConfigFile
                // stays as it was.
                if (in.NamedFile())
                    return false;
                // The key number is not used: GetUserFileName reads the name itself, or gives the
                // default user file when the file holds none.
                in.File().GetUserFileName(state.UserConfigFile);
                return true;
            }};
}

// The recent lists; loading checks each entry and fills the lists' controls. A key without
// entries (as an empty list is saved) empties its list; a file without the key leaves it.
constexpr ConfigField BlockSizesList()
{
    // Writes only the count entries in use; an empty list is written as a key with no entries.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                out.WriteIntArray(key, from.state.UserBlockSizes.data, from.state.UserBlockSizes.count);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                // Checked before anything is cleared: a file without the key leaves the list as it
                // was.
                if (!in.Holds(key))
                    return false;
                int sizes[RecentListLength];
                // read counts the numbers in the file, at most RecentListLength; it is what the
                // return value tests, not how many entries were kept.
                const int read = in.File().ReadIntArrayCount(KeyText(key), sizes, RecentListLength);
                // The list is emptied once the key is present, so a key with no entries empties
                // it, though the field then reports no value read.
                state.UserBlockSizes.Truncate(0);
                for (int i = 0; i < read; ++i)
                    if (in.ListEntryUsable(key, sizes[i]))
                        state.UserBlockSizes.Add(sizes[i]);
                return read > 0;
            }};
}

constexpr ConfigField SamplingRatesList()
{
    // Rates are written as floats, count entries of the list.
    return {[](const ConfigSource& from, SaveConfigFile& out, int key) {
                out.WriteFloatArray(key, from.state.UserRates.data, from.state.UserRates.count);
            },
            [](ConfigReader& in, MainWindowState& state, int key) {
                if (!in.Holds(key))
                    return false;
                float rates[RecentListLength];
                // Reads up to RecentListLength rates; as for block sizes, the list is emptied and
                // refilled only from entries that pass ListEntryUsable.
                const int read = in.File().ReadFloatArray(KeyText(key), rates, RecentListLength);
                state.UserRates.Truncate(0);
                for (int i = 0; i < read; ++i)
                    if (in.ListEntryUsable(key, rates[i]))
                        state.UserRates.Add(rates[i]);
                return read > 0;
            }};
}

// Window places (62 to 65) are checked against the screens when they are applied; the board's
// resources (9 to 11) are good when the board lists them, and the prehistory is counted in the
// board's units, samples on some boards.
// One key a line, its field binding beside it: kept as written, not reflowed.
// clang-format off
constexpr ConfigKeyEntry kKeys[] = {
    {0, "Language", "Язык: 0 - english (Ямайка), 1 - русский, 2 - deutch", true, Clamped(0, 2, 0), kAppearance,
     RequestedInt<[](auto& s) -> auto& { return s.Language; }, &ConfigRequest::Language>()},
    {1, "BlockSize", "Текущий размер блока в словах", true, ClampedWithoutDefault(256, kMostBlockSamples), kBoardSetting,
     BlockSize()},
    {2, "SamplingRate", "Частота дискретизации в Гц", true, RangeWithoutDefault(kLowestRate, kHighestRate), kBoardSetting,
     RequestedFloat<[](auto& s) -> auto& { return s.SamplingRate; }, &ConfigRequest::SamplingRate>()},
    {3, "Gain", "Коэффициент усиления", true, Any(), kBoardSetting,
     Gain()},
    {4, "FirstChannel", "Первый канал", true, Clamped(0, 31, 0), kBoardSetting,
     RequestedInt<[](auto& s) -> auto& { return s.AppliedFirstChannel; }, &ConfigRequest::FirstChannel>()},
    {5, "ChannelsNumber", "Количество каналов", true, Clamped(1, 32, 1), kBoardSetting,
     RequestedInt<[](auto& s) -> auto& { return s.ChannelCount; }, &ConfigRequest::ChannelsNumber>()},
    {6, "Autorun", "Автозапуск после загрузки и установки сохранённых параметров", true, Switch(0), kBoardSetting,
     RequestedFlag<[](auto& s) -> auto& { return s.Running; }, &ConfigRequest::Autorun>()},
    {7, "CycleMode", "Циклический/прерывистый режим работы", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.SingleStep; }>()},
    {8, "Device", "Название драйвера платы", true, Any(), kBoardName,
     DeviceName()},
    {9, "BaseAddress", "Базовый адрес", true, Any(), kBoardChoice,
     ListEntry<&DeviceDescription::BaseList, &DeviceDescription::BaseCount, &DeviceDescription::ChosenBaseIndex, true, &ConfigRequest::BaseAddress>()},
    {10, "IRQ", "Прерывание, 0 - не использовать", true, Any(), kBoardChoice,
     ListEntry<&DeviceDescription::IrqList, &DeviceDescription::IrqCount, &DeviceDescription::ChosenIrqIndex, false, &ConfigRequest::Irq, 1>()},
    {11, "DRQ", "Канал DMA, 0 - не использовать", true, Any(), kBoardChoice,
     ListEntry<&DeviceDescription::DrqList, &DeviceDescription::DrqCount, &DeviceDescription::ChosenDrqIndex, false, &ConfigRequest::Drq>()},
    {12, "Range", "Диапазон, 0 - значение по умолчанию", true, Range(0.001, 10000, 5), kSetting,
     RequestedFloat<[](auto& s) -> auto& { return s.InputRange; }, &ConfigRequest::Range>()},
    {13, "FSW", "Переключение частоты дискретизации: 0 - выключена, 1 - 50 МГц,  2 - ПЧД 6,25 МГц", true, Clamped(0, 2, 0), kSetting,
     IntField<[](auto& s) -> auto& { return s.FrequencySwitch; }>()},
    {14, "Chan0State", "0 - канал открыт, 1 - канал закрыт", true, Clamped(0, 1, 0), kSetting,
     Coupling<0>()},
    {15, "Chan1State", "0 - канал открыт, 1 - канал закрыт", true, Clamped(0, 1, 0), kSetting,
     Coupling<1>()},
    {16, "ChanSyncState", "0 - канал открыт, 1 - канал закрыт", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.AcSync; }>()},
    {17, "BirstMode", "Сбор: 0 - обычный, 1 - кадровый", true, Switch(0), kSetting,
     RequestedFlag<[](auto& s) -> auto& { return s.PackMode; }, &ConfigRequest::BurstMode>()},
    {18, "ExternalStart", "Частота дискретизации: 0 - внутренняя, 1 - внешняя", true, Switch(0), kSetting,
     RequestedFlag<[](auto& s) -> auto& { return s.ExternalStart; }, &ConfigRequest::ExternalStart>()},
    {20, "FontSize", "Размер шрифта в осциллографической области", true, key_range::FontSize, kSetting,
     IntField<[](auto& s) -> auto& { return s.FontSize; }>()},
    {21, "XCells", "Количество клеток по горизонтали", true, key_range::XCells, kSetting,
     IntField<[](auto& s) -> auto& { return s.XCells; }>()},
    {22, "YCells", "Количество клеток по вертикали", true, key_range::YCells, kSetting,
     IntField<[](auto& s) -> auto& { return s.YCells; }>()},
    {23, "FFTMin", "Минимально видимое значение на вертикальной оси БПФ, кратно 10", true, key_range::FFTMin, kSetting,
     IntField<[](auto& s) -> auto& { return s.DbFloor; }>()},
    {24, "ZoomPercent", "Соотношение областей нормального и увеличенного просмотра, кратно 5", true, key_range::ZoomPercent, kSetting,
     IntField<[](auto& s) -> auto& { return s.ZoomPercent; }>()},
    {25, "XScale", "Масштаб оси X: 0 - отсчёты, 1 - время,  2 - Сек/дел", true, Clamped(0, 2, 0), kSetting,
     IntField<[](auto& s) -> auto& { return s.XScale; }>()},
    {26, "YScale", "Масштаб оси Y: 0 - МЗР, 1 - вольты, 2 - милливольты,  3 - Вольт/Дел", true, key_range::YScale, kSetting,
     IntField<[](auto& s) -> auto& { return s.YScale; }>()},
    {29, "WindowFunction", "Оконная (весовая) функция: 0 - нет, 1 - Blackman-Harris 4, 2 - Blackman-Harris 7", true, Clamped(0, 2, 1), kSetting,
     IntField<[](auto& s) -> auto& { return s.WindowFunction; }>()},
    {30, "Averaging", "Усреднение (1 - 100)", true, key_range::Averaging, kSetting,
     IntField<[](auto& s) -> auto& { return s.Averaging; }>()},
    {31, "M2Mode", "Режим удвоения частоты", true, Any(), kSetting,
     WrittenOnlyInt<[](auto& s) -> auto& { return s.RateMode; }>()},
    {32, "Synchronization", "Синхронизация: 0 - выключена, 1 - фронт, 2 - срез", true, Clamped(0, 2, 0), kSetting,
     Synchronization()},
    {33, "ColorSchemeNo", "Номер используемой цветовой схемы", true, Clamped(0, 9, 0), kSetting,
     IntField<[](auto& s) -> auto& { return s.SelectedColorScheme; }>()},
    {34, "SyncLevel", "Уровень синхронизации (см. описание к плате)", true, key_range::SyncLevel, kSetting,
     IntField<[](auto& s) -> auto& { return s.SyncLevel; }>()},
    {35, "SyncSource", "По чему синхронизоваться: 0 - 0-ой канал, 1 - 1-ый канал, ..., -1 - синхронизационный вход", true, Clamped(-1, 31, 0), kSetting,
     SyncSource()},
    {36, "Prehistory", "Размер предыстории (см. описание к плате)", true, Clamped(0, kMostBlockSamples, 0), kSetting,
     IntField<[](auto& s) -> auto& { return s.Prehistory; }>()},
    {37, "Offset0", "Смещение 0-го канала (см. описание к плате)", true, key_range::BoardLevel, kSetting,
     Offset<0>()},
    {38, "Offset1", "Смещение 1-го канала (см. описание к плате)", true, key_range::BoardLevel, kSetting,
     Offset<1>()},
    {39, "AnalisysMode", "Режим анализа спектра", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.SpectrumChosen; }>()},
    {40, "PixelMode", "Режим отображения точками", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.PixelMode; }>()},
    {41, "NormalHiQuolity", "Включение/выключение сглаживания и послесвечения", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.HiQuality; }>()},
    {42, "FadingRate", "Степень послесвечения (0 - 100)", true, key_range::FadingRate, kSetting,
     IntField<[](auto& s) -> auto& { return s.FadingRate; }>()},
    {43, "ParamWindow", "Показывать или нет окно параметров сигнала", true, Switch(0), kAppearance,
     RequestedFlag<[](auto& s) -> auto& { return s.ParamWindowShown; }, &ConfigRequest::ParamWindowShown>()},
    {44, "CalcParam", "Вычислять или нет параметры сигнала", true, Switch(0), kAppearance,
     FlagField<[](auto& s) -> auto& { return s.CalcParams; }>()},
    {45, "ShowParamsAt", "Показывать параметры в: 0 - отдельном окне, 1 - поверх графиков в осциллографическом окне", true, Clamped(0, 1, 1), kAppearance,
     IntField<[](auto& s) -> auto& { return s.ShowParamsAt; }>()},
    {46, "ParamColums", "Количество колонок в окне параметров", true, key_range::ParamColumns, kAppearance,
     IntField<[](auto& s) -> auto& { return s.ColumnCount; }>()},
    {47, "MarkersWindow", "Показывать или нет окно координат маркеров", true, Switch(0), kAppearance,
     RequestedFlag<[](auto& s) -> auto& { return s.MarkersWindowShown; }, &ConfigRequest::MarkersWindowShown>()},
    {50, "LinkMarkers", "Связывать маркеры или нет", true, Switch(0), kAppearance,
     FlagField<[](auto& s) -> auto& { return s.LinkMarkers; }>()},
    {52, "ColorScheme0", "", true, Any(), kAppearance,
     ColorSchemeColours<0>()},
    {53, "ColorScheme1", "", true, Any(), kAppearance,
     ColorSchemeColours<1>()},
    {54, "ColorScheme2", "", true, Any(), kAppearance,
     ColorSchemeColours<2>()},
    {55, "ColorScheme3", "", true, Any(), kAppearance,
     ColorSchemeColours<3>()},
    {56, "ColorScheme4", "", true, Any(), kAppearance,
     ColorSchemeColours<4>()},
    {57, "ColorScheme5", "", true, Any(), kAppearance,
     ColorSchemeColours<5>()},
    {58, "ColorScheme6", "", true, Any(), kAppearance,
     ColorSchemeColours<6>()},
    {59, "ColorScheme7", "", true, Any(), kAppearance,
     ColorSchemeColours<7>()},
    {60, "ColorScheme8", "", true, Any(), kAppearance,
     ColorSchemeColours<8>()},
    {61, "ColorScheme9", "", true, Any(), kAppearance,
     ColorSchemeColours<9>()},
    {62, "MainWindowRect", "Координаты главного окна", true, key_range::WindowPlace, kAppearance,
     WindowRect<[](auto& s) -> auto& { return s.MainWindowRect; }, &ConfigRequest::MainWindowRect>()},
    {63, "ParamWindowRect", "Координаты окна Параметры", true, key_range::WindowPlace, kAppearance,
     WindowRect<[](auto& s) -> auto& { return s.ParamWindowRect; }, &ConfigRequest::ParamWindowRect>()},
    {64, "MarkerWindowRect", "Координаты окна Маркеры", true, key_range::WindowPlace, kAppearance,
     WindowRect<[](auto& s) -> auto& { return s.MarkerWindowRect; }, &ConfigRequest::MarkerWindowRect>()},
    {65, "SetupWindowPos", "Позиция окна Настройка", true, key_range::WindowPlace, kAppearance,
     WindowPair<[](auto& s) -> auto& { return s.SetupWindowPos; }, &ConfigRequest::SetupWindowPos>()},
    {66, "MainWinWax", "Максимизировано или нет главное окно", true, Switch(0), kAppearance,
     RequestedFlag<[](auto& s) -> auto& { return s.MainWindowMaximised; }, &ConfigRequest::MainWindowMaximised>()},
    {67, "UserConfigFile", "Файл пользовательской конфигурации", true, Any(), kAppearanceText,
     UserConfigFile()},
    {68, "Timer0Mode", "Режим   0-го канала таймера 8254", true, key_range::TimerMode, kSetting,
     IntField<[](auto& s) -> auto& { return s.CounterMode[0]; }>()},
    {69, "Timer0Delay", "Счётчик 0-го канала таймера 8254", true, key_range::TimerDelay, kSetting,
     IntField<[](auto& s) -> auto& { return s.TimerDelay[0]; }>()},
    {70, "Timer1Mode", "Режим   1-го канала таймера 8254", true, key_range::TimerMode, kSetting,
     IntField<[](auto& s) -> auto& { return s.CounterMode[1]; }>()},
    {71, "Timer1Delay", "Счётчик 1-го канала таймера 8254", true, key_range::TimerDelay, kSetting,
     IntField<[](auto& s) -> auto& { return s.TimerDelay[1]; }>()},
    {72, "Timer2Mode", "Режим   2-го канала таймера 8254", true, key_range::TimerMode, kSetting,
     IntField<[](auto& s) -> auto& { return s.CounterMode[2]; }>()},
    {73, "Timer2Delay", "Счётчик 2-го канала таймера 8254", true, key_range::TimerDelay, kSetting,
     IntField<[](auto& s) -> auto& { return s.TimerDelay[2]; }>()},
    {74, "UseTimerSettings", "Использовать настройки таймеров для запуска измерения", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.UseTimerRecord; }>()},
    {75, "ResultingSampRate", "Частота дискретизации, задаваемая настройкой таймеров", true, Range(kLowestRate, kHighestRate, 1000), kSetting,
     RequestedFloat<[](auto& s) -> auto& { return s.ResultingSampRate; }, &ConfigRequest::TimerRate>()},
    {76, "BlockSizesList", "Список пользовательских размеров реализаций (не более 10 значений)", true, RangeWithoutDefault(256, kMostBlockSamples), kSetting,
     BlockSizesList()},
    {77, "SamplingRatesList", "Список пользовательских частот дискретизации (не более 10 значений)", true, RangeWithoutDefault(kLowestRate, kHighestRate), kSetting,
     SamplingRatesList()},
    {78, "SnapMarker1ToMax", "Стараться привызывать 1-ый маркер к максимумам на графиках спектра", true, Switch(1), kSetting,
     FlagField<[](auto& s) -> auto& { return s.SnapToMax[0]; }>()},
    {79, "SnapMarker2ToMax", "Стараться привызывать 2-ой маркер к максимумам на графиках спектра", true, Switch(1), kSetting,
     FlagField<[](auto& s) -> auto& { return s.SnapToMax[1]; }>()},
    {80, "Marker1SnapWidth", "Окно поиска экстремума для 1-ого маркера", true, key_range::MarkerSnapWidth, kSetting,
     IntField<[](auto& s) -> auto& { return s.SnapWidth[0]; }>()},
    {81, "Marker2SnapWidth", "Окно поиска экстремума для 2-ого маркера", true, key_range::MarkerSnapWidth, kSetting,
     IntField<[](auto& s) -> auto& { return s.SnapWidth[1]; }>()},
    {101, "HarmonicsNumber", "Число гармоник для вычисления РДД и Кги (от 0 до 10)", false, Clamped(0, 10, 3), kAppearance,
     IntField<[](auto& s) -> auto& { return s.HarmonicsNumber; }>()},
    {105, "Marker1Type", "Тип 1 маркера: 0-Крест в круге, 1-Вертикальная линия, 2-Горизонт. линия, 3-Крест, 4-Прямоугольник, 5-Круг, 6-Большой крест", true, key_range::MarkerType, kSetting,
     SignedByteField<[](auto& s) -> auto& { return s.MarkerTypes[0]; }>()},
    {106, "Marker2Type", "Тип 2 маркера: 0-Крест в круге, 1-Вертикальная линия, 2-Горизонт. линия, 3-Крест, 4-Прямоугольник, 5-Круг, 6-Большой крест", true, key_range::MarkerType, kSetting,
     SignedByteField<[](auto& s) -> auto& { return s.MarkerTypes[1]; }>()},
    {120, "UseMultiRecord", "Использование режима мультизаписи для платы Kolvex4", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.MultiRecord; }>()},
    {121, "PacketSizeIndex", "Индекс в массиве размеров пакетов в режиме мультизаписи", true, Range(-1, 31, 0), kSetting,
     RequestedInt<[](auto& s) -> auto& { return s.PacketSizeIndex; }, &ConfigRequest::PacketSizeIndex>()},
    {122, "PacketNumber", "Число пакетов в режиме мультизаписи", true, Range(1, 65536, 1), kSetting,
     RequestedInt<[](auto& s) -> auto& { return s.PacketNumber; }, &ConfigRequest::PacketNumber>()},
    {123, "SyncDelay", "Задержка синхронизации", true, Clamped(0, 65536, 0), kSetting,
     IntField<[](auto& s) -> auto& { return s.SyncDelay; }>()},
    {124, "ActiveChannel", "Тип канала по умолчанию 0 - 1 МОм, 1 - 50 Ом", true, Range(0, 1, 0), kSetting,
     RequestedInt<[](auto& s) -> auto& { return s.DefaultImpedance; }, &ConfigRequest::Impedance>()},
    {130, "ShowReady", "Показывать готовность или нет", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.ShowReady; }>()},
    {131, "ShowTime", "Время показа готовности", true, key_range::ShowTime, kSetting,
     IntField<[](auto& s) -> auto& { return s.ReadyLampTime; }>()},
    {138, "Work1", "Учавствует ли первый канал в вычислении", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.WorkFlags[0]; }>()},
    {139, "Work2", "Учавствует ли второй канал в вычислении", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.WorkFlags[1]; }>()},
    {146, "Gains", "Список коэффициентов усиления", true, Any(), kBoardSetting,
     Gains()},
    {147, "Channel", "Список каналов", true, Any(), kBoardSetting,
     Channels()},
    {148, "Cursor", "1 - курсор включен / 0 - выключен", true, Switch(1), kSetting,
     FlagField<[](auto& s) -> auto& { return s.CursorShown; }>()},
    {149, "ManualInput", "Ручная установка входного диапазона(1-включено/0-выключено)", true, Switch(0), kSetting,
     FlagField<[](auto& s) -> auto& { return s.ManualInputRange; }>()},
};
// clang-format on

constexpr const char* kHeader = ";\n"
                                ";\n"
                                "; !!! в этом файле возможно редактировать только значения параметров\n"
                                "; !!! файл перезаписывается при каждом нормальном завершении программы\n"
                                ";\n";

// Written before the colour scheme keys, as the key comments are, through the number
// ColorSchemesTitleText that ConfigurationText answers.
constexpr const char* kColorSchemesTitle = ";Массивы цветов, определяющие цветовые схемы осциллографа:\n";

}  // namespace

// Any pair outside 0 to MAX_CHANNELS / 2 - 1 falls back to 0, so 2 * pair + 1 always stays within
// MAX_CHANNELS for the coupling and offset arrays.
int ShownChannelPair(const MainWindowState& state)
{
    return state.ChannelPair >= 0 && state.ChannelPair < MAX_CHANNELS / 2 ? state.ChannelPair : 0;
}

// The gains that are in force for saving: per-channel gains when that page is shown, else the one
// chosen list gain for channel 0, else all ones.
std::array<int, MAX_CHANNELS> GainsInForce(const MainWindowState& state)
{
    std::array<int, MAX_CHANNELS> gains;
    // Each channel not set below keeps gain 1.
    gains.fill(1);
    if (state.GainsPerChannelShown) {
        // At most MAX_CHANNELS values are copied even if ChannelGains holds more; fewer leave the
        // rest at 1.
        const int n = std::min(state.ChannelGains.count, MAX_CHANNELS);
        for (int i = 0; i < n; ++i)
            gains[static_cast<size_t>(i)] = state.ChannelGains[i];
    } else if (state.GainChoiceShown && state.GainListEnabled && state.GainListChoice) {
        gains[0] = *state.GainListChoice;
    }
    return gains;
}

// First, last and shown channel as the Channel key saves them, each checked against the length of
// the channel list.
std::array<int, 3> ChannelsInForce(const MainWindowState& state)
{
    const int listed = state.ChannelListLength;
    // With no channel list there is nothing to choose from; the triple then says channel 0 to 0
    // and no shown channel.
    if (listed < 1)
        return {0, 0, -1};
    // A channel out of the list's range becomes 0: with 4 channels listed, From 2, To 7 and View 3
    // give {2, 0, 2}.
    const auto offered = [listed](int channel) { return channel >= 0 && channel < listed ? channel : 0; };
    return {offered(state.FromChannel), offered(state.ToChannel),
            state.ViewChannel == 0 ? -1 : offered(state.ViewChannel - 1)};
}

// A linear search over the table by key number; null when the number is not one of its keys.
const ConfigKeyEntry* FindConfigKey(int number)
{
    for (const ConfigKeyEntry& key : kKeys)
        if (key.number == number)
            return &key;
    return nullptr;
}

const ConfigRange& KeyRange(int key)
{
    // The key must be in the table: the result of FindConfigKey is used without a null check.
    return FindConfigKey(key)->range;
}

const ConfigKeyEntry* ConfigKeys(int* count)
{
    // count may be null when only the table is wanted.
    if (count)
        *count = static_cast<int>(std::size(kKeys));
    return kKeys;
}

int KeyText(int key)
{
    // Key names have their own block of text numbers starting at KeyNameText; ConfigurationText
    // subtracts it again to find the key.
    return KeyNameText + key;
}

// Gives the text for a text number: the file header, the colour schemes title, a key's name or a
// key's comment; nullopt for anything else.
std::optional<std::string> ConfigurationText(int number)
{
    if (number == ConfigHeaderText)
        return kHeader;
    if (number == ColorSchemesTitleText)
        return kColorSchemesTitle;
    // Names are tried before comments, so a number that falls in both blocks gives a name.
    if (const ConfigKeyEntry* key = FindConfigKey(number - KeyNameText))
        return key->name;
    // Keys with an empty comment, such as the colour schemes, give no comment text, so nothing is
    // written above them.
    if (const ConfigKeyEntry* key = FindConfigKey(number - KeyCommentText); key && *key->comment)
        return key->comment;
    return std::nullopt;
}

std::string ConfigurationFilePath(const char* path)
{
    // Without a given path the configuration is auto.cfg in the writable configuration folder.
    return path ? std::string(path) : WritableDirectory(UserFolder::Configuration) + "auto.cfg";
}

void InstallConfigurationTexts()
{
    // Registers ConfigurationText as the source of text numbers, so KeyText and the header and
    // comment numbers resolve to this file's strings.
    SetTextSource(ConfigurationText);
}
