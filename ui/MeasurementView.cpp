// The measurement view: the channels' measurement records as text blocks, over the plot or
// as the parameters window's picture.
#include "Classes/engvalue.h"
#include "engine/Processing.h"
#include "engine/kernels/info_view.h"
#include "ui/MainWindowForm.h"
#include "ui/ParamForm.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <vector>

namespace {

// Offsets applied to the area only when drawing over the plot; drawing in the window starts at the
// area's corner.
constexpr int kPlotOriginX = 70;
constexpr int kPlotOriginY = 30;

InfoLineChoice LineChoice(const TMainWindowForm& f)
{
    InfoLineChoice choice{};
    for (int i = 0; i < kInfoStatisticsLines; ++i)
        choice.statistics[i] = (f.State.InfoLines >> i & 1u) != 0;
    choice.spectral = f.State.SpectrumMode && f.State.ShowSpectralParams;
    return choice;
}

// Looks only at InfoLines: with it at 0 nothing is drawn or rendered, even when spectral
// parameters would be shown.
bool AnyParameterTicked(const TMainWindowForm& f)
{
    return f.State.InfoLines != 0;
}

// Rounds half upward for the non-negative sizes used here: 1.5 gives 2, and 1.3 gives 1.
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

// A tenth more than the font height: 13 + Rounded(1.3) = 14.
int LineHeight(const QFontMetrics& metrics)
{
    const int h = metrics.height();
    return h + Rounded(h * 0.1);
}

// A quarter more than the sample's width: 100 px becomes 125.
int CellWidth(const QFontMetrics& metrics, const char* sample)
{
    const int w = metrics.horizontalAdvance(QString::fromLatin1(sample));
    return w + Rounded(w * 0.25);
}

// The applied channels in ascending order, keeping only those ticked for the info view.
std::vector<int> TickedChannels(const TMainWindowForm& f)
{
    std::vector<int> channels;
    for (int c = f.State.AppliedFirstChannel; c < f.State.AppliedFirstChannel + f.State.ChannelCount; ++c) {
        if (f.State.InfoChannelTicked(c))
            channels.push_back(c);
    }
    return channels;
}

// COLORREF keeps red in its low byte, then green, then blue.
QColor FromColorRef(COLORREF c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

void TMainWindowForm::DrawInfoViewOnForm(QPainter* canvas, const RECT* area)
{
    DrawInfoView(area, canvas, 0, false);
}

void TMainWindowForm::DrawInfoView(const RECT* area, QPainter* canvas, int columns, bool inWindow)
{
    // The painter's state is saved and restored, so the font and pen set here do not leak to the
    // caller.
    if (!canvas || !area || !AnyParameterTicked(*this))
        return;
    canvas->save();
    canvas->setFont(ViewFont());
    const QFontMetrics metrics = canvas->fontMetrics();
    const int lineHeight = LineHeight(metrics);
    const int cellWidth = CellWidth(metrics, "Avg = -00000,000");
    const int blockHeight = InfoBlockLineCount(LineChoice(*this)) * lineHeight;
    const int left = inWindow ? area->left : area->left + kPlotOriginX;
    const int top = inWindow ? area->top : area->top + kPlotOriginY;
    std::vector<InfoBlockPlace> places;
    // A chosen channel (InfoViewChannel >= 0) is drawn alone at row 0, column 0; otherwise every
    // ticked channel is laid out.
    if (State.InfoViewChannel >= 0) {
        places.push_back({State.InfoViewChannel, 0, 0});
    } else if (inWindow) {
        places = LayoutInfoBlocksInWindow(TickedChannels(*this), columns);
    } else {
        places = LayoutInfoBlocksOverPlot(TickedChannels(*this), left, top, area->right, area->bottom, cellWidth,
                                          blockHeight);
    }
    // Over the plot nothing is drawn unless one cell fits at the offset origin, for example when
    // the area is too small after the 70 by 30 offset.
    const bool fits = inWindow || (left + cellWidth <= area->right && top + blockHeight <= area->bottom);
    if (fits) {
        canvas->setBrush(Qt::NoBrush);
        canvas->setPen(inWindow ? QApplication::palette().color(QPalette::ButtonText)
                                : FromColorRef(State.DisplayStyle.TextColour));
        const float scale = static_cast<float>(InfoViewScale(ShownYScale(State), State.AdcBits, State.InputRange,
                                                             State.PerChannelGains != 0, State.AppliedGain));
        for (const InfoBlockPlace& place : places)
            DrawChannelParams(canvas, place.channel, blockHeight, lineHeight, cellWidth, place.row, place.column, top,
                              left, scale);
    }
    canvas->restore();
}

void TMainWindowForm::DrawChannelParams(QPainter* canvas, int channel, int blockHeight, int lineHeight, int cellWidth,
                                        int row, int column, int top, int left, float scale)
{
    if (!canvas || channel < 0 || channel >= MAX_CHANNELS)
        return;
    const double channelScale =
        ChannelInfoScale(scale, ShownYScale(State), State.PerChannelGains != 0, State.AppliedChannelGains.data,
                         State.AppliedChannelGains.count, channel);
    std::string frequency;
    // The peak frequency is formatted only when the statistics have one; otherwise an empty string
    // is passed.
    if (HasPeakFrequency(State.Stats[channel]))
        FormatEngValue(EngFrequency, State.Language, nullptr, &frequency, State.Stats[channel].PeakFrequency);
    const std::vector<std::string> lines =
        InfoBlockLines(State.Stats[channel], channel, LineChoice(*this), channelScale, State.Language, frequency);
    const int x = left + column * cellWidth;
    // Text is drawn from its baseline, so the first line starts one ascent below its block's top.
    int y = top + row * blockHeight + canvas->fontMetrics().ascent();
    for (const std::string& line : lines) {
        canvas->drawText(x, y, QString::fromStdString(line));
        y += lineHeight;
    }
}

void TMainWindowForm::MeasureInfoView(QPainter* canvas, RECT* out, int columns)
{
    if (!canvas || !out)
        return;
    canvas->save();
    canvas->setFont(ViewFont());
    const QFontMetrics metrics = canvas->fontMetrics();
    canvas->restore();
    // Only -1 sizes the picture for every channel; any other value sizes it for a single block.
    const int blocks = State.InfoViewChannel == -1 ? State.ChannelCount : 1;
    // Cells are measured on the SINAD sample here, while drawing uses the Avg sample for its cell
    // width.
    const InfoPictureSize size = MeasureInfoPicture(columns, blocks, InfoBlockLineCount(LineChoice(*this)),
                                                    LineHeight(metrics), CellWidth(metrics, "SINAD = -00000,000"));
    *out = {0, 0, size.width, size.height};
}

QImage TMainWindowForm::RenderInfoViewPicture(int columns)
{
    if (!AnyParameterTicked(*this))
        return {};
    // A 1×1 image gives the measuring painter a device; the painter is ended before the real
    // picture is made.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter measure(&probe);
    RECT size{};
    MeasureInfoView(&measure, &size, columns);
    measure.end();
    // An empty size returns a null picture instead of an image with no pixels.
    if (size.right < 1 || size.bottom < 1)
        return {};
    QImage picture(size.right, size.bottom, QImage::Format_RGB32);
    // The background is the palette's button colour, and the text uses ButtonText because inWindow
    // is true.
    picture.fill(QApplication::palette().color(QPalette::Button));
    QPainter painter(&picture);
    DrawInfoView(&size, &painter, columns, true);
    return picture;
}

void TMainWindowForm::DrawInfoViewOnParamForm()
{
    if (!ParamsWindow)
        return;
    // No ticked parameter box gives a null picture: the window shows none.
    ParamsWindow->ShowPicture(RenderInfoViewPicture(State.ColumnCount));
}
