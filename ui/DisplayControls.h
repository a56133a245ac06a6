#pragma once
// The display's settings pages connected to the session: a person's edit on the Grid, Axis, FFT
// and Colors pages, of the device page's input range and of the File page's autosave goes to
// the session, and the pages show the records it leaves.
#include "engine/session/Session.h"

class AxisPage;
class ColorPage;
class DevicePage;
class FftPage;
class FilePage;
class GridPage;

// The pages the display's settings are edited on; they outlive the controls.
struct DisplayPages {
    GridPage& grid;
    AxisPage& axis;
    DevicePage& device;
    FftPage& fft;
    ColorPage& colours;
    FilePage& files;
};

class DisplayControls {
public:
    // screenColours: the screen's default scheme, which the Colors page's button writes.
    DisplayControls(Session& session, const DisplayPages& pages, const ColorScheme& screenColours);
    DisplayControls(const DisplayControls&) = delete;
    DisplayControls& operator=(const DisplayControls&) = delete;

    // What the session asks the window to show of these pages.
    void ShowInputRanges();
    void ShowAutoSaveSettings();

private:
    void ConnectGrid();
    void ConnectScalesAndRange();
    void ConnectSpectrum();
    void ConnectColours(const ColorScheme& screenColours);
    void ConnectAutoSave();

    Session& session_;
    DisplayPages pages_;
};
