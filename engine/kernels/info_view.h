#pragma once
// Text and layout of the measurement view: one block of lines per channel record.
#include <string>
#include <vector>

#include "engine/kernels/statistics.h"

enum InfoLine {
    InfoHeader,
    InfoMin,
    InfoMax,
    InfoMean,
    InfoDeviation,
    InfoRms,
    InfoFrequency,
    InfoSinad,
    InfoEnob,
    InfoSfdr,
    InfoSnr,
    InfoThd,
    InfoLineCount
};

inline constexpr int kInfoStatisticsLines = 5;
inline constexpr int kInfoSpectralLines = 6;

// Label of a line, Russian for language 1 and English for any other (UTF-8).
const char* InfoLineLabel(InfoLine line, int language);

// " 5.000" for values of 0 or more, "-5.000" for negative ones: the sign takes the
// place of the blank, so the values line up.
std::string FormatInfoValue(double value, char decimalSeparator = '.');

// Text of a spectral value that was not measured: "???" in Russian, "N/A" else.
const char* NotMeasuredText(int language);

// Whether the record holds a fundamental's frequency to print: a number above 0 (0 before
// any spectrum was measured, NaN when no fundamental was found).
bool HasPeakFrequency(const ChannelStats& stats);

// Y scale of the view: 0 codes, 1 volts, 2 millivolts.
// Scale from normalised 16-bit codes to the shown unit: 2 * 2^-16 * F with F =
// 2^(adcBits-1), inputRange or 1000 * inputRange; divided by appliedGain when gains are
// not set per channel and it is not 0.
double InfoViewScale(int yScale, int adcBits, float inputRange, bool perChannelGains, int appliedGain);

// The view's scale for one channel: divided once more by that channel's gain when the
// Y scale is not codes, gains are set per channel and the entry exists and is not 0.
double ChannelInfoScale(double viewScale, int yScale, bool perChannelGains, const int* gains, int gainCount,
                        int channel);

// Which statistics lines a block shows (minimum, maximum, mean, deviation, RMS) and
// whether the six spectral lines follow.
struct InfoLineChoice {
    bool statistics[kInfoStatisticsLines];
    bool spectral;
};
int TickedStatistics(const InfoLineChoice& choice);

// Lines of one block, label followed by value, in display order; hidden lines leave no
// gap. frequencyText is the engineering text of the peak frequency, printed when the record
// has one; a spectral value not measured is printed as NotMeasuredText.
std::vector<std::string> InfoBlockLines(const ChannelStats& stats, int channelNumber, const InfoLineChoice& choice,
                                        double scale, int language, const std::string& frequencyText,
                                        char decimalSeparator = '.');

// Lines that a block's height counts: the header, the shown lines and one spare.
int InfoBlockLineCount(const InfoLineChoice& choice);

// Size of the parameters window's picture for `blocks` blocks in `columns` columns
// (below 1 counts as 1).
struct InfoPictureSize {
    int width;
    int height;
};
InfoPictureSize MeasureInfoPicture(int columns, int blocks, int lines, int lineHeight, int cellWidth);

// Cell of each block: channel, row and column.
struct InfoBlockPlace {
    int channel;
    int row;
    int column;
};

// Blocks in the parameters window: `columns` per row (below 1 counts as 1).
std::vector<InfoBlockPlace> LayoutInfoBlocksInWindow(const std::vector<int>& channels, int columns);

// Blocks over the plot from the origin (originX, originY): a row is full when the next
// cell would pass `right`; blocks stop when the next row would pass `bottom`. Nothing
// when the first block does not fit.
std::vector<InfoBlockPlace> LayoutInfoBlocksOverPlot(const std::vector<int>& channels, int originX, int originY,
                                                     int right, int bottom, int cellWidth, int blockHeight);
