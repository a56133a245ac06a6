// Handlers of the settings window's file page that the main window installs: saving the
// block on screen and the autosave edits.
#include "Classes/mlog.h"
#include "engine/AutoSave.h"
#include "engine/SaveData.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/StatusTexts.h"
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
        status_->SetStatusPanelText(0, SaveGivenUp().status);
        return;
    }
    repaint();
    WriteToDisk(request);
}

void TMainWindowForm::SaveDataAsReadyChange(bool on)
{
    SaveDataAsReadyStruct& state = State.AutoSaveState;
    State.AutoSave = on ? 1 : 0;
    if (on || state.file < 0)
        return;
    // Whatever the close reports, the descriptor is gone.
    if (::close(state.file) != 0)
        LOG_LINE("\r\nClosing the autosave file failed");
    state.file = -1;
}

void TMainWindowForm::AutoSaveBaseTyped(const std::string& base)
{
    State.AutoSaveState.base = base;
    if (base.empty() && State.AutoSave)
        SaveDataAsReadyChange(false);
    Settings->TabSheetFile->Show(State);
}

void TMainWindowForm::AutoSaveFileChosen(const std::string& path)
{
    SaveDataAsReadyStruct& file = State.AutoSaveState;
    file.enabled = !path.empty();
    if (file.enabled) {
        file.path = path;
        file.counter = 0;
        CloseAutoSaveFile(file);
    }
    AutoSaveBaseTyped(path);
}
