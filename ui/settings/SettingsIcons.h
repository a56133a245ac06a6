#pragma once
// The settings window's pictures, drawn in code: tab images, button glyphs and the
// marker-type icons.
#include <QPixmap>

enum class SettingsPicture {
    Device,
    DeviceOther,  // the device tab's picture for the second board family
    Input,
    Axis,
    Markers,
    Fft,
    InfoView,
    File,
    Colors,
    Timer,
    Sync,
    MultiRecord,
    Gains,
    Grid,
    Interface,
    ChannelSelection,
    PlaceMarker,
    SnapMax,
    SnapMin,
    HideMarker,
    LinkMarkers,
    Slider,
    Printer,
};

QPixmap DrawSettingsPicture(SettingsPicture picture);
// The icon of a marker type 0..6 (cross in circle, vertical line, horizontal line, cross,
// rectangle, circle, big cross).
QPixmap DrawMarkerTypeIcon(int type);
