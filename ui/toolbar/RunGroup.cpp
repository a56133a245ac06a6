/*
 * Adds the run button, the latching single-step button and a hidden ready lamp to the tool bar, in
 * that order. Show sets the single-step button, the lamp's visibility and the run button from the
 * state. ShowRunning switches only the run button's kind and caption, OfferRun its enabled state
 * and ShowLamp the lamp's colour. Clicks go to Report with OnRunClicked, or with
 * OnSingleStepChosen and the button's down state.
 */
#include "ui/toolbar/RunGroup.h"

#include "ui/MainWindowTexts.h"
#include "ui/ProgramIcons.h"
#include "ui/QtText.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/Shape.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/toolbar/ToolBarParts.h"

#include <QToolBar>

namespace {

constexpr int kSingleStepGroup = 410;
constexpr COLORREF kLampLit = 0x00FF00;
constexpr COLORREF kLampOut = 0xC0C0C0;

}  // namespace

RunGroup::RunGroup(QToolBar& bar) : QObject(&bar)
{
    ButtonRun = new TBitBtn("Run", &bar);
    ButtonRun->setObjectName("ButtonRun");
    // The button starts as the retry kind, the same as ShowRunning(false) leaves it.
    ButtonRun->SetKind(bkRetry);
    bar.addWidget(ButtonRun);
    SpdBtnSingle = LatchingButton("SpdBtnSingle", "1", &bar, kSingleStepGroup, true);
    SpdBtnSingle->setIcon(ProgramIcon("single-step"));
    bar.addWidget(SpdBtnSingle);
    LampReady = new TShape(&bar);
    LampReady->setObjectName("LampReady");
    LampReady->hide();
    bar.addWidget(LampReady);
    ButtonRun->OnClick = [this](QObject*) { Report("ButtonRunClick", OnRunClicked); };
    // Passes the button's Down() state as it reads at the time of the click handler.
    SpdBtnSingle->OnClick = [this](QObject*) { Report("SpdBtnSingleClick", OnSingleStepChosen, SpdBtnSingle->Down()); };
}

void RunGroup::Show(const MainWindowState& state)
{
    ShowDown(SpdBtnSingle, state.SingleStep);
    LampReady->setVisible(state.ShowReady);
    ShowRunning(state.Running, state.Language);
}

void RunGroup::ShowRunning(bool running, int language)
{
    // Running gives the cancel kind with the stop caption, and otherwise the retry kind with the
    // run caption. The caption comes from QText in the given language.
    ButtonRun->SetKind(running ? bkCancel : bkRetry);
    ButtonRun->SetCaption(QText(running ? StopButtonCaption : RunButtonCaption, language));
}

void RunGroup::OfferRun(bool offered)
{
    ButtonRun->setEnabled(offered);
}

void RunGroup::ShowLamp(bool lit)
{
    // repaint draws the shape at once instead of waiting for the next paint event.
    LampReady->SetBrushColor(lit ? kLampLit : kLampOut);
    LampReady->repaint();
}

std::vector<ControlText> RunGroup::LanguageTexts()
{
    // Only the hints change with the language here; the run button's caption is written by
    // ShowRunning.
    constexpr TextPart Hint = TextPart::Hint;
    return {
        {ButtonRun,
         {"Start measurement|Starts or stops the measurement", "Запуск измерений|Запускает и останавливает измерения"},
         Hint},
        {SpdBtnSingle,
         {"Step mode|Enables the \"single step\" measurement mode when down",
          "Прерывистый режим|Режим однократного измерения"},
         Hint},
    };
}
