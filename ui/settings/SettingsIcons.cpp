/*
 * Paints each settings picture and marker-type icon with QPainter on a fresh 16×16 transparent
 * pixmap, antialiased and starting with a black pen. Blank makes the canvas, and Draw picks the
 * figure for a SettingsPicture. DrawMarkerShape draws the marker glyphs for both the icons and the
 * marker pictures, and DrawWave supplies the curved signals. Coordinates are fixed pixels within
 * 0..16, so changing kSize would not rescale the figures.
 */
#include "ui/settings/SettingsIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSize = 16;

QPixmap Blank()
{
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap's contents are undefined, so it is filled transparent before anything is
    // drawn.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws one S-shaped period across area: from the middle of the left edge it bulges toward the top
// on its way to the centre, then toward the bottom on its way to the middle of the right edge. For
// QRectF(10, 4, 5, 8) it runs (10, 8) → (12.5, 8) → (15, 8), with control points at x 11.25 and
// 13.75.
void DrawWave(QPainter& p, const QRectF& area)
{
    QPainterPath path;
    path.moveTo(area.left(), area.center().y());
    path.cubicTo(area.left() + area.width() / 4, area.top(), area.left() + area.width() / 4, area.top(),
                 area.center().x(), area.center().y());
    path.cubicTo(area.right() - area.width() / 4, area.bottom(), area.right() - area.width() / 4, area.bottom(),
                 area.right(), area.center().y());
    p.drawPath(path);
}

void DrawMarkerShape(QPainter& p, int type)
{
    const QRectF box(3, 3, 10, 10);
    const QPointF c = box.center();
    switch (type) {
    case 1: p.drawLine(QPointF(c.x(), 1), QPointF(c.x(), 15)); break;
    case 2: p.drawLine(QPointF(1, c.y()), QPointF(15, c.y())); break;
    case 3:
        p.drawLine(QPointF(c.x(), 4), QPointF(c.x(), 12));
        p.drawLine(QPointF(4, c.y()), QPointF(12, c.y()));
        break;
    case 4: p.drawRect(box); break;
    case 5: p.drawEllipse(box); break;
    // Like type 3, but spanning the whole 0..16 pixmap instead of 4..12, so the cross is bigger.
    case 6:
        p.drawLine(QPointF(c.x(), 0), QPointF(c.x(), 16));
        p.drawLine(QPointF(0, c.y()), QPointF(16, c.y()));
        break;
    // Type 0 and any out-of-range type, such as 7 or -1, get a cross in a circle.
    default:
        p.drawEllipse(box);
        p.drawLine(QPointF(c.x(), 5), QPointF(c.x(), 11));
        p.drawLine(QPointF(5, c.y()), QPointF(11, c.y()));
        break;
    }
}

void Draw(QPainter& p, SettingsPicture picture)
{
    switch (picture) {
    case SettingsPicture::Device:
    case SettingsPicture::DeviceOther:
        // The two device pictures differ only in fill colour; the pins sit at x 4, 8 and 12 above
        // and below the body.
        p.setBrush(picture == SettingsPicture::Device ? QColor(60, 120, 60) : QColor(60, 60, 140));
        p.drawRect(3, 3, 10, 10);
        for (int x = 4; x <= 12; x += 4) {
            p.drawLine(x, 0, x, 3);
            p.drawLine(x, 13, x, 16);
        }
        break;
    case SettingsPicture::Input:
        p.drawLine(1, 8, 6, 8);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        DrawWave(p, QRectF(10, 4, 5, 8));
        break;
    case SettingsPicture::Axis:
        p.drawLine(2, 1, 2, 14);
        p.drawLine(2, 14, 15, 14);
        p.drawLine(2, 1, 0, 4);
        p.drawLine(15, 14, 12, 12);
        break;
    case SettingsPicture::Markers:
    case SettingsPicture::PlaceMarker:
        // Markers and PlaceMarker share this picture; the green pen set here stays for the rest of
        // this painter's drawing.
        p.setPen(QPen(Qt::darkGreen, 1.5));
        DrawMarkerShape(p, 0);
        break;
    case SettingsPicture::Fft:
        // Even bars are 11 - 2i high and odd ones 4, all ending at y 14: i = 0..4 gives heights
        // 11, 4, 7, 4, 3 at x 1, 4, 7, 10 and 13.
        for (int i = 0; i < 5; ++i)
            p.fillRect(1 + i * 3, 14 - (i % 2 ? 4 : 11 - i * 2), 2, (i % 2 ? 4 : 11 - i * 2), Qt::darkBlue);
        break;
    case SettingsPicture::InfoView:
        p.drawEllipse(1, 1, 14, 14);
        p.drawLine(8, 7, 8, 12);
        p.drawPoint(8, 4);
        break;
    case SettingsPicture::File:
        p.setBrush(QColor(80, 80, 160));
        p.drawRect(2, 2, 12, 12);
        p.fillRect(5, 3, 6, 4, Qt::white);
        break;
    case SettingsPicture::Colors:
        p.fillRect(1, 1, 7, 7, Qt::red);
        p.fillRect(8, 1, 7, 7, Qt::green);
        p.fillRect(1, 8, 7, 7, Qt::blue);
        p.fillRect(8, 8, 7, 7, Qt::yellow);
        break;
    case SettingsPicture::Timer:
        p.drawEllipse(1, 1, 14, 14);
        p.drawLine(8, 8, 8, 3);
        p.drawLine(8, 8, 12, 8);
        break;
    case SettingsPicture::Sync:
        p.drawLine(1, 13, 7, 13);
        p.drawLine(7, 13, 9, 3);
        p.drawLine(9, 3, 15, 3);
        p.drawLine(0, 8, 16, 8);
        break;
    case SettingsPicture::MultiRecord:
        for (int i = 0; i < 3; ++i)
            p.drawRect(1 + i * 5, 4, 3, 8);
        break;
    case SettingsPicture::Gains:
        p.drawLine(2, 14, 14, 2);
        p.drawLine(14, 2, 9, 3);
        p.drawLine(14, 2, 13, 7);
        break;
    case SettingsPicture::Grid:
        // Lines at 1, 6 and 11, three in each direction.
        for (int i = 1; i < 16; i += 5) {
            p.drawLine(i, 1, i, 15);
            p.drawLine(1, i, 15, i);
        }
        break;
    case SettingsPicture::Interface:
        p.drawRoundedRect(1, 2, 14, 9, 2, 2);
        p.drawLine(4, 11, 3, 15);
        p.drawLine(4, 11, 8, 11);
        break;
    case SettingsPicture::ChannelSelection:
        p.drawRect(1, 1, 6, 6);
        p.drawRect(9, 9, 6, 6);
        p.drawLine(2, 4, 4, 6);
        p.drawLine(4, 6, 7, 1);
        break;
    case SettingsPicture::SnapMax:
        DrawWave(p, QRectF(1, 4, 14, 10));
        p.drawLine(5, 1, 5, 4);
        break;
    case SettingsPicture::SnapMin:
        DrawWave(p, QRectF(1, 2, 14, 10));
        p.drawLine(11, 12, 11, 15);
        break;
    case SettingsPicture::HideMarker:
        // The marker is drawn first in the black pen; the red pen is set only afterwards, so the
        // slash crosses it out.
        DrawMarkerShape(p, 0);
        p.setPen(QPen(Qt::red, 1.5));
        p.drawLine(2, 14, 14, 2);
        break;
    case SettingsPicture::LinkMarkers:
        p.drawEllipse(1, 5, 8, 6);
        p.drawEllipse(7, 5, 8, 6);
        break;
    case SettingsPicture::Printer:
        p.drawRect(4, 1, 8, 5);
        // Brushes change between shapes, so the top sheet is drawn with QPainter's default empty
        // brush, and the white paper goes last, over the grey body.
        p.setBrush(Qt::lightGray);
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(4, 10, 8, 5);
        break;
    case SettingsPicture::Slider:
        p.drawLine(1, 8, 15, 8);
        p.setBrush(Qt::gray);
        p.drawRect(6, 4, 4, 8);
        break;
    }
}

}  // namespace

QPixmap DrawSettingsPicture(SettingsPicture picture)
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    Draw(painter, picture);
    return pixmap;
}

QPixmap DrawMarkerTypeIcon(int type)
{
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    DrawMarkerShape(painter, type);
    return pixmap;
}
