#pragma once
// The markers window: the readout of the two measuring markers as nine labelled values. The
// marker readouts fill the markers' MarkersInfoText; this window lays it out and keeps its size
// sensible: never taller than the nine rows, never lower than one, never narrower than both
// columns.
#include "engine/Markers.h"
#include "ui/LanguageTexts.h"

#include <QDialog>
#include <QTableWidget>

#include <vector>

class TFormMarkersWindow : public QDialog {
    Q_OBJECT
public:
    // readout: the value column to show whenever the window is shown or refreshed; it outlives
    // the window.
    explicit TFormMarkersWindow(const MarkersInfoColumn& readout, QWidget* owner = nullptr);
    ~TFormMarkersWindow() override;

    // The value column takes the readout.
    void ShowReadout(const MarkersInfoColumn& values);
    // The value column takes the readout the window was given, while the window is visible.
    void Refresh();
    // 1 Russian, any other language English.
    void SetLanguage(int language);
    // The texts of the window's controls in English and Russian.
    std::vector<ControlText> LanguageTexts();

    QTableWidget* StringGrid1;
    int GridWidth = 0;  // both columns at their measured widths
    int RowPitch = 0;   // one row, its grid line included

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitGrid();
    // The value column fills the width the label column leaves.
    void FitColumns();
    void SetSizeLimits();
    int FullHeight() const { return MarkerRowCount * RowPitch; }
    int ScrollBarWidth() const;

    const MarkersInfoColumn& readout_;
};

// The markers window of the program's main window; null while there is none.
extern TFormMarkersWindow* FormMarkersWindow;

// The markers window shown where it was placed, above the others.
void ShowMarkersWindow();

// Every value "N/A", as before the first block, in the markers window too.
void ClearMarkersInfo(MarkerState& markers);
