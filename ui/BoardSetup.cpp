// Setting the board up as the window shows it: the device page's lists that start a set-up, the
// notice while the driver works, the warning that the board is away, the captions it leaves.
#include "platform/qt/dialogs.h"
#include "quorvi/AdcParamCodes.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/NoticeWindows.h"
#include "ui/QtText.h"

#include <QCoreApplication>

namespace {

constexpr LocalText kSetupNotice{"Device initialization can take some time. Please wait...",
                                 "Инициализация устройства может занять некоторое время. Пожалуйста, подождите..."};
constexpr LocalText kCheckConnection{"Please check the connection of the external device:\n"
                                     "is its power on, and are all the necessary cables\n"
                                     "plugged in properly?",
                                     "Проверьте подключение внешнего устройства:\n"
                                     "включено ли питание и подключены ли правильно\n"
                                     "все необходимые кабели, пожалуйтса!"};

}  // namespace

void TMainWindowForm::ShowSetupNotice(bool shown)
{
    auto* notice = findChild<TBoardLoadScreenForm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown) {
        delete notice;
        return;
    }
    if (!notice)
        notice = new TBoardLoadScreenForm(this);
    notice->LabelSetupMessage->setText(QText(kSetupNotice, State.Language));
    notice->show();
    notice->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainWindowForm::ShowConnectionSpeed(const std::string& speed)
{
    StatusBar1->SetPanelText(2, QString::fromStdString(speed));
}

void TMainWindowForm::ShowBoardCaption()
{
    if (AboutWindow)
        AboutWindow->SetLanguage(State.Language);
}

void TMainWindowForm::ShowResourceChoice()
{
    Settings->Device->Show(State);
}

void TMainWindowForm::WarnBoardAway()
{
    Queue([this] {
        TWarningWindowForm warning(this);
        warning.SetLanguage(State.Language);
        warning.Label1->setText(QText(kCheckConnection, State.Language));
        ShowModal(warning);
    });
}

void TMainWindowForm::ShowCaption(const std::string& caption)
{
    SetCaption(QString::fromStdString(caption));
}

void TMainWindowForm::RepaintPlot()
{
    if (QWidget* plot = centralWidget())
        plot->repaint();
}

void TMainWindowForm::UpdateWindow()
{
    update();
}
