#pragma once
// The lower tool bar: the trigger edge and level buttons, the software trigger's mode and
// smoothing, the spectrum, drag, spread, centre and drawing buttons, the fader, the cursor
// switch and the picture export buttons. It shows the records and reports a person's choice;
// the channel tool's buttons are put in front of it by their own group.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/SpeedButton.h"

#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <vector>

class TriggerBar : public QToolBar {
    Q_OBJECT
public:
    explicit TriggerBar(QWidget* parent = nullptr);

    // Every button as the records say, telling no callback: the edge, the level, drag and
    // drawing modes down or up, the scope's tools usable outside the spectrum, the software
    // trigger's mode picture, the fader usable with the antialiased display.
    void Show(const MainWindowState& state);
    // What the program offers whatever the records say: the antialiased display only with
    // both display libraries, the spectrum only with its library, the pictures only while
    // the run controls are free.
    void OfferHiQuality(bool offered);
    void OfferSpectrum(bool offered);
    void OfferPictureExport(bool offered);
    // The picture of an image index of the tool bars' image list (3, the channel glyph, is
    // drawn by the channel tool); a null icon for other indexes.
    static QIcon Image(int index);
    // The captions, menu items and hints the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // A person's choices. The edge buttons report whether the trigger is on and its edge.
    std::function<void(bool on, bool rising)> OnSyncEdgeChosen;
    std::function<void(bool down)> OnSetLevelChosen;
    std::function<void(bool down)> OnDragChosen;
    std::function<void(bool down)> OnDragAllChosen;
    std::function<void()> OnSpreadClicked;
    std::function<void()> OnCentreClicked;
    std::function<void(bool down)> OnSpectrumChosen;
    std::function<void(bool down)> OnPixelModeChosen;
    std::function<void(bool down)> OnHiQualityChosen;
    std::function<void(bool shown)> OnCursorChosen;
    // The software trigger's mode from its menu (0 one channel, 1 all together, 2 each apart);
    // the button's own click asks for the next mode.
    std::function<void(int mode)> OnSoftSyncModeChosen;
    std::function<void()> OnNextSoftSyncModeClicked;
    // The pop-up sliders' values: the smoothing (4..32) and the fader's slider (0..100).
    std::function<void(int smoothing)> OnSmoothingChosen;
    std::function<void(int slider)> OnFaderChosen;
    std::function<void()> OnCopyPictureClicked;
    std::function<void()> OnSavePictureClicked;

private:
    void BuildSoftSyncMenu();
    void ShowPictures();
    // The vertical pop-up slider rising from the button's top-right corner; the button goes up
    // again when the slider hides.
    void PopUpSlider(QToolButton* button, int min, int max, int value, std::function<void(int)> chosen);

    QToolButton* TBSavePic2Clpbrd;
    QToolButton* TBSavePic2File;
    TSpeedButton* SpdBtnSyncFront;
    TSpeedButton* SpdBtnSyncDecl;
    TSpeedButton* SpdBtnSetLvl;
    QToolButton* TBSoftSyncMode;
    QToolButton* TBSoftSyncSnc;
    TSpeedButton* SpeedButtonFFT;
    TSpeedButton* SpdBtnDrag;
    TSpeedButton* SpdBtnDragAll;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpdBtnZero;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpdBtnHiQuol;
    QToolButton* TBFader;
    QToolButton* ToolButtonCursorOnOff;
    QMenu* PopupMenu2;
    QAction* MISyncSingle;
    QAction* MISyncAllTog;
    QAction* MISyncAllSep;
    // The values the pop-up sliders open at, as last shown.
    int smoothingShown_ = 8;
    int fadingRateShown_ = 0;
};
