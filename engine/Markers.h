#pragma once
// The value column of the markers window, filled by the marker readouts after every paint.
#include "engine/kernels/markers_math.h"

#include <array>
#include <string>

// Rows X1, Y1, X2, Y2, X2-X1, 1/(X2-X1), Y2-Y1, (Y2-Y1)/(X2-X1), (X2-X1)/(Y2-Y1).
using MarkersInfoColumn = std::array<std::string, MarkerRowCount>;
extern MarkersInfoColumn MarkersInfoText;

// Every value "N/A", as before the first block, in the markers window too.
void ClearMarkersInfo();
