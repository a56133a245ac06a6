#pragma once
// The colour page: the ten schemes, each drawn as a small preview plot, the element whose colour
// is changed, and the screen or grey defaults loaded into the chosen scheme.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"

#include <QGroupBox>
#include <QListWidget>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;
class TSchemeComboBox;

class ColorPage : public QWidget {
    Q_OBJECT
public:
    explicit ColorPage(QWidget* parent = nullptr);

    // SelectedColorScheme in the scheme list and the chosen element's colour on the change
    // button, telling no callback; the previews are drawn again.
    void Show(const MainWindowState& state);
    // The captions the language switch writes; the element names and hints SetLanguage writes.
    std::vector<ControlText> LanguageTexts();
    void SetLanguage(int language);

    // The channel whose colour the previews' curve takes: the last channel element chosen.
    int PreviewChannel() const { return PreviewChannel_; }
    // The size of the scheme list's closed box, which the preview's display object is told.
    QSize SchemeListSize() const;
    // Draws an item of the scheme list: its number, then the scheme's preview beside it.
    void DrawSchemeItem(QPainter* painter, int index, const QRect& rect, bool selected);

    // Paints scheme's preview into rect (the settings window's display object does).
    std::function<void(QPainter* painter, const QRect& rect, int scheme)> OnDrawPreview;
    // A person's choice: a scheme, a new colour for an element of the chosen scheme, the
    // screen or grey defaults for the chosen scheme, the chosen scheme for the plot.
    std::function<void(int scheme)> OnSchemeChosen;
    std::function<void(int element, COLORREF colour)> OnElementColourChosen;
    std::function<void()> OnScreenColoursChosen;
    std::function<void()> OnGreyColoursChosen;
    std::function<void()> OnApplyClicked;

private:
    void FillElementList(int language);
    void ElementChosen();
    void ChangeColourClicked();
    void ShowColourButton();

    QGroupBox* GBClrsElement;
    QListWidget* ListBox1;
    TSchemeComboBox* CBClrScheme;
    TBitBtn* BitBtnChangeClrs;
    TBitBtn* BitBtnApplyClrs;
    TBitBtn* BitBtnSetDefClrs;
    TBitBtn* BitBtnSetPrnClrs;

    ColorSchemeTable Schemes_{};
    int Scheme_ = 0;
    int Element_ = 0;
    int PreviewChannel_ = 0;
};
