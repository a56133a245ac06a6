// The settings window's Save button: the block on screen saved through the writer.
#include "engine/SaveData.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/StatusTexts.h"
#include "ui/MainWindowTexts.h"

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
