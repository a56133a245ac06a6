// The window's half of saving a configuration: the window's places taken into the records, the
// save's report, and the settings window's buttons that save and restore a configuration under
// a name the user chooses.
#include "engine/ConfigKeys.h"
#include "engine/ConfigSave.h"
#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/WindowArrangement.h"

namespace {

constexpr const char* kConfigFilter = "Configuration files (*.cfg)|*.cfg|Text files (*.txt)|*.txt|All files (*.*)|*.*";

FileDialogRequest ConfigDialog(HWND owner)
{
    FileDialogRequest request;
    request.owner = owner;
    request.filter = kConfigFilter;
    request.defaultExtension = "cfg";
    request.fileName = "auto";
    return request;
}

constexpr LocalText kSaved{"Configuration has been saved successfully", "Конфигурация сохранена успешно"};
constexpr LocalText kNotSaved{"Failed to save configuration", "Сохранить конфигурацию не удалось"};

// By the loading's result: 0 nothing read, 1 applied without a board, 2 applied with its board.
constexpr LocalText kLoadResults[] = {
    {"Failed to restore configuration", "Восстановить конфигурацию не удалось"},
    {"Configuration has been partially restored", "Конфигурация частично восстановлена"},
    {"Configuration has been restored successfully", "Конфигурация восстановлена успешно"},
};

const LocalText& LoadResultText(int result)
{
    // For example, a result of 3 or -1 shows the failure text.
    return kLoadResults[result == 1 || result == 2 ? result : 0];
}

}  // namespace

bool TMainWindowForm::SaveCustomCfg(const char* path)
{
    TraceScope trace("SaveCustomCfg");
    // The window places are written into State first, so the saved file holds the current layout.
    Arrangement().RecordWindowPlaces();
    // startFile is true when path and the start configuration argument give the same result from
    // ConfigurationFilePath.
    const bool startFile = ConfigurationFilePath(path) == ConfigurationFilePath(StartConfigArgument());
    const ConfigSaveOutcome outcome = SaveConfiguration(State, path, startFile);
    return ReportConfigSave(outcome.notice, outcome.saved);
}

bool TMainWindowForm::ReportConfigSave(const LocalizedText& notice, bool saved)
{
    // A save without a notice clears the previous text, so later boxes never show a notice from an
    // earlier save.
    State.ConfigSaveNotice = notice ? notice(State.Language) : std::string();
    if (notice) {
        TraceLine("\r\n%s", State.ConfigSaveNotice.c_str());
        // A notice is also traced and shown as the engine status text.
        SetEngineStatusText(notice);
    }
    return saved;
}

void TMainWindowForm::SaveConfigurationOnClose()
{
    // On close the start file is written, and a box appears only when the save left a notice: a
    // warning if the file was still saved, an error if not.
    const bool saved = SaveCustomCfg(StartConfigArgument());
    if (!State.ConfigSaveNotice.empty())
        MessageBox(Handle(), State.ConfigSaveNotice.c_str(), AppTitle, MB_OK | (saved ? MB_ICONWARNING : MB_ICONERROR));
}

void TMainWindowForm::SaveConfigClick(QObject*)
{
    FileDialogRequest request = ConfigDialog(Handle());
    // A cancelled dialog saves nothing and shows no box.
    if (!GetSaveFileName(request))
        return;
    const bool saved = SaveCustomCfg(request.fileName.c_str());
    std::string text = (saved ? kSaved : kNotSaved).For(State.Language);
    if (!State.ConfigSaveNotice.empty())
        text += "\n" + State.ConfigSaveNotice;
    MessageBox(Handle(), text.c_str(), AppTitle, MB_OK | (saved ? MB_ICONINFORMATION : MB_ICONERROR));
}

void TMainWindowForm::LoadConfigClick(QObject*)
{
    FileDialogRequest request = ConfigDialog(Handle());
    if (!GetOpenFileName(request))
        return;
    const int result = LoadCustomCfg(true, request.fileName.c_str());
    std::string text = LoadResultText(result).For(State.Language);
    // On failure the load notice, when set, is added in the current language.
    if (result == 0 && State.ConfigLoadNotice)
        text += "\n" + State.ConfigLoadNotice(State.Language);
    MessageBox(Handle(), text, AppTitle, MB_OK | (result == 1 || result == 2 ? MB_ICONINFORMATION : MB_ICONERROR));
}

void TMainWindowForm::InstallConfigurationHandlers()
{
    InstallConfigurationTexts();
    // The handlers ignore their sender, so nullptr is passed.
    Settings->TabSheetFile->OnSaveConfigClicked = [this] { SaveConfigClick(nullptr); };
    Settings->TabSheetFile->OnLoadConfigClicked = [this] { LoadConfigClick(nullptr); };
}
