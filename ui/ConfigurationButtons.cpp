/*
 * Puts save and restore handlers on the File page's two callbacks. Each handler opens a
 * configuration file dialog, hands the chosen name to the session and shows a box with the outcome
 * in the session's language. Saving passes StartConfigArgument along with the chosen name.
 * Restoring maps the load's result of 0 to 2 to a text and an icon, and adds the session's load
 * notice on failure. The lambdas capture this, so the object has to outlive the page's use of
 * those callbacks.
 */
#include "ui/ConfigurationButtons.h"

#include "engine/session/Session.h"
#include "engine/session/SessionView.h"
#include "platform/qt/dialogs.h"
#include "ui/StartConfiguration.h"
#include "ui/settings/FilePage.h"

namespace {

// Description and pattern alternate, separated by '|', giving three choices: .cfg, .txt and all
// files.
constexpr const char* kConfigFilter = "Configuration files (*.cfg)|*.cfg|Text files (*.txt)|*.txt|All files (*.*)|*.*";

FileDialogRequest ConfigDialog(HWND owner)
{
    FileDialogRequest request;
    request.owner = owner;
    request.filter = kConfigFilter;
    request.defaultExtension = "cfg";
    // The dialog opens with "auto" as the suggested name.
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
    // Any result other than 1 or 2, negatives included, reads the failure text, so no value can
    // index outside the three entries.
    return kLoadResults[result == 1 || result == 2 ? result : 0];
}

}  // namespace

ConfigurationButtons::ConfigurationButtons(Session& session, SessionView& view, FilePage& page)
    : session_(session), view_(view)
{
    page.OnSaveConfigClicked = [this] { SaveClicked(); };
    page.OnLoadConfigClicked = [this] { RestoreClicked(); };
}

void ConfigurationButtons::SaveClicked()
{
    FileDialogRequest request = ConfigDialog(view_.WindowHandle());
    // A cancelled dialog saves nothing and shows no box.
    if (!GetSaveFileName(request))
        return;
    const bool saved = session_.SaveCustomCfg(request.fileName.c_str(), StartConfigArgument());
    const MainWindowState& state = session_.State;
    std::string text = (saved ? kSaved : kNotSaved).For(state.Language);
    // Whatever notice the save left in State is added on a second line.
    if (!state.ConfigSaveNotice.empty())
        text += "\n" + state.ConfigSaveNotice;
    view_.ShowMessage(text, AppTitle, MB_OK | (saved ? MB_ICONINFORMATION : MB_ICONERROR));
}

void ConfigurationButtons::RestoreClicked()
{
    FileDialogRequest request = ConfigDialog(view_.WindowHandle());
    if (!GetOpenFileName(request))
        return;
    const int result = session_.LoadCustomCfg(true, request.fileName.c_str());
    const MainWindowState& state = session_.State;
    std::string text = LoadResultText(result).For(state.Language);
    // The load notice is added only on failure and only when one is set; a partial or full restore
    // shows the bare text with the information icon.
    if (result == 0 && state.ConfigLoadNotice)
        text += "\n" + state.ConfigLoadNotice(state.Language);
    view_.ShowMessage(text, AppTitle, MB_OK | (result == 1 || result == 2 ? MB_ICONINFORMATION : MB_ICONERROR));
}
