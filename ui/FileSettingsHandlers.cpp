// Handlers of the settings window's file page that the main window installs.
#include "platform/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/MainWindowTexts.h"

namespace {

std::string NoDataToSaveText(int language)
{
    if (language == 1)
        return "Извините, но в данный момент корректные данные отсутствуют";
    if (language == 2)
        return "Entschuldigen Sie, jetzt gibt es keine korrekte Daten";
    return "Sorry, there are no valid data to save at the moment.";
}

}  // namespace

FileDialogRequest TMainWindowForm::DataSaveDialog() const
{
    FileDialogRequest request;
    request.owner = Handle();
    // The order is the writer's format by filter index (engine/SaveData.cpp).
    request.filter = SaveDialogFilter.For(Language);
    request.defaultExtension = "dat";
    request.filterIndex = 1;
    return request;
}

void TMainWindowForm::BitBtnSaveClick(QObject*)
{
    if (!DataValid) {
        MessageBox(Handle(), NoDataToSaveText(Language), AppTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    FileDialogRequest request = DataSaveDialog();
    if (!GetSaveFileName(request))
        return;
    repaint();
    WriteToDisk(request);
}
