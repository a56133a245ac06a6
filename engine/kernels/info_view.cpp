/*
 * Builds the text of the per-channel measurement blocks and places those blocks either in a grid
 * in a window or over the plot. InfoViewScale and ChannelInfoScale give the factor that turns
 * normalised codes into the shown unit. InfoBlockLines applies that factor to the statistics,
 * formats each value and appends the spectral lines when they are chosen. InfoBlockLineCount and
 * MeasureInfoPicture size the picture, and the two layout functions give each channel a row and a
 * column.
 */
#include "engine/kernels/info_view.h"

#include <cmath>

#include "engine/kernels/value_text.h"
#include "engine/texts/LocalText.h"

namespace {

// Indexed by InfoLine, so the order must follow the enum: InfoBlockLines reaches these labels as
// InfoMin + i and InfoSinad + i.
constexpr LocalText kLabels[InfoLineCount] = {
    {"Chan # ", "Канал # "},  {"Min   = ", "Мин   = "}, {"Max   = ", "Макс  = "}, {"Avg   = ", "Средн = "},
    {"Msr   = ", "СКО   = "}, {"Ueff  = ", "Uэфф  = "}, {"Freq  = ", "Част  = "}, {"SINAD = ", "С/Ш+И = "},
    {"ENB   = ", "ЧЭР   = "}, {"SFDR  = ", "РДД   = "}, {"SNR   = ", "С/Ш   = "}, {"THD   = ", "Кги   = "},
};

constexpr LocalText kNotMeasured{"N/A", "???"};

constexpr int kYScaleCodes = 0;
constexpr int kYScaleMillivolts = 2;

}  // namespace

const char* InfoLineLabel(InfoLine line, int language)
{
    if (line < 0 || line >= InfoLineCount)
        return "";
    return kLabels[line].For(language);
}

std::string FormatInfoValue(double value, char decimalSeparator)
{
    const std::string digits = FormatFixed(value, 3, decimalSeparator);
    return value >= 0.0 ? " " + digits : digits;
}

const char* NotMeasuredText(int language)
{
    return kNotMeasured.For(language);
}

bool HasPeakFrequency(const ChannelStats& stats)
{
    return stats.PeakFrequency > 0.0f;
}

double InfoViewScale(int yScale, int adcBits, float inputRange, bool perChannelGains, int appliedGain)
{
    // Full scale in the shown unit. For codes with adcBits 14, full is 8192, so scale = 2 * 2^-16
    // * 8192 = 0.25 and a code of 32767 shows as about 8192. For volts with inputRange 5, scale is
    // about 1.53e-4, so 32767 shows as about 5.0. Any yScale other than 0 and 2 takes the volts
    // branch.
    double full;
    if (yScale == kYScaleCodes)
        full = std::ldexp(1.0, adcBits - 1);
    else if (yScale == kYScaleMillivolts)
        full = inputRange * 1000.0;
    else
        full = inputRange;
    double scale = 2.0 * std::ldexp(1.0, -16) * full;
    // An applied gain of 0 leaves the scale undivided. When the same perChannelGains flag is
    // passed to ChannelInfoScale, at most one of the two gain divisions applies.
    if (!perChannelGains && appliedGain != 0)
        scale /= appliedGain;
    return scale;
}

double ChannelInfoScale(double viewScale, int yScale, bool perChannelGains, const int* gains, int gainCount,
                        int channel)
{
    // Codes are never divided by a gain. A null table, a channel outside it or a gain of 0 returns
    // the view scale unchanged.
    if (yScale == kYScaleCodes || !perChannelGains || !gains || channel < 0 || channel >= gainCount
        || gains[channel] == 0)
        return viewScale;
    return viewScale / gains[channel];
}

int TickedStatistics(const InfoLineChoice& choice)
{
    int ticked = 0;
    for (bool shown : choice.statistics)
        ticked += shown ? 1 : 0;
    return ticked;
}

std::vector<std::string> InfoBlockLines(const ChannelStats& stats, int channelNumber, const InfoLineChoice& choice,
                                        double scale, int language, const std::string& frequencyText,
                                        char decimalSeparator)
{
    std::vector<std::string> lines;
    auto add = [&](InfoLine line, const std::string& value) { lines.push_back(InfoLineLabel(line, language) + value); };
    add(InfoHeader, std::to_string(channelNumber));
    const SampleStats& s = stats.Sample;
    // Entry i belongs to line InfoMin + i. The scale is linear, so the deviation and the RMS scale
    // the same way as the values.
    const double statistics[kInfoStatisticsLines] = {s.Min * scale, s.Max * scale, s.Mean * scale, s.StdDev * scale,
                                                     s.Rms * scale};
    for (int i = 0; i < kInfoStatisticsLines; ++i) {
        if (choice.statistics[i])
            add(static_cast<InfoLine>(InfoMin + i), FormatInfoValue(statistics[i], decimalSeparator));
    }
    if (!choice.spectral)
        return lines;
    add(InfoFrequency, HasPeakFrequency(stats) ? frequencyText : NotMeasuredText(language));
    // These values are printed without the scale. Together with the frequency line they make the
    // six spectral lines.
    const float spectral[] = {stats.Sinad, stats.Enob, stats.Sfdr, stats.Snr, stats.Thd};
    for (int i = 0; i < 5; ++i) {
        add(static_cast<InfoLine>(InfoSinad + i),
            std::isnan(spectral[i]) ? NotMeasuredText(language) : FormatInfoValue(spectral[i], decimalSeparator));
    }
    return lines;
}

int InfoBlockLineCount(const InfoLineChoice& choice)
{
    // The 2 is the header plus the spare line. For example, three ticked statistics with the
    // spectral lines give 2 + 3 + 6 = 11.
    return 2 + TickedStatistics(choice) + (choice.spectral ? kInfoSpectralLines : 0);
}

InfoPictureSize MeasureInfoPicture(int columns, int blocks, int lines, int lineHeight, int cellWidth)
{
    if (columns < 1)
        columns = 1;
    // Five blocks in two columns give 3 rows and a width of 2 * cellWidth. One block in three
    // columns gives 1 row and a width of cellWidth. The height is one line shorter than the rows
    // of whole blocks.
    const int rows = blocks > columns ? (blocks + columns - 1) / columns : 1;
    const int shownColumns = blocks < columns ? blocks : columns;
    return {shownColumns * cellWidth, lines * rows * lineHeight - lineHeight};
}

std::vector<InfoBlockPlace> LayoutInfoBlocksInWindow(const std::vector<int>& channels, int columns)
{
    if (columns < 1)
        columns = 1;
    std::vector<InfoBlockPlace> places;
    int row = 0;
    int column = 0;
    for (int channel : channels) {
        if (column == columns) {
            column = 0;
            ++row;
        }
        places.push_back({channel, row, column++});
    }
    return places;
}

std::vector<InfoBlockPlace> LayoutInfoBlocksOverPlot(const std::vector<int>& channels, int originX, int originY,
                                                     int right, int bottom, int cellWidth, int blockHeight)
{
    std::vector<InfoBlockPlace> places;
    // Because the first cell is checked here, column 0 always fits horizontally, so a wrap below
    // never leaves an empty row.
    if (originX + cellWidth > right || originY + blockHeight > bottom)
        return places;
    int row = 0;
    int column = 0;
    for (int channel : channels) {
        if (originX + static_cast<long long>(column + 1) * cellWidth > right) {
            column = 0;
            ++row;
        }
        // The first block that would pass bottom ends the layout; that channel and every later one
        // get no place.
        if (originY + static_cast<long long>(row + 1) * blockHeight > bottom)
            break;
        places.push_back({channel, row, column++});
    }
    return places;
}
