/*
 * Wires the display settings pages to the session when it is constructed, so that each page
 * callback forwards one choice through a Session method. The Show methods then redraw the device
 * and File pages from the session's State. The grid's cell counts and zoom are written into State
 * first and then announced by GridChosen with no argument, while the other callbacks pass their
 * value along. The callbacks capture this and references into the session, and the colour page
 * also holds screenColours, so all of these have to outlive the pages' use of them.
 */
#include "ui/DisplayControls.h"

#include "ui/settings/AxisPage.h"
#include "ui/settings/ColorPage.h"
#include "ui/settings/ColorSchemes.h"
#include "ui/settings/DevicePage.h"
#include "ui/settings/FftPage.h"
#include "ui/settings/FilePage.h"
#include "ui/settings/GridPage.h"

DisplayControls::DisplayControls(Session& session, const DisplayPages& pages, const ColorScheme& screenColours)
    : session_(session), pages_(pages)
{
    ConnectGrid();
    ConnectScalesAndRange();
    ConnectSpectrum();
    ConnectColours(screenColours);
    ConnectAutoSave();
}

void DisplayControls::ShowInputRanges()
{
    pages_.device.Show(session_.State);
}

void DisplayControls::ShowAutoSaveSettings()
{
    pages_.files.Show(session_.State);
}

void DisplayControls::ConnectGrid()
{
    MainWindowState& state = session_.State;
    GridPage& grid = pages_.grid;
    // Each of the three grid callbacks writes its field before GridChosen runs, because GridChosen
    // is given no value and has only State to go by.
    grid.OnXCellsChanged = [this, &state](int cells) {
        state.XCells = cells;
        session_.GridChosen();
    };
    grid.OnYCellsChanged = [this, &state](int cells) {
        state.YCells = cells;
        session_.GridChosen();
    };
    grid.OnZoomPercentChanged = [this, &state](int percent) {
        state.ZoomPercent = percent;
        session_.GridChosen();
    };
    grid.OnFontSizeChanged = [this](int points) { session_.FontSizeChosen(points); };
    grid.OnDbFloorChanged = [this](int decibels) { session_.DbFloorChosen(decibels); };
}

void DisplayControls::ConnectScalesAndRange()
{
    pages_.axis.OnXScaleChosen = [this](int scale) { session_.XScaleChosen(scale); };
    pages_.axis.OnYScaleChosen = [this](int scale) { session_.YScaleChosen(scale); };
    pages_.device.OnRangeChosen = [this](int index) { session_.InputRangeChosen(index); };
    pages_.device.OnRangeApplied = [this] { session_.TakeTypedInputRange(true); };
}

void DisplayControls::ConnectSpectrum()
{
    pages_.fft.OnWindowChosen = [this](int window) { session_.WindowFunctionChosen(window); };
    pages_.fft.OnAveragingChanged = [this](int blocks) { session_.AveragingChosen(blocks); };
    pages_.fft.OnAmplitudeModeChosen = [this](int mode) { session_.AmplitudeModeChosen(mode); };
}

void DisplayControls::ConnectColours(const ColorScheme& screenColours)
{
    ColorPage& colours = pages_.colours;
    colours.OnSchemeChosen = [this](int scheme) { session_.ColorSchemeChosen(scheme); };
    colours.OnElementColourChosen = [this](int element, COLORREF colour) {
        session_.SchemeColourChosen(element, colour);
    };
    // screenColours is held by reference, so the scheme passed to the constructor has to stay
    // alive for as long as the button can be clicked.
    colours.OnScreenColoursChosen = [this, &screenColours] { session_.SchemeColoursChosen(screenColours); };
    // The grey button builds PrinterColorScheme on each click.
    colours.OnGreyColoursChosen = [this] { session_.SchemeColoursChosen(PrinterColorScheme()); };
    colours.OnApplyClicked = [this] { session_.ColorSchemeApplied(); };
}

void DisplayControls::ConnectAutoSave()
{
    FilePage& files = pages_.files;
    files.OnAutoSaveSwitched = [this](bool on) { session_.AutoSaveSwitched(on); };
    // The one-file switch is passed on alone, without the autosave on/off state.
    files.OnOneFileSwitched = [this](bool oneFile) { session_.OneFileSwitched(oneFile); };
    files.OnAutoSaveBaseTyped = [this](const std::string& base) { session_.AutoSaveBaseTyped(base); };
    files.OnAutoSaveFileChosen = [this](const std::string& path) { session_.AutoSaveFileChosen(path); };
}
