#pragma once
// The two markers, their styles, settings and readings, and the level cursors.
#include "engine/kernels/markers_math.h"
#include "quorvi/MarkerStyle.h"

#include <array>
#include <cstdint>
#include <string>

// Rows X1, Y1, X2, Y2, X2-X1, 1/(X2-X1), Y2-Y1, (Y2-Y1)/(X2-X1), (X2-X1)/(Y2-Y1).
using MarkersInfoColumn = std::array<std::string, MarkerRowCount>;

// Every value "N/A", as before the first block.
inline MarkersInfoColumn EmptyMarkersInfo()
{
    MarkersInfoColumn column;
    column.fill("N/A");
    return column;
}

struct MarkerState {
    MarkerStyle Markers[4] = {{4, 0x00FF00, 0x80000000u, {-1}, {0}},
                              {7, 0x00FF00, 0x80000000u, {-1}, {0}},
                              {4, 0x0000FF, 0x80000000u, {-1}, {0}},
                              {7, 0x0000FF, 0x80000000u, {-1}, {0}}};
    MarkerStyle LevelCursors[2] = {{0, 0x00C0FF, 0, {0}, {0}}, {0, 0x00C0FF, 0, {0}, {0}}};
    std::uint8_t MarkerPlacing = 0;
    int MarkerSelect = 0;  // the marker the mouse places: 0 the first, 1 the second
    std::uint8_t MarkerJustPlaced = 0;
    int Marker1Sample = -1;
    int Marker2Sample = -1;
    int MarkerDistance = 0;
    float Marker1Point[2] = {};
    float Marker2Point[2] = {};
    std::uint8_t Marker1Placed = 0;
    std::uint8_t Marker2Placed = 0;
    float MarkerAverages[5] = {};
    std::uint8_t SetLevelMode = 0;

    // The settings window's marker choices, per marker.
    std::array<std::uint8_t, 2> MarkerTypes{};  // 0..6, the kinds of the marker's two records
    std::uint8_t SnapToMax[2] = {1, 1};         // snap to a maximum, else to a minimum
    int SnapWidth[2] = {};                      // the snap track bar's position 0..7
    // The channel each marker snaps to, as its list's item: 0 the channel drawn nearest to the
    // cursor, k the block's channel k - 1 (the list names it by its board channel).
    int SnapChannelItem[2] = {};
    // The markers sit on the channels' samples; when not, they are free points on the plot.
    std::uint8_t SnapToChannel = 1;
    // The markers move together, keeping their distance (the link button is down).
    std::uint8_t LinkMarkers = 0;
    // The markers window's value column, as the last readout left it.
    MarkersInfoColumn MarkersInfoText = EmptyMarkersInfo();
};
