#pragma once
// The most channels a board may have, and the most boards the registry may list.
inline constexpr int MAX_CHANNELS = 32;
inline constexpr int MAX_DEVICES = 30;
// A list from a driver without its end mark is read no further than this.
inline constexpr int kMaxListEntries = 4096;
