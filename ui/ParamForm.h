#pragma once
// The parameters window: shows the measurement view as a picture, in a window of its own,
// with scroll bars and a choice of how many channel blocks stand in one row, which it shows
// from the records and reports as a person chooses it.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/ComboBox.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <functional>
#include <vector>

class QPainter;

class TParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TParamForm(QWidget* owner = nullptr);

    // The column list shows ColumnCount.
    void Show(const MainWindowState& state);
    // The measurement view of the records, in ColumnCount columns.
    void ShowMeasurements(const MainWindowState& state);
    // Fits the scroll bars and the paint box to the picture and the window.
    void FormResize();
    // 0 English, 1 Russian, 2 German; other values leave the texts alone.
    void SetLanguage(int language);
    // The texts of the window's controls in English and Russian.
    std::vector<ControlText> LanguageTexts();
    // Takes over the picture to show (a null image shows none) and repaints.
    void ShowPicture(QImage picture);
    void PaintBox1Paint(QPainter& canvas);
    void ScrollBarChange();

    // A person's choice of the number of columns (1 ..).
    std::function<void(int columns)> OnColumnsChosen;

    QWidget* ToolBar1;
    QLabel* LabelCols;
    QWidget* PaintBox1;
    QScrollBar* ScrollBar1;  // horizontal, along the bottom
    QScrollBar* ScrollBar2;  // vertical, along the right

    QImage InfoBitmap;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The column list holds 1 .. n; the first item is chosen.
    void FillColumns(int n);

    TComboBox* ComboBox1;
};
