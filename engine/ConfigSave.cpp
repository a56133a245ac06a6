// Writing every key of the table, in its order, to the chosen target.
#include "engine/ConfigSave.h"

#include "Classes/savecfg.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigSaveTarget.h"
#include "engine/state/MainWindowState.h"

namespace {

void WriteKey(const ConfigSource& from, SaveConfigFile& out, const ConfigKeyEntry& key)
{
    // The configured board gets the first claim on every key; only when its Write returns false
    // does the key's own save function write the value.
    if (!from.state.ConfiguredBoard.Write(out, key.number))
        key.field.save(from, out, key.number);
}

LocalizedText NotSaved(const std::string& file, int error)
{
    return [file, error](int language) { return ConfigNotSavedText(language, file, error); };
}

}  // namespace

ConfigSaveOutcome SaveConfiguration(const MainWindowState& state, const char* path, bool startFile)
{
    InstallConfigurationTexts();
    const std::string requested = ConfigurationFilePath(path);
    const ConfigSaveTarget target = ChooseConfigSaveTarget(requested);
    // An empty target path means no new name was free; error 0 makes the message say so rather
    // than quote an errno text.
    if (target.path.empty())
        return {false, NotSaved(requested, 0)};
    SaveConfigFile out(target.path);
    if (!out.IsOpen())
        return {false, NotSaved(target.path, out.Error())};
    out.WriteText(ConfigHeaderText);
    // The source records whether an explicit path was given rather than the default file.
    const ConfigSource from{state, path != nullptr};
    int count = 0;
    const ConfigKeyEntry* keys = ConfigKeys(&count);
    for (int i = 0; i < count; ++i) {
        if (!keys[i].written)
            continue;
        // The colour schemes' title line goes just before the first scheme key, in table order.
        if (keys[i].number == CfgColorScheme0)
            out.WriteText(ColorSchemesTitleText);
        WriteKey(from, out, keys[i]);
    }
    // A failing Close is reported with the writer's errno, just as a failed open is.
    if (!out.Close())
        return {false, NotSaved(target.path, out.Error())};
    // A save under a new name still succeeds, but its notice names both the requested file and the
    // one written.
    if (!target.renamed)
        return {true, {}};
    return {true, [requested, saved = target.path, startFile](int language) {
                return ConfigSavedElsewhereText(language, requested, saved, startFile);
            }};
}
