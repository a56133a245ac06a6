// Handlers of the settings window's file page that the main window installs: saving the
// block on screen and the autosave switches.
#include "Classes/mlog.h"
#include "engine/SaveData.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"

#include <unistd.h>

namespace {

constexpr LocalText kNoDataToSave{"Sorry, there are no valid data to save at the moment.",
                                  "Извините, но в данный момент корректные данные отсутствуют"};

}  // namespace

FileDialogRequest TMainWindowForm::DataSaveDialog() const
{
    FileDialogRequest request;
    request.owner = Handle();
    // The order is the writer's format by filter index (FormatOfFilter, engine/SaveData.h).
    request.filter = SaveDialogFilter.For(State.Language);
    request.defaultExtension = "dat";
    request.filterIndex = 1;
    return request;
}

void TMainWindowForm::BitBtnSaveClick(QObject*)
{
    if (!State.DataValid) {
        MessageBox(Handle(), kNoDataToSave.For(State.Language), AppTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    FileDialogRequest request = DataSaveDialog();
    if (!GetSaveFileName(request)) {
        SetStatusPanelText(0, SaveGivenUp().status);
        return;
    }
    repaint();
    WriteToDisk(request);
}

void TMainWindowForm::SaveDataAsReadyChange(bool flag, int mode)
{
    TSettingsWindowForm& s = *Settings;
    SaveDataAsReadyStruct& state = State.AutoSaveState;
    if (mode == 1) {
        s.CheckBox6->setEnabled(state.enabled);
        if (!state.enabled)
            s.CheckBox6->SetChecked(false);
        return;
    }
    if (mode != 0)
        return;
    State.AutoSave = flag ? 1 : 0;
    if (flag || state.file < 0)
        return;
    // Whatever the close reports, the descriptor is gone.
    if (::close(state.file) != 0)
        LOG_LINE("\r\nClosing the autosave file failed");
    state.file = -1;
}
