/*
 * Provides two free functions for a board's set-up, each with its text chosen by language. One
 * shows a non-modal notice, created once as a direct child of the owner and deleted when taken
 * away. The other shows a modal warning that asks the user to check the external device's
 * connection.
 */
#include "ui/BoardSetup.h"

#include "engine/texts/LocalText.h"
#include "platform/qt/dialogs.h"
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

void ShowBoardSetupNotice(QWidget& owner, bool shown, int language)
{
    // Only direct children are searched, so a notice under another widget is not found; hiding
    // when no notice exists deletes a null pointer, which does nothing.
    auto* notice = owner.findChild<TBoardLoadScreenForm*>(QString(), Qt::FindDirectChildrenOnly);
    if (!shown) {
        delete notice;
        return;
    }
    if (!notice)
        notice = new TBoardLoadScreenForm(&owner);
    notice->LabelSetupMessage->setText(QText(kSetupNotice, language));
    // Repainting and processing events, with user input excluded, lets the notice draw before the
    // caller goes on with the work, without letting the user act meanwhile.
    notice->show();
    notice->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AskToConnectBoard(QWidget& owner, int language)
{
    // The warning lives on the stack; ShowModal returns only once it closes.
    TWarningWindowForm warning(&owner);
    warning.SetLanguage(language);
    warning.Label1->setText(QText(kCheckConnection, language));
    ShowModal(warning);
}
