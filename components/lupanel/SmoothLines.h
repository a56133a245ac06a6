#pragma once
// Antialiased polylines one pixel wide, set straight into a painter's pixels (DevicePixels)
// instead of through the raster engine, which blends each pixel of an antialiased line on its
// own. Along each segment's longer axis every pixel whose centre the segment passes gets one
// pixel of ink, shared between the two pixels across the line in proportion to their distance
// from it. A segment takes the pixel at its start but not the one at its end, so a joint is
// inked once; the polyline's last point is inked.
#include "components/lupanel/DevicePixels.h"

#include <QPointF>
#include <QRgb>

// Whether the points can be drawn so: at least two, all finite and near enough to the device.
bool FitsSmoothPolyline(const QPointF* points, int count);

// Draws the polyline through points (painter coordinates) in an opaque colour.
void DrawSmoothPolyline(const DevicePixels& pixels, const QPointF* points, int count, QRgb colour);
