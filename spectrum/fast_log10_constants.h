/*
 * Holds the constants for FastLog10 as exact single-precision bit patterns. Every form that
 * includes this header then uses identical values, with no decimal literal left to round
 * differently.
 */
#pragma once
// Constants of FastLog10, given by their single-precision bit patterns.
#include <bit>
#include <cstdint>

namespace fasorix::log10_constants {

inline constexpr float A = std::bit_cast<float>(std::uint32_t{0x3C5ED6BB});
inline constexpr float B = std::bit_cast<float>(std::uint32_t{0x3EEE0829});
inline constexpr float C = std::bit_cast<float>(std::uint32_t{0x40B2861A});
inline constexpr float D = std::bit_cast<float>(std::uint32_t{0x395E8065});
inline constexpr float E = std::bit_cast<float>(std::uint32_t{0x3F317FFA});
inline constexpr float F = std::bit_cast<float>(std::uint32_t{0x3EDE5BBA});
inline constexpr std::uint32_t SqrtHalfBits = 0x3F3504F3;
inline constexpr float SqrtHalf = std::bit_cast<float>(SqrtHalfBits);

}  // namespace fasorix::log10_constants
