#pragma once
// A picture that changes seldom, such as a plot's frame, grid and labels, kept as what it is
// mostly made of (one colour outside an inner rectangle, another inside) and the pixels that
// differ from those: setting it again costs two fills and a few thousand pixels, not a copy of
// the whole picture.
#include "components/lupanel/DevicePixels.h"

#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstddef>
#include <functional>
#include <vector>

class QImage;

class Backdrop {
public:
    // Keeps the opaque picture drawn at full size in `picture`, which is mostly `outside` around
    // `inner` and `inside` within it.
    void Keep(const QImage& picture, const QRect& inner, QRgb outside, QRgb inside);
    bool Empty() const { return size_.isEmpty(); }
    void Forget() { size_ = QSize(); }
    // Sets the picture's pixels with its top left corner at `corner` (device pixels), within the clip.
    void Put(const DevicePixels& pixels, QPoint corner) const;

private:
    struct Span {
        int y;
        int x;
        int count;
        std::size_t first;  // in colours_
    };

    QSize size_;
    QRect inner_;
    QRgb outside_ = 0;
    QRgb inside_ = 0;
    std::vector<Span> spans_;  // row after row, left to right
    std::vector<QRgb> colours_;
};
