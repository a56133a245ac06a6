/*
 * Keep scans a picture once and records only the runs of pixels that differ from the fill expected
 * at their place: the inside colour within the inner rectangle, the outside colour elsewhere. Put
 * repaints any clipped part by filling each row with those two colours, then copying the recorded
 * runs over them. Spans are stored in row order, which Put's search relies on.
 */
#include "components/lupanel/Backdrop.h"

#include <QImage>

#include <algorithm>

namespace {

// Pixels of the fill between two spans closer than this are kept in one span: fewer, longer
// spans set faster than many short ones.
constexpr int kJoinedGap = 8;

}  // namespace

void Backdrop::Keep(const QImage& picture, const QRect& inner, QRgb outside, QRgb inside)
{
    size_ = picture.size();
    // Clipped to the picture, so an inner rectangle reaching past its edges only affects pixels
    // that exist.
    inner_ = inner & picture.rect();
    // Alpha is forced opaque here and on every compared pixel, so alpha alone never makes a pixel
    // count as differing.
    outside_ = outside | 0xFF000000u;
    inside_ = inside | 0xFF000000u;
    spans_.clear();
    colours_.clear();
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < size_.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        const bool crossesInner = y >= inner_.top() && y <= inner_.bottom();
        const auto fill = [&](int x) {
            return crossesInner && x >= inner_.left() && x <= inner_.right() ? inside_ : outside_;
        };
        int x = 0;
        while (x < size_.width()) {
            if ((row[x] | 0xFF000000u) == fill(x)) {
                ++x;
                continue;
            }
            int end = x + 1;  // one past the span's last differing pixel
            // Takes matching pixels into the span when another differing pixel follows within
            // seven of its end: differences at x=10 and x=17 give one span 10..17, while 10 and 19
            // stay two spans.
            for (int probe = end; probe < size_.width() && probe - end < kJoinedGap; ++probe)
                if ((row[probe] | 0xFF000000u) != fill(probe))
                    end = probe + 1;
            // first is the span's offset into colours_, which grows by count pixels per span.
            spans_.push_back({y, x, end - x, colours_.size()});
            for (int i = x; i < end; ++i)
                colours_.push_back(row[i] | 0xFF000000u);
            x = end;
        }
    }
}

void Backdrop::Put(const DevicePixels& pixels, QPoint corner) const
{
    const QRect area = QRect(corner, size_) & pixels.clip;
    if (area.isEmpty())
        return;
    const QRect inner = inner_.translated(corner) & area;
    const auto fill = [&](QRgb* row, int from, int to, QRgb colour) {
        if (from <= to)
            FillPixels(row + from, to - from + 1, colour);
    };
    // Finds the first span of the topmost visible picture row; the row loop below then consumes
    // spans row after row.
    auto span = std::lower_bound(spans_.begin(), spans_.end(), area.top() - corner.y(),
                                 [](const Span& s, int y) { return s.y < y; });
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = pixels.Row(y);
        if (!inner.isEmpty() && y >= inner.top() && y <= inner.bottom()) {
            fill(row, area.left(), inner.left() - 1, outside_);
            fill(row, inner.left(), inner.right(), inside_);
            fill(row, inner.right() + 1, area.right(), outside_);
        } else {
            fill(row, area.left(), area.right(), outside_);
        }
        for (; span != spans_.end() && span->y + corner.y() == y; ++span) {
            // Clips the span to the area; the offset into colours_ skips the pixels cut off on the
            // left.
            const int from = std::max(span->x + corner.x(), area.left());
            const int to = std::min(span->x + corner.x() + span->count - 1, area.right());
            if (from <= to)
                std::copy_n(colours_.begin() + static_cast<std::ptrdiff_t>(span->first + (from - span->x - corner.x())),
                            to - from + 1, row + from);
        }
    }
}
