// The registered boards offered in the settings window's device list, and the status bar's
// word on a board that did not load.
#include "engine/Components.h"
#include "engine/Trace.h"
#include "engine/texts/LocalText.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"

#include <string>

namespace {

// %1 the board, %2 why.
constexpr LocalText kBoardNotLoaded{"Board %1 could not be loaded: %2", "Не удалось загрузить плату %1: %2"};

}  // namespace

void TMainWindowForm::ReportBoardNotLoaded(const std::string& name)
{
    std::string why;
    ProbeBoardDriver(name.c_str(), &why);
    TraceLine("\r\nBoard %s could not be loaded: %s", name.c_str(), why.c_str());
    SetEngineStatusText([name, why](int language) { return FormatText(kBoardNotLoaded, language, {name, why}); });
}

int TMainWindowForm::DiscoverBoards()
{
    Settings->ComboBoxDevice->ClearItems();
    const int listed = ListUsableBoards(State);
    for (int i = 0; i < listed; ++i)
        Settings->ComboBoxDevice->AddItem(QString::fromLocal8Bit(State.DeviceNames[i]));
    if (listed == 0) {
        Settings->ComboBoxDevice->SetItemIndex(-1);
        MessageBox(Handle(), NoUsableBoardText().c_str(), AppTitle, MB_ICONWARNING);
    } else {
        Settings->ComboBoxDevice->SetItemIndex(0);
    }
    return listed;
}
