#pragma once
// The acquisition parameter records a board gets, built from the measurement's state (the
// settings window's choices included). The check and the apply build the same records; the
// apply takes a few fields from the applied state instead (RecordRequest::apply).
#include "engine/state/MainWindowState.h"
#include "quorvi/AdcParamRecord.h"

#include <array>
#include <cstdint>

// What the caller asks for: channel range, rate, samples per channel (all channels for
// the plain records) and the common gain value.
struct RecordRequest {
    bool apply = false;
    int first = 0;
    int count = 1;
    float rate = 0.0f;
    int size = 0;
    int gain = 0;
};

// The record type the board takes: 25, 21 or 5 for boards with the extended capability
// record, 2 or 1 for the others.
int BoardRecordType(const MainWindowState& state);

// Sizes and rates count all channels; the record carries the channel range.
bool AllChannelsForm(const MainWindowState& state);

// The flag dword of the extended capability record (byte offset 8), 0 without one.
std::uint32_t ExtCapsFlags(const MainWindowState& state);

void BuildRecord25(MainWindowState& state, const RecordRequest& request, AdcParamRecord25& record,
                   Type25Arrays& arrays);
void BuildRecord21(const MainWindowState& state, const RecordRequest& request, AdcParamRecord21& record);
void BuildRecord5(const MainWindowState& state, const RecordRequest& request, AdcParamRecord5& record);
void BuildRecord2(const MainWindowState& state, const RecordRequest& request, AdcParamRecord2& record);
// Also adjusts BurstRate in burst mode.
void BuildRecord1(MainWindowState& state, const RecordRequest& request, AdcParamRecord1& record);

// The type-4 record points to copies of the gains and channel numbers of the channels in use.
struct Type4Arrays {
    std::array<std::int32_t, 32> gains{};
    std::array<std::int32_t, 32> channels{};
};
void BuildRecord4(const MainWindowState& state, int first, int count, AdcParamRecord4& record, Type4Arrays& arrays);

// The trigger source chosen, 0 when nothing is chosen.
int SyncSource(const MainWindowState& state);
// The trigger delay as the records carry it.
int RecordSyncDelay(const MainWindowState& state);
