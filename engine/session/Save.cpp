// Saving a configuration: the window's places taken into the records, the records written
// through the key table, and what went wrong (or the new name the file went under) told.
#include "engine/ConfigKeys.h"
#include "engine/ConfigSave.h"
#include "engine/Trace.h"
#include "engine/session/Session.h"
#include "platform/message_box_flags.h"

bool Session::SaveCustomCfg(const char* path, const char* startPath)
{
    TraceScope trace("SaveCustomCfg");
    InstallConfigurationTexts();
    view_.RecordWindowPlaces();
    const bool startFile = ConfigurationFilePath(path) == ConfigurationFilePath(startPath);
    const ConfigSaveOutcome outcome = SaveConfiguration(State, path, startFile);
    return ReportConfigSave(outcome.notice, outcome.saved);
}

bool Session::ReportConfigSave(const LocalizedText& notice, bool saved)
{
    State.ConfigSaveNotice = notice ? notice(State.Language) : std::string();
    if (notice) {
        TraceLine("\r\n%s", State.ConfigSaveNotice.c_str());
        view_.ShowStatus(notice, false);
    }
    return saved;
}

void Session::SaveConfigurationOnClose(const char* startPath)
{
    const bool saved = SaveCustomCfg(startPath, startPath);
    if (!State.ConfigSaveNotice.empty())
        view_.ShowMessage(State.ConfigSaveNotice, AppTitle, MB_OK | (saved ? MB_ICONWARNING : MB_ICONERROR));
}
