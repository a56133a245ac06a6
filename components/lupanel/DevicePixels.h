#pragma once
// The pixels a painter draws on, for drawing that sets them itself instead of asking the paint
// engine pixel by pixel. Only where that gives exactly what the painter would: a raster engine on
// an image of 32-bit pixels, reached through a translation by whole pixels, plain SourceOver at
// full opacity, and a clip of one rectangle at most.
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <optional>

class QTransform;

struct DevicePixels {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QPoint shift;  // device pixel of a point in the painter's coordinates: point + shift
    QRect clip;    // the device pixels that may be set

    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * bytesPerLine); }
};

// Opaque or premultiplied 32-bit pixels under the painter, when drawing into them directly is
// drawing as the painter does; nothing otherwise.
std::optional<DevicePixels> DevicePixelsOf(QPainter& painter);

bool WholePixelTranslation(const QTransform& transform);

// Sets count pixels from pixels on to one colour.
void FillPixels(QRgb* pixels, int count, QRgb colour);

// The painter's clip in pixels shifted by shift and cut to bounds: bounds when there is none,
// nothing when it is not one rectangle on whole pixels.
std::optional<QRect> PainterClip(const QPainter& painter, QPoint shift, const QRect& bounds);
