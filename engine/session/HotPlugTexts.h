#pragma once
// What the status bar and the hot-plug window say of a board that went away and came back.
#include "engine/texts/LocalText.h"

inline constexpr LocalText kBoardDisconnected{"Device is disconnected", "Устройство отключено"};
inline constexpr LocalText kBoardInitialising{"Initialising the device...", "Идет инициализация устройства..."};
inline constexpr LocalText kBoardReconnected{"Device is reconnected", "Устройство снова подключено"};
inline constexpr LocalText kReinitFailed{"Failed to initialise", "Не удалось инициализировать"};
inline constexpr LocalText kReinitFailedWhat{"the reconnected device", "заново подключенное устройство"};
