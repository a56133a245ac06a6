#pragma once
// The upper tool bar's run group: the run button, the single-step button and the ready lamp.
// It shows the records and reports a person's click.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"

#include <QObject>

#include <functional>
#include <vector>

class QToolBar;
class TBitBtn;
class TShape;
class TSpeedButton;

class RunGroup : public QObject {
    Q_OBJECT
public:
    // The group's widgets are added to the bar, in its row.
    explicit RunGroup(QToolBar& bar);

    // The single step down as SingleStep says, the lamp shown as ShowReady says and the run
    // button as Running says, telling no callback.
    void Show(const MainWindowState& state);
    // The run button offers to stop while running, to run otherwise.
    void ShowRunning(bool running, int language);
    void OfferRun(bool offered);
    void ShowLamp(bool lit);
    // The hints the language switch writes.
    std::vector<ControlText> LanguageTexts();

    std::function<void()> OnRunClicked;
    std::function<void(bool down)> OnSingleStepChosen;

private:
    TBitBtn* ButtonRun;
    TSpeedButton* SpdBtnSingle;
    TShape* LampReady;
};
