#pragma once
// The plot as a picture: copied to the clipboard or written to a BMP file. Failures are told
// in the status bar, never in a message box.
#include <QImage>

class SessionView;
class TPlotArea;
struct MainWindowState;

// The plot as painted, framed in black; a null image (and a status message) without valid data
// or when the picture cannot be taken.
QImage CaptureScopeBitmap(TPlotArea* plot, const MainWindowState& state, SessionView& view);
void CopyPictureToClipboard(TPlotArea* plot, const MainWindowState& state, SessionView& view);
// The picture written to the BMP file the user names.
void SavePictureToFile(TPlotArea* plot, const MainWindowState& state, SessionView& view);
