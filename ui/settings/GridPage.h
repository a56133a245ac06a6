#pragma once
// The grid page: the axis font, the grid's cells, the spectrum's floor and the zoomed view's
// share of the plot.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <vector>

class GridPage : public QWidget {
    Q_OBJECT
public:
    explicit GridPage(QWidget* parent = nullptr);

    // FontSize, XCells, YCells, DbFloor and ZoomPercent, each beside its up-down, telling no
    // callback.
    void Show(const MainWindowState& state);
    // Without the spectrum library there is no spectrum to give a floor.
    void OfferDbFloor(bool offered);
    // The captions the language switch writes; the hints SetLanguage writes.
    std::vector<ControlText> LanguageTexts();
    void SetLanguage(int language);

    // A person's new value: points, cells, dB, and the normal view's share in percent.
    std::function<void(int points)> OnFontSizeChanged;
    std::function<void(int cells)> OnXCellsChanged;
    std::function<void(int cells)> OnYCellsChanged;
    std::function<void(int decibels)> OnDbFloorChanged;
    std::function<void(int percent)> OnZoomPercentChanged;

private:
    QGroupBox* GroupBoxFont;
    TUpDown* UpDownFont;
    QLabel* LabelAxisFont;
    QGroupBox* GroupBoxXCellsNum;
    TUpDown* UpDownXCells;
    QLabel* LabelXCells;
    QGroupBox* GroupBoxYCellsNum;
    TUpDown* UpDownYCells;
    QLabel* LabelYCells;
    QGroupBox* GroupBoxFFT;
    TUpDown* UpDownDB;
    QLabel* LabelDB;
    QGroupBox* GroupBoxZoomPct;
    TUpDown* UpDownZoomPct;
    QLabel* LabelZoomPct;
};
