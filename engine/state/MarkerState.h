#pragma once
// The two markers, their styles and readings, and the level cursors.
#include "quorvi/MarkerStyle.h"

#include <cstdint>

struct MarkerState {
    MarkerStyle Markers[4] = {{4, 0x00FF00, 0x80000000u, {-1}, {0}},
                              {7, 0x00FF00, 0x80000000u, {-1}, {0}},
                              {4, 0x0000FF, 0x80000000u, {-1}, {0}},
                              {7, 0x0000FF, 0x80000000u, {-1}, {0}}};
    MarkerStyle LevelCursors[2] = {{0, 0x00C0FF, 0, {0}, {0}}, {0, 0x00C0FF, 0, {0}, {0}}};
    std::uint8_t MarkerPlacing = 0;
    int MarkerSelect = 0;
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
};
