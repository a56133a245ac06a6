/*
 * Finds the raw 32-bit pixels under a QPainter, and the rectangle of them that may be written, for
 * drawing that stores pixels itself. DevicePixelsOf accepts the painter only when a direct store
 * gives what the painter would draw: a raster engine, an unshared RGB32 or premultiplied ARGB32
 * image, a whole-pixel translation, and SourceOver at full opacity. It then cuts the image
 * rectangle to the system clip and, through PainterClip, to the painter's own clip. When any check
 * fails it gives nothing, and the caller paints through the painter. FillPixels is the store loop
 * for solid spans.
 */
#include "components/lupanel/DevicePixels.h"

#include <QImage>
#include <QPaintEngine>
#include <QRegion>
#include <QTransform>

#include <emmintrin.h>

#include <cmath>

namespace {

bool WholePixels(double value)
{
    // True only for integral values under a million in size, so the later int casts stay in range;
    // NaN fails the equality and infinity fails the bound.
    return value == std::round(value) && std::fabs(value) < 1e6;
}

bool PlainSourceOver(const QPainter& painter)
{
    return painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0;
}

}  // namespace

bool WholePixelTranslation(const QTransform& transform)
{
    // Identity or pure translation only, since TxNone orders before TxTranslate; a scale, a
    // rotation or an offset such as dx = 0.5 is refused.
    return transform.type() <= QTransform::TxTranslate && WholePixels(transform.dx()) && WholePixels(transform.dy());
}

void FillPixels(QRgb* pixels, int count, QRgb colour)
{
    // Four copies of the colour for unaligned 16-byte stores. With count 10, two stores cover 0..7
    // and the tail loop sets 8 and 9; a count of 0 or less stores nothing.
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), four);
    for (; i < count; ++i)
        pixels[i] = colour;
}

std::optional<QRect> PainterClip(const QPainter& painter, QPoint shift, const QRect& bounds)
{
    if (!painter.hasClipping())
        return bounds;
    const QRectF clip = painter.clipBoundingRect();
    // Fractional edges, or a clip made of several rectangles, cannot be one integer rectangle, so
    // the caller falls back to the painter.
    if (!WholePixels(clip.left()) || !WholePixels(clip.top()) || !WholePixels(clip.width())
        || !WholePixels(clip.height()) || painter.clipRegion().rectCount() > 1)
        return std::nullopt;
    // The clip is in painter coordinates and shift moves it into the device: clip (10,10 20x20)
    // with shift (5,3) becomes (15,13 20x20), then it is cut to bounds.
    return clip.toRect().translated(shift) & bounds;
}

std::optional<DevicePixels> DevicePixelsOf(QPainter& painter)
{
    // A widget's painter is redirected to its window's image: the engine's device is that image,
    // the device transform holds the widget's place in it, and the system clip the part of it
    // being painted.
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !PlainSourceOver(painter))
        return std::nullopt;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    // Another image sharing these pixels would make bits() copy them away from the engine's.
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        || !image->isDetached() || !WholePixelTranslation(painter.deviceTransform()))
        return std::nullopt;
    const QPoint shift(static_cast<int>(painter.deviceTransform().dx()),
                       static_cast<int>(painter.deviceTransform().dy()));
    QRect bounds = image->rect();
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() > 1)
            return std::nullopt;
        bounds &= system.boundingRect();
    }
    const std::optional<QRect> clip = PainterClip(painter, shift, bounds);
    if (!clip)
        return std::nullopt;
    return DevicePixels{image->bits(), image->bytesPerLine(), shift, *clip};
}
