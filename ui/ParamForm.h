#pragma once
// The parameters window: shows the measurement view as a picture, in a window of its own,
// with scroll bars and a choice of how many channel blocks stand in one row. The main
// window makes the picture (DrawInfoViewOnParamForm) and hands it over.
#include "ui/LanguageTexts.h"
#include "ui/controls/ComboBox.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <vector>

class QPainter;

class TParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TParamForm(QWidget* owner = nullptr);

    // The column list holds 1 .. n; the first item is chosen.
    void FillColumns(int n);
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

    QWidget* ToolBar1;
    QLabel* LabelCols;
    TComboBox* ComboBox1;
    QWidget* PaintBox1;
    QScrollBar* ScrollBar1;  // horizontal, along the bottom
    QScrollBar* ScrollBar2;  // vertical, along the right

    QImage InfoBitmap;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
