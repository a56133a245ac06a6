#pragma once
// Checking a parameter record as the board would: values it cannot take are corrected in
// place (rate to the list or a clock divider, sizes to multiples of 16, prehistory, offsets,
// trigger level, packet count, channel range, timer dividers) and the result is what the
// record then means. Records of an unknown type or size are refused with -2.
#include "Acquisition.h"
#include "Presets.h"

#include "quorvi/AdcParamRecord.h"

#include <array>
#include <cstdint>

namespace boards {

// What the board knows besides the record.
struct BoardContext {
    const Preset* preset = nullptr;
    std::uint32_t caps = 0;
    std::uint32_t extWord = 0;  // 0 without an extended record
    int channels = 1;           // with differential inputs on, fewer
    int impedance = 0;          // 0 = 1 MOhm, 1 = 50 Ohm, as last told through Param
};

inline constexpr int kRecordRefused = -2;

// The record's declared size in bytes for a known type, 0 for an unknown one.
int RecordSize(int type);

// Corrects the record in place and describes it. Returns 1, or kRecordRefused.
// `previous` is the acquisition a record of type 4 completes.
int CheckRecord(const BoardContext& board, AdcParamRecord& record, const Acquisition* previous, Acquisition& result);

// Helpers shared with Param.
float CorrectRate(const Preset& preset, float rate);
int NearestInList(std::span<const int> list, int value);

}  // namespace boards
