// The measurement view: the channels' measurement records as text blocks, over the plot or
// as the parameters window's picture.
#include "ui/InfoViewDrawing.h"

#include "Classes/engvalue.h"
#include "engine/Processing.h"
#include "engine/kernels/info_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <vector>

namespace {

// Over the plot, blocks start this many pixels right of and below the area's corner; in a window
// they start at the corner itself.
constexpr int kPlotOriginX = 70;
constexpr int kPlotOriginY = 30;

InfoLineChoice LineChoice(const MainWindowState& state)
{
    InfoLineChoice choice{};
    for (int i = 0; i < kInfoStatisticsLines; ++i)
        choice.statistics[i] = (state.InfoLines >> i & 1u) != 0;
    choice.spectral = state.SpectrumMode && state.ShowSpectralParams;
    return choice;
}

// Tests the whole InfoLines word, so DrawInfoView and InfoViewPicture draw nothing when no bit is
// set, even with ShowSpectralParams on.
bool AnyParameterTicked(const MainWindowState& state)
{
    return state.InfoLines != 0;
}

// Rounds halves upward for positive values, e.g. 2.5 gives 3; for negatives trunc moves toward
// zero, so -2.5 gives -2.
int Rounded(double x)
{
    return static_cast<int>(std::trunc(x + 0.5));
}

QFont ViewFont()
{
    QFont font("Courier");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(8);
    return font;
}

// The line pitch is the font height plus 10% rounded, e.g. a height of 13 gives 13 + 1 = 14.
int LineHeight(const QFontMetrics& metrics)
{
    const int h = metrics.height();
    return h + Rounded(h * 0.1);
}

// A cell is the sample text's advance plus 25% rounded, e.g. 96 pixels give 96 + 24 = 120.
int CellWidth(const QFontMetrics& metrics, const char* sample)
{
    const int w = metrics.horizontalAdvance(QString::fromLatin1(sample));
    return w + Rounded(w * 0.25);
}

// Only channels in the applied range [AppliedFirstChannel, AppliedFirstChannel + ChannelCount)
// whose box is ticked, in ascending order.
std::vector<int> TickedChannels(const MainWindowState& state)
{
    std::vector<int> channels;
    for (int c = state.AppliedFirstChannel; c < state.AppliedFirstChannel + state.ChannelCount; ++c) {
        if (state.InfoChannelTicked(c))
            channels.push_back(c);
    }
    return channels;
}

// COLORREF keeps red in the low byte, green in the next and blue in the third, e.g. 0x0000FF gives
// pure red.
QColor FromColorRef(COLORREF c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// Draws one block at cell (row, column), with lines from InfoBlockLines at the channel's own
// scale; the first baseline sits one ascent below the block's top so the text starts inside the
// cell.
void DrawChannelParams(const MainWindowState& state, QPainter& canvas, int channel, int blockHeight, int lineHeight,
                       int cellWidth, int row, int column, int top, int left, float scale)
{
    // An out-of-range channel draws nothing, which also keeps Stats[channel] in bounds.
    if (channel < 0 || channel >= MAX_CHANNELS)
        return;
    const double channelScale =
        ChannelInfoScale(scale, ShownYScale(state), state.PerChannelGains != 0, state.AppliedChannelGains.data,
                         state.AppliedChannelGains.count, channel);
    std::string frequency;
    // The peak frequency is formatted only when the record has one; otherwise InfoBlockLines gets
    // an empty string.
    if (HasPeakFrequency(state.Stats[channel]))
        FormatEngValue(EngFrequency, state.Language, nullptr, &frequency, state.Stats[channel].PeakFrequency);
    const std::vector<std::string> lines =
        InfoBlockLines(state.Stats[channel], channel, LineChoice(state), channelScale, state.Language, frequency);
    const int x = left + column * cellWidth;
    int y = top + row * blockHeight + canvas.fontMetrics().ascent();
    for (const std::string& line : lines) {
        canvas.drawText(x, y, QString::fromStdString(line));
        y += lineHeight;
    }
}

// The picture's size for `columns` columns, with the view's font as a picture measures it.
RECT MeasureInfoView(const MainWindowState& state, int columns)
{
    // A 1x1 image gives the metrics a picture's resolution, so the size matches what
    // InfoViewPicture's painter measures.
    const QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(ViewFont(), &probe);
    // InfoViewChannel -1 sizes for every channel, ticked or not; any other value sizes for one
    // block.
    const int blocks = state.InfoViewChannel == -1 ? state.ChannelCount : 1;
    const InfoPictureSize size = MeasureInfoPicture(columns, blocks, InfoBlockLineCount(LineChoice(state)),
                                                    LineHeight(metrics), CellWidth(metrics, "SINAD = -00000,000"));
    return {0, 0, size.width, size.height};
}

}  // namespace

void DrawInfoView(const MainWindowState& state, QPainter& canvas, const RECT& area, int columns, bool inWindow)
{
    if (!AnyParameterTicked(state))
        return;
    // The painter's state is saved here and restored at the end, so the font and pen set below do
    // not carry over into later drawing on the same painter.
    canvas.save();
    canvas.setFont(ViewFont());
    const QFontMetrics metrics = canvas.fontMetrics();
    const int lineHeight = LineHeight(metrics);
    const int cellWidth = CellWidth(metrics, "Avg = -00000,000");
    // Every block has the same height, the current choice's line count times the pitch, e.g. 6
    // lines at 14 pixels give 84.
    const int blockHeight = InfoBlockLineCount(LineChoice(state)) * lineHeight;
    const int left = inWindow ? area.left : area.left + kPlotOriginX;
    const int top = inWindow ? area.top : area.top + kPlotOriginY;
    std::vector<InfoBlockPlace> places;
    // A chosen channel (>= 0) gets the single cell (0,0) whether or not it is ticked; otherwise
    // the ticked channels are laid out in columns in a window or fitted over the plot.
    if (state.InfoViewChannel >= 0) {
        places.push_back({state.InfoViewChannel, 0, 0});
    } else if (inWindow) {
        places = LayoutInfoBlocksInWindow(TickedChannels(state), columns);
    } else {
        places =
            LayoutInfoBlocksOverPlot(TickedChannels(state), left, top, area.right, area.bottom, cellWidth, blockHeight);
    }
    // Over the plot nothing is drawn unless the first cell fits inside the area; in a window no
    // check is made.
    const bool fits = inWindow || (left + cellWidth <= area.right && top + blockHeight <= area.bottom);
    if (fits) {
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(inWindow ? QApplication::palette().color(QPalette::ButtonText)
                               : FromColorRef(state.DisplayStyle.TextColour));
        // One scale for all blocks, taken from the shown Y scale, ADC bits, input range and gains;
        // DrawChannelParams derives each channel's scale from it.
        const float scale = static_cast<float>(InfoViewScale(ShownYScale(state), state.AdcBits, state.InputRange,
                                                             state.PerChannelGains != 0, state.AppliedGain));
        for (const InfoBlockPlace& place : places)
            DrawChannelParams(state, canvas, place.channel, blockHeight, lineHeight, cellWidth, place.row, place.column,
                              top, left, scale);
    }
    canvas.restore();
}

QImage InfoViewPicture(const MainWindowState& state, int columns)
{
    if (!AnyParameterTicked(state))
        return {};
    // The picture takes its size from MeasureInfoView and is drawn in window mode from corner
    // (0,0); an empty measure gives a null image instead of a zero-size one.
    const RECT size = MeasureInfoView(state, columns);
    if (size.right < 1 || size.bottom < 1)
        return {};
    QImage picture(size.right, size.bottom, QImage::Format_RGB32);
    // The button face is filled first because DrawInfoView sets no brush and draws only text.
    picture.fill(QApplication::palette().color(QPalette::Button));
    QPainter painter(&picture);
    DrawInfoView(state, painter, size, columns, true);
    return picture;
}
