/*
 * Implements the ILUPANEL plot display over a QPainter that callers pass in place of a device
 * context. Paint starts a frame: it stores the plot rectangle, axis and point count, clamps the
 * selection, saves the caller's painter state and draws the backdrop (frame, grid, selection band
 * and labels). Where the device pixels can be reached, the backdrop is cached as an image keyed on
 * everything it shows. DrawTraces and DrawSpectrum then draw the channels through DrawSeries, as
 * polylines or, for dense columns, as per-column envelopes, optionally over a fading afterglow.
 * EndPaint gives the caller's state back. The mouse handlers track the cursor, build a selection
 * from a press anchor and toggle zoom, which MappingFor turns into the visible fraction of the
 * data.
 */
#include "components/lupanel/PlotDisplay.h"

#include "components/lupanel/AxisText.h"
#include "components/lupanel/SmoothLines.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Bound on the walk in DrawMarks, which otherwise stops only at a mark of Kind 0.
constexpr int kMarkListLimit = 4096;
// Byte limits for BoundedUtf8, which stops at a NUL or at the limit, whichever comes first.
constexpr int kUnitTextLimit = 64;
constexpr int kFontNameLimit = 256;
// Axis texts stay readable whatever size the caller asks for.
constexpr int kSmallestFontPoints = 8;
constexpr int kLargestFontPoints = 72;
// The widest Y label: a sign and four digits around the point.
constexpr const char* kWidestYLabel = "-000.00";
// Bit of the style's Options that turns on axis labels, together with the wider margins they need.
constexpr std::uint32_t kLabelsOption = 0x80000000u;
// Kind bit of the per-channel trigger points: drawn as a small mark.
constexpr std::int32_t kSmallMarkBit = 0x200;

// COLORREF holds red in the low byte, then green, then blue: 0x00FF8000 gives red 0, green 0x80,
// blue 0xFF. Higher bits, such as the inactive flag, are dropped.
QColor ToColour(COLORREF colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QString BoundedUtf8(const char* text, std::size_t limit)
{
    // strnlen never reads past limit bytes, so an unterminated buffer is cut there; a null pointer
    // gives an empty string.
    return text ? QString::fromUtf8(text, static_cast<qsizetype>(strnlen(text, limit))) : QString();
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QString Readout(double value, const QString& unit)
{
    return Text(ValueWithUnit(value, unit.toStdString()));
}

QFont AxisFont(const QString& family, int points)
{
    // An empty family falls back to a fixed monospace face, and any requested size is clamped to
    // 8..72 points.
    QFont font(family.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : family,
               std::clamp(points, kSmallestFontPoints, kLargestFontPoints));
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

int X(int position)
{
    // The position holds X in its low 16 bits and Y in its high 16, each signed: 0xFFFF0005 gives
    // X 5 and Y -1, so positions left of or above the window come out negative.
    return static_cast<std::int16_t>(position & 0xFFFF);
}
int Y(int position)
{
    return static_cast<std::int16_t>((static_cast<unsigned>(position) >> 16) & 0xFFFF);
}

}  // namespace

PlotDisplay::PlotDisplay(bool antialiased) : antialiased_(antialiased)
{
    // Gives the display a usable font and margins before any SetStyle call.
    style_.font = AxisFont(QString(), kSmallestFontPoints);
    UpdateMargins();
}

int PlotDisplay::Release()
{
    // Deletes the object itself; the caller must not use the pointer afterwards.
    Forget();
    delete this;
    return 0;
}

int PlotDisplay::SetStyle(const DisplayStyleRecord* style)
{
    if (!style)
        return 0;
    // Every numeric field is clamped, so a zero or wild cell count cannot reach the divisions in
    // the grid and label loops.
    style_.xCells = std::clamp(style->XCells, 1, 100);
    style_.yCells = std::clamp(style->YCells, 1, 100);
    style_.margin = std::clamp(style->Margin, 0, 100);
    style_.markSize = std::clamp(style->TickLength, 2, 50);
    style_.labels = (style->Options & kLabelsOption) != 0;
    style_.frame = ToColour(style->FrameColour);
    style_.background = ToColour(style->BackgroundColour);
    style_.grid = ToColour(style->GridColour);
    style_.text = ToColour(style->TextColour);
    style_.font = AxisFont(BoundedUtf8(style->FontName, kFontNameLimit), style->FontSize);
    // A new version makes the backdrop key differ, so the next DrawBackdrop redraws the cached
    // picture with the new colours and font.
    ++styleVersion_;
    UpdateMargins();
    return 1;
}

void PlotDisplay::UpdateMargins()
{
    if (!style_.labels) {
        margins_ = {style_.margin, style_.margin, style_.margin, style_.margin};
        return;
    }
    // Without a running application there are no font metrics, so a line is estimated as twice the
    // point size and the widest Y label as four lines.
    double line = style_.font.pointSizeF() * 2;
    double label = line * 4;
    if (QGuiApplication::instance()) {
        const QFontMetricsF metrics(style_.font);
        line = metrics.height();
        label = metrics.horizontalAdvance(QLatin1String(kWidestYLabel));
    }
    margins_.left = static_cast<int>(std::ceil(label)) + style_.markSize;
    margins_.top = static_cast<int>(std::ceil(line)) + 2;
    margins_.right = std::max(style_.margin, static_cast<int>(std::ceil(label / 2)));
    margins_.bottom = static_cast<int>(std::ceil(line)) + style_.markSize;
}

int PlotDisplay::Param(int code, void* value)
{
    if (!value)
        return 0;
    switch (code) {
    // Raw bytes are copied, so value must point to at least sizeof(flags_) readable bytes.
    case DISP_FLAGS: std::memcpy(&flags_, value, sizeof(flags_)); return 1;
    case DISP_X_UNIT: xUnit_ = BoundedUtf8(static_cast<const char*>(value), kUnitTextLimit); return 1;
    case DISP_Y_UNIT: yUnit_ = BoundedUtf8(static_cast<const char*>(value), kUnitTextLimit); return 1;
    case DISP_SELECTION: {
        // Without a selection the whole range 0..points is reported; each field is written at its
        // offset with memcpy, so the caller's record needs no alignment.
        const std::int32_t first = hasSelection_ ? static_cast<std::int32_t>(selectionFirst_) : 0;
        const std::int32_t end =
            hasSelection_ ? static_cast<std::int32_t>(selectionEnd_) : static_cast<std::int32_t>(points_);
        auto* record = static_cast<unsigned char*>(value);
        std::memcpy(record + offsetof(DisplaySelection, First), &first, sizeof(first));
        std::memcpy(record + offsetof(DisplaySelection, End), &end, sizeof(end));
        return 1;
    }
    case DISP_ZOOM_PERCENT: {
        int percent = 0;
        std::memcpy(&percent, value, sizeof(percent));
        zoomPercent_ = std::clamp(percent, 1, 100);
        return 1;
    }
    case DISP_SCHEME: {
        DisplayScheme scheme{};
        std::memcpy(&scheme, value, sizeof(scheme));
        if (scheme.Kind == 3)
            cursorColour_ = ToColour(scheme.CursorColour);
        return 1;
    }
    case DISP_FADE: {
        // Fading is accepted only by the antialiased build; a fade of 0 frees the afterglow image
        // so that it starts empty when fading returns.
        if (!antialiased_)
            return 0;
        int fade = 0;
        std::memcpy(&fade, value, sizeof(fade));
        fade_ = std::clamp(fade, 0, 100);
        if (fade_ == 0)
            afterglow_ = QImage();
        return 1;
    }
    case DISP_CURSOR_POS: {
        const PlotMapping map = MappingFor(plot_, points_, spectrumPaint_);
        // Until the mouse has been seen, the reported position is the centre of the data area;
        // both coordinates are written as two floats in axis units.
        const double x = mouseKnown_ ? mouseX_ : map.area.left + map.area.width / 2;
        const double y = mouseKnown_ ? mouseY_ : map.area.top + map.area.height / 2;
        const float position[2] = {static_cast<float>(map.AxisXAt(x)), static_cast<float>(map.AxisYAt(y))};
        std::memcpy(value, position, sizeof(position));
        return 1;
    }
    default: return 0;
    }
}

DataArea PlotDisplay::AreaOf(const RECT& plot) const
{
    DataArea area;
    area.left = plot.left + margins_.left;
    area.top = plot.top + margins_.top;
    // Computed in double and floored at 0, so a plot narrower than its margins gives an empty area
    // instead of a negative one.
    area.width = std::max(0.0, static_cast<double>(plot.right) - plot.left - margins_.left - margins_.right);
    area.height = std::max(0.0, static_cast<double>(plot.bottom) - plot.top - margins_.top - margins_.bottom);
    return area;
}

PlotMapping PlotDisplay::MappingFor(const RECT& plot, std::int64_t points, bool spectrum) const
{
    PlotMapping map;
    map.area = AreaOf(plot);
    map.axis = axis_;
    map.points = points;
    map.spectrum = spectrum;
    // Zoom shows only the selection, as fractions of the data: selection 250..750 of 1000 points
    // gives a view of 0.25..0.75.
    if (zoomed_ && hasSelection_ && points_ > 0) {
        map.viewFirst = static_cast<double>(selectionFirst_) / static_cast<double>(points_);
        map.viewEnd = static_cast<double>(selectionEnd_) / static_cast<double>(points_);
    }
    return map;
}

void PlotDisplay::ClampSelection()
{
    if (points_ <= 0)
        return;
    selectionFirst_ = std::clamp<std::int64_t>(selectionFirst_, 0, points_);
    selectionEnd_ = std::clamp<std::int64_t>(selectionEnd_, 0, points_);
    // Fewer than two points cannot be zoomed onto, so selection and zoom are both dropped: after
    // the count falls from 1000 to 100, a selection of 500..800 clamps to 100..100.
    if (selectionEnd_ - selectionFirst_ < 2)
        hasSelection_ = zoomed_ = false;
}

int PlotDisplay::Paint(HDC dc, const RECT* plot, const float* axis, int points, DisplayPaintResult* result, int)
{
    // Drops any earlier paint that never reached EndPaint before this frame starts.
    Forget();
    plot_ = plot ? *plot : RECT{0, 0, 0, 0};
    // Six axis floats are read whenever the pointer is given; a null pointer keeps the previous
    // axis.
    if (axis)
        axis_ = {axis[0], axis[1], axis[2], axis[3], axis[4], axis[5]};
    points_ = std::max(points, 0);
    ClampSelection();
    // Lets the first DrawSeries of this paint fade and show the afterglow once.
    afterglowShown_ = false;
    if (fade_ == 0)
        afterglow_ = QImage();

    // The dc handle is a QPainter pointer; a null or inactive painter skips all drawing but still
    // fills the result.
    auto* painter = static_cast<QPainter*>(dc);
    if (painter && painter->isActive()) {
        painter_ = painter;
        painting_ = true;
        // Saved so EndPaint can restore the caller's pen, brush, font and hints; DrawSeries
        // returns to baseTransform_ because the translate below shifts the painter for the
        // caller's text.
        callerState_ = {painter_->pen(), painter_->brush(), painter_->font(), painter_->renderHints()};
        baseTransform_ = painter_->worldTransform();
        painter_->setRenderHint(QPainter::Antialiasing, antialiased_);
        painter_->setRenderHint(QPainter::TextAntialiasing, antialiased_);
        const PlotMapping map = MappingFor(plot_, points_, spectrumPaint_);
        DrawBackdrop(*painter_, map);
        // With no points the cursor is drawn here over the backdrop; otherwise DrawSeries draws it
        // over the traces.
        if (points_ == 0)
            DrawCursor(*painter_, map);
        // The caller's text goes on the same painter, placed relative to the plot.
        painter_->setPen(style_.text);
        painter_->setBrush(Qt::NoBrush);
        painter_->setFont(style_.font);
        painter_->translate(plot_.left, plot_.top);
    }

    if (result) {
        const PlotMapping map = MappingFor(plot_, points_, spectrumPaint_);
        result->Reserved0 = 0;
        // The cursor readings stay zero until the mouse has been seen; Dc hands back the same
        // painter, translated to the plot's corner, or null when nothing is being painted.
        result->CursorSample = mouseKnown_ ? static_cast<std::int32_t>(map.IndexAtX(mouseX_)) : 0;
        result->CursorX = mouseKnown_ ? static_cast<float>(map.AxisXAt(mouseX_)) : 0.0f;
        result->CursorValue = mouseKnown_ ? static_cast<float>(map.AxisYAt(mouseY_)) : 0.0f;
        std::memset(result->Reserved, 0, sizeof(result->Reserved));
        result->Dc = painting_ ? painter_ : nullptr;
    }
    return 1;
}

// The backdrop is opaque and changes seldom: where the painter's pixels can be set directly it
// is drawn once into an image and kept (Backdrop), and set from there until what it shows changes.
void PlotDisplay::DrawBackdrop(QPainter& painter, const PlotMapping& map)
{
    // QRect built from two corners includes both, so right-1 and bottom-1 give a size of exactly
    // right-left by bottom-top.
    const QRect plot(QPoint(plot_.left, plot_.top), QPoint(plot_.right - 1, plot_.bottom - 1));
    const std::optional<DevicePixels> pixels = DevicePixelsOf(painter);
    if (plot.isEmpty() || !pixels || !painter.device()) {
        DrawBackdropOn(painter, map);
        return;
    }
    // Everything the backdrop's pixels depend on; any change, such as a moved plot, a new
    // selection or a SetStyle call, redraws the picture.
    const BackdropKey key{plot,
                          axis_,
                          points_,
                          spectrumPaint_,
                          zoomed_,
                          hasSelection_,
                          selectionFirst_,
                          selectionEnd_,
                          styleVersion_,
                          xUnit_,
                          yUnit_,
                          cursorColour_.rgb(),
                          painter.device()->logicalDpiX(),
                          painter.device()->logicalDpiY()};
    if (backdrop_.Empty() || !(key == backdropKey_)) {
        // RGB32 suits the opaque backdrop; a null image, from a failed allocation, falls back to
        // drawing through the painter.
        QImage picture(plot.size(), QImage::Format_RGB32);
        if (picture.isNull()) {
            DrawBackdropOn(painter, map);
            return;
        }
        constexpr double kDotsPerInchToMetre = 1 / 0.0254;
        // Gives the image the device's DPI so text is measured and laid out as on the device: 96
        // dpi becomes lround(3779.5) = 3780 dots per metre.
        picture.setDotsPerMeterX(static_cast<int>(std::lround(key.dpiX * kDotsPerInchToMetre)));
        picture.setDotsPerMeterY(static_cast<int>(std::lround(key.dpiY * kDotsPerInchToMetre)));
        {
            QPainter layer(&picture);
            layer.setRenderHint(QPainter::Antialiasing, antialiased_);
            layer.setRenderHint(QPainter::TextAntialiasing, antialiased_);
            // The layer uses the device painter's coordinates, shifted so the plot's corner lands
            // on the image origin.
            layer.translate(-plot.left(), -plot.top());
            DrawBackdropOn(layer, map);
        }
        // The data area in picture coordinates, or an empty rectangle when the mapping's area is
        // empty.
        const QRect inner(static_cast<int>(map.area.left) - plot.left(), static_cast<int>(map.area.top) - plot.top(),
                          static_cast<int>(map.area.width), static_cast<int>(map.area.height));
        backdrop_.Keep(picture, map.area.Empty() ? QRect() : inner, style_.frame.rgb(), style_.background.rgb());
        backdropKey_ = key;
    }
    // The picture is set with its top-left at the plot's corner in device pixels, plot.topLeft() +
    // shift.
    backdrop_.Put(*pixels, plot.topLeft() + pixels->shift);
}

void PlotDisplay::DrawBackdropOn(QPainter& painter, const PlotMapping& map)
{
    DrawBackground(painter, map);
    // When zoomed, the view is the selection itself, so no band is drawn over it.
    if (!zoomed_)
        DrawSelection(painter, map);
    if (style_.labels)
        DrawLabels(painter, map);
}

void PlotDisplay::DrawBackground(QPainter& painter, const PlotMapping& map)
{
    const QRectF outer(plot_.left, plot_.top, static_cast<double>(plot_.right) - plot_.left,
                       static_cast<double>(plot_.bottom) - plot_.top);
    painter.fillRect(outer, style_.frame);
    if (map.area.Empty())
        return;
    const QRectF inner(map.area.left, map.area.top, map.area.width, map.area.height);
    painter.fillRect(inner, style_.background);
    // A width of 0 is a cosmetic pen, one device pixel wide under any transform.
    QPen gridPen(style_.grid, 0, Qt::DotLine);
    painter.setPen(gridPen);
    for (int i = 1; i < style_.xCells; ++i) {
        // With 10 cells over width 400 from x 50, lines fall at 90, 130 and so on up to 410; the
        // edges are left to the rectangle drawn below.
        const double x = inner.left() + inner.width() * i / style_.xCells;
        painter.drawLine(QPointF(x, inner.top()), QPointF(x, inner.bottom()));
    }
    for (int i = 1; i < style_.yCells; ++i) {
        const double y = inner.top() + inner.height() * i / style_.yCells;
        painter.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
    }
    painter.setPen(QPen(style_.text, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inner);
}

void PlotDisplay::DrawLabels(QPainter& painter, const PlotMapping& map)
{
    if (map.area.Empty())
        return;
    painter.setFont(style_.font);
    painter.setPen(style_.text);
    const QFontMetricsF metrics(style_.font, painter.device());
    const double line = metrics.height();
    const double tick = style_.markSize / 2.0;
    const double bottom = map.area.top + map.area.height;

    std::vector<double> values;
    // Gives yCells+1 values from y0 at the bottom to y1 at the top: y0 -5, y1 5 and 4 cells give
    // -5, -2.5, 0, 2.5, 5.
    for (int i = 0; i <= style_.yCells; ++i)
        values.push_back(map.axis.y0 + (static_cast<double>(map.axis.y1) - map.axis.y0) * i / style_.yCells);
    const AxisTexts yTexts = AxisLabelTexts(values, yUnit_.toStdString());
    for (int i = 0; i <= style_.yCells; ++i) {
        // Row i counts up from the bottom, so value i sits at its own tick.
        const double y = bottom - map.area.height * i / style_.yCells;
        painter.drawLine(QPointF(map.area.left - tick, y), QPointF(map.area.left, y));
        // The box runs from the plot's left edge to one pixel short of the tick and is
        // right-aligned, so each label ends just left of its tick.
        const QRectF box(plot_.left, y - line / 2, map.area.left - tick - 1 - plot_.left, line);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, Text(yTexts.ticks[static_cast<std::size_t>(i)]));
    }
    painter.drawText(QPointF(plot_.left + 2, plot_.top + metrics.ascent()), Text(yTexts.unit));

    values.clear();
    for (int i = 0; i <= style_.xCells; ++i)
        values.push_back(map.AxisXOfFraction(static_cast<double>(i) / style_.xCells));
    const AxisTexts xTexts = AxisLabelTexts(values, xUnit_.toStdString());
    // The last value carries the unit and ends at the right edge; a label that would run
    // into the one before it or into the last is left out.
    QString last = Text(xTexts.ticks.back());
    if (!xTexts.unit.empty())
        last += QLatin1Char(' ') + Text(xTexts.unit);
    const double baseline = bottom + tick + metrics.ascent();
    // The last label is right-aligned to the area's right edge, and every other label must stop
    // short of lastLeft.
    const double lastLeft = map.area.left + map.area.width - metrics.horizontalAdvance(last);
    painter.drawText(QPointF(lastLeft, baseline), last);
    const double gap = metrics.horizontalAdvance(QLatin1Char(' '));
    double freeFrom = plot_.left;
    for (int i = 0; i <= style_.xCells; ++i) {
        const double x = map.area.left + map.area.width * i / style_.xCells;
        painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + tick));
        if (i == style_.xCells)
            break;
        const QString text = Text(xTexts.ticks[static_cast<std::size_t>(i)]);
        const double width = metrics.horizontalAdvance(text);
        // The first label starts at its tick and the others centre on it: a tick at 200 with text
        // width 30 gives left 185. A label is skipped if it starts before freeFrom or would come
        // within one space of lastLeft.
        const double left = x - (i == 0 ? 0 : width / 2);
        if (left < freeFrom || left + width + gap > lastLeft)
            continue;
        painter.drawText(QPointF(left, baseline), text);
        // Later labels must start at least one space after this one.
        freeFrom = left + width + gap;
    }
}

void PlotDisplay::DrawSelection(QPainter& painter, const PlotMapping& map)
{
    if (!hasSelection_ || map.area.Empty())
        return;
    // For spectra the band is shifted one index down: selection 10..20 is shaded from index 9 to
    // index 19.
    const double first = map.XOfIndex(static_cast<double>(selectionFirst_) - (map.spectrum ? 1 : 0));
    const double end = map.XOfIndex(static_cast<double>(selectionEnd_) - (map.spectrum ? 1 : 0));
    QColor band = cursorColour_;
    // Alpha 60 of 255 keeps the grid and background visible through the band.
    band.setAlpha(60);
    painter.fillRect(QRectF(first, map.area.top, end - first, map.area.height), band);
}

void PlotDisplay::DrawCursor(QPainter& painter, const PlotMapping& map)
{
    // The cursor is drawn only while the last mouse position is inside the data area.
    if (!mouseKnown_ || !map.area.Contains(mouseX_, mouseY_))
        return;
    painter.setPen(QPen(cursorColour_, 0, Qt::DashLine));
    painter.drawLine(QPointF(map.area.left, mouseY_), QPointF(map.area.left + map.area.width, mouseY_));
    painter.drawLine(QPointF(mouseX_, map.area.top), QPointF(mouseX_, map.area.top + map.area.height));
    const QString readout =
        Readout(map.AxisXAt(mouseX_), xUnit_) + QStringLiteral("; ") + Readout(map.AxisYAt(mouseY_), yUnit_);
    painter.setFont(style_.font);
    const QFontMetricsF metrics(style_.font, painter.device());
    painter.setPen(cursorColour_);
    // The readout is placed at the bottom-right of the area, 2 pixels in from both edges.
    painter.drawText(QPointF(map.area.left + map.area.width - metrics.horizontalAdvance(readout) - 2,
                             map.area.top + map.area.height - metrics.descent() - 2),
                     readout);
}

int PlotDisplay::DrawTraces(const std::int16_t* samples, int points, int channels, int activeChannel,
                            const COLORREF* colours, const float* offsets, const MarkerStyle* markers, int)
{
    return DrawSeries({samples, false, points, channels, activeChannel, colours, offsets, markers});
}

int PlotDisplay::DrawSpectrum(const float* data, int points, int channels, int activeChannel, const COLORREF* colours,
                              const float* offsets, const MarkerStyle* markers, int)
{
    return DrawSeries({data, true, points, channels, activeChannel, colours, offsets, markers});
}

int PlotDisplay::DrawSeries(const Series& series)
{
    // Gives 0 only for missing data, no points or no channels, and 1 otherwise, even when nothing
    // is drawn.
    if (!series.data || series.points <= 0 || series.channels <= 0)
        return 0;
    // Recorded even when not painting, so later cursor and selection mappings use the kind of the
    // last series.
    spectrumPaint_ = series.isFloat;
    if (!painting_)
        return 1;
    const PlotMapping map = MappingFor(plot_, series.points, series.isFloat);
    if (map.area.Empty())
        return 1;
    QPainter& painter = *painter_;
    painter.save();
    // Undoes the translate that Paint left for the caller's text; restore() at the end puts it
    // back.
    painter.setWorldTransform(baseTransform_);
    painter.setClipRect(QRectF(map.area.left, map.area.top, map.area.width, map.area.height));
    // The per-column extremes are measured once and shared by the painter pass and the afterglow
    // pass.
    const bool envelope = NeedsEnvelope(map);
    if (envelope && series.isFloat)
        MeasureColumns(FastestColumnPass(), static_cast<const float*>(series.data), series.channels, map, extremes_);
    else if (envelope)
        MeasureColumns(FastestColumnPass(), static_cast<const std::int16_t*>(series.data), series.channels, map,
                       extremes_);
    const ColumnExtremes* columns = envelope ? &extremes_ : nullptr;
    // Afterglow needs the antialiased build and a fade above 0.
    const bool glowing = antialiased_ && fade_ > 0;
    if (glowing)
        ShowAfterglow(painter, map);
    DrawSeriesOn(painter, series, map, columns);
    if (glowing) {
        // The same series is drawn again into the afterglow, with the area's corner at the origin,
        // so the next paint shows it faded under the new traces.
        QPainter layer(&afterglow_);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.translate(-map.area.left, -map.area.top);
        DrawSeriesOn(layer, series, map, columns);
    }
    // Marks and cursor come after the traces, so they sit on top of them.
    DrawMarks(painter, series, map);
    DrawCursor(painter, map);
    painter.restore();
    return 1;
}

void PlotDisplay::ShowAfterglow(QPainter& painter, const PlotMapping& map)
{
    if (afterglowShown_)
        return;
    afterglowShown_ = true;
    // Rounded up so that a fractional area is still covered by whole image pixels.
    const QSize size(static_cast<int>(std::ceil(map.area.width)), static_cast<int>(std::ceil(map.area.height)));
    if (afterglow_.size() != size) {
        // A new size starts a transparent image and shows nothing this time, since there is no
        // earlier frame to fade.
        afterglow_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        afterglow_.fill(Qt::transparent);
        return;
    }
    {
        QPainter fading(&afterglow_);
        // DestinationIn keeps each pixel scaled by the fill's alpha: fade 80 gives alpha 204, so
        // about 80% of each pixel is kept per paint.
        fading.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        fading.fillRect(afterglow_.rect(), QColor(0, 0, 0, fade_ * 255 / 100));
    }
    painter.drawImage(QPointF(map.area.left, map.area.top), afterglow_);
}

void PlotDisplay::DrawSeriesOn(QPainter& painter, const Series& series, const PlotMapping& map,
                               const ColumnExtremes* extremes)
{
    // The active channel goes last, on top of the others.
    std::vector<int> order;
    for (int c = 0; c < series.channels; ++c)
        if (c != series.activeChannel)
            order.push_back(c);
    // An active channel outside 0..channels-1 adds nothing, and the remaining order stays as it
    // was.
    if (series.activeChannel >= 0 && series.activeChannel < series.channels)
        order.push_back(series.activeChannel);
    if (!extremes) {
        // Direct pixel drawing is looked up only with antialiasing on, and once for all channels.
        const std::optional<DevicePixels> pixels =
            painter.testRenderHint(QPainter::Antialiasing) ? DevicePixelsOf(painter) : std::optional<DevicePixels>();
        for (int c : order)
            DrawChannelOf(painter, pixels, series, c, map);
        return;
    }
    // The columns sit on pixel centres: smoothing them would only cost time.
    envelope_.clear();
    for (int c : order) {
        // Without a colour array every channel is white; a colour with the inactive bit set leaves
        // its channel out of the envelope.
        const COLORREF colour = series.colours ? series.colours[c] : 0x00FFFFFFu;
        if (colour & DISP_COLOUR_INACTIVE)
            continue;
        const double offset = series.offsets ? static_cast<double>(series.offsets[c]) : 0.0;
        envelope_.push_back({c, offset, ToColour(colour).rgb()});
    }
    columnLines_.DrawEnvelope(painter, *extremes, envelope_, map);
}

// An antialiased line goes into the pixels directly where the painter's pixels can be reached.
void PlotDisplay::DrawChannelOf(QPainter& painter, const std::optional<DevicePixels>& pixels, const Series& series,
                                int channel, const PlotMapping& map)
{
    const COLORREF colour = series.colours ? series.colours[channel] : 0x00FFFFFFu;
    if (colour & DISP_COLOUR_INACTIVE)
        return;
    painter.setPen(QPen(ToColour(colour), 0));
    const double offset = series.offsets ? static_cast<double>(series.offsets[channel]) : 0.0;
    const std::vector<QPointF> points = series.isFloat
        ? TracePoints(static_cast<const float*>(series.data), series.channels, channel, offset, map)
        : TracePoints(static_cast<const std::int16_t*>(series.data), series.channels, channel, offset, map);
    const int count = static_cast<int>(points.size());
    // Pixel mode draws each sample as a point; otherwise the direct polyline is used when pixels
    // are reachable and FitsSmoothPolyline accepts the points, and the painter's polyline in all
    // other cases.
    if ((flags_ & DISP_FLAG_PIXELS) == DISP_FLAG_PIXELS)
        painter.drawPoints(points.data(), count);
    else if (pixels && FitsSmoothPolyline(points.data(), count))
        DrawSmoothPolyline(*pixels, points.data(), count, ToColour(colour).rgb());
    else
        painter.drawPolyline(points.data(), count);
}

void PlotDisplay::DrawMarks(QPainter& painter, const Series& series, const PlotMapping& map)
{
    if (!series.markers)
        return;
    painter.setBrush(Qt::NoBrush);
    const double left = map.area.left;
    const double right = map.area.left + map.area.width;
    const double top = map.area.top;
    const double bottom = map.area.top + map.area.height;
    // The list ends at the first mark of Kind 0, or after kMarkListLimit marks.
    for (int n = 0; n < kMarkListLimit && series.markers[n].Kind != 0; ++n) {
        const MarkerStyle& mark = series.markers[n];
        double x = 0;
        double y = 0;
        // A point mark is placed in axis units; any other mark takes the sample at Position in
        // Channel, and an out-of-range position or channel, or an inactive channel, draws nothing.
        if (mark.Kind & MARKER_AT_POINT) {
            x = map.XOfAxis(mark.X);
            y = map.YOfAxis(mark.Y);
        } else {
            const std::int64_t position = mark.Position;
            const int channel = mark.Channel;
            if (position < 0 || position >= series.points || channel < 0 || channel >= series.channels)
                continue;
            // Only the call that draws the channel knows where its samples start.
            if (series.colours && (series.colours[channel] & DISP_COLOUR_INACTIVE))
                continue;
            // Samples are interleaved by channel: position 10 of channel 2 with 4 channels is
            // element 42.
            const std::int64_t index = position * series.channels + channel;
            const double value = series.isFloat ? static_cast<const float*>(series.data)[index]
                                                : static_cast<const std::int16_t*>(series.data)[index];
            x = map.XOfIndex(static_cast<double>(position));
            // The channel's offset is added in raw units before mapping, as the traces do.
            y = map.YOfRaw(value + (series.offsets ? series.offsets[channel] : 0.0f));
        }
        // The small-mark bit halves the size, and turns a big cross into a short cross.
        const double size = (mark.Kind & kSmallMarkBit) ? style_.markSize / 2.0 : style_.markSize;
        painter.setPen(QPen(ToColour(mark.Colour), 0));
        switch (mark.Kind & MARKER_SHAPE_MASK) {
        case MARKER_HLINE: painter.drawLine(QPointF(left, y), QPointF(right, y)); break;
        case MARKER_VLINE: painter.drawLine(QPointF(x, top), QPointF(x, bottom)); break;
        case MARKER_BIG_CROSS:
            if (mark.Kind & kSmallMarkBit) {
                painter.drawLine(QPointF(x - size, y), QPointF(x + size, y));
                painter.drawLine(QPointF(x, y - size), QPointF(x, y + size));
            } else {
                painter.drawLine(QPointF(left, y), QPointF(right, y));
                painter.drawLine(QPointF(x, top), QPointF(x, bottom));
            }
            break;
        case MARKER_CROSS:
            painter.drawLine(QPointF(x - size, y - size), QPointF(x + size, y + size));
            painter.drawLine(QPointF(x - size, y + size), QPointF(x + size, y - size));
            break;
        case MARKER_RECT: painter.drawRect(QRectF(x - size, y - size, 2 * size, 2 * size)); break;
        case MARKER_CIRCLE: painter.drawEllipse(QPointF(x, y), size, size); break;
        default: break;
        }
    }
}

int PlotDisplay::EndPaint()
{
    if (painting_) {
        // Restores everything Paint saved, including the transform that Paint translated for the
        // caller.
        painter_->setWorldTransform(baseTransform_);
        painter_->setPen(callerState_.pen);
        painter_->setBrush(callerState_.brush);
        painter_->setFont(callerState_.font);
        for (QPainter::RenderHint hint : {QPainter::Antialiasing, QPainter::TextAntialiasing})
            painter_->setRenderHint(hint, callerState_.hints.testFlag(hint));
    }
    Forget();
    return 1;
}

// A paint that never reached EndPaint (its caller failed half-way) may have lost its painter
// since: it is dropped without being touched.
void PlotDisplay::Forget()
{
    painting_ = false;
    painter_ = nullptr;
}

bool PlotDisplay::CursorInside(const RECT& plot) const
{
    // False until the mouse has been seen, whatever the plot.
    return mouseKnown_ && AreaOf(plot).Contains(mouseX_, mouseY_);
}

int PlotDisplay::MouseMove(const RECT* plot, int buttons, int position)
{
    if (!plot)
        return 0;
    mouseX_ = X(position);
    mouseY_ = Y(position);
    mouseKnown_ = true;
    if (selecting_ && (buttons & DISP_BUTTON_LEFT)) {
        const std::int64_t index = MappingFor(*plot, points_, spectrumPaint_).IndexAtX(mouseX_);
        // Staying on the anchor's index keeps the previous selection; otherwise it spans anchor
        // and cursor inclusively: anchor 40 and cursor 25 give 25..41.
        if (index != anchor_) {
            selectionFirst_ = std::min(anchor_, index);
            selectionEnd_ = std::max(anchor_, index) + 1;
            hasSelection_ = true;
        }
    } else if (!(buttons & DISP_BUTTON_LEFT)) {
        selecting_ = false;
    }
    return CursorInside(*plot) ? 1 : 0;
}

int PlotDisplay::MouseButton(const RECT* plot, int button, int position, int action)
{
    // The zoom toggle needs no plot or position, so it is handled before the plot is checked.
    if (action == DISP_ACTION_ZOOM_TOGGLE) {
        selecting_ = false;
        if (zoomed_) {
            zoomed_ = false;
        } else if (points_ > 1) {
            if (!hasSelection_) {
                // No selection yet: zoom in around the cursor by the zoom step.
                const std::int64_t width = std::max<std::int64_t>(2, points_ * zoomPercent_ / 100);
                const std::int64_t centre =
                    plot && mouseKnown_ ? MappingFor(*plot, points_, spectrumPaint_).IndexAtX(mouseX_) : points_ / 2;
                selectionFirst_ = std::clamp<std::int64_t>(centre - width / 2, 0, points_ - width);
                selectionEnd_ = selectionFirst_ + width;
                hasSelection_ = true;
            }
            // An existing selection is zoomed onto as it stands.
            zoomed_ = true;
        }
        return 1;
    }
    if (!plot)
        return 0;
    mouseX_ = X(position);
    mouseY_ = Y(position);
    mouseKnown_ = true;
    const bool inside = CursorInside(*plot);
    // Only a left press inside the data area sets the anchor and starts selecting.
    if (action == DISP_ACTION_PRESS && button == DISP_BUTTON_LEFT && inside) {
        selecting_ = true;
        anchor_ = MappingFor(*plot, points_, spectrumPaint_).IndexAtX(mouseX_);
    }
    return inside ? 1 : 0;
}
