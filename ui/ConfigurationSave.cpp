// The window's half of saving a configuration: the keys whose values still live in its
// controls, the save's report, and the settings window's buttons that save and restore a
// configuration under a name the user chooses.
#include "Classes/savecfg.h"
#include "engine/ConfigKeys.h"
#include "engine/ConfigSave.h"
#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr const char* kConfigFilter = "Configuration files (*.cfg)|*.cfg|Text files (*.txt)|*.txt|All files (*.*)|*.*";

// The number a list item shows, read as a decimal integer; 0 when it shows none.
// The keys the table binds to the window (ConfigKeys): read from its controls.
class ConfigControls : public ConfigWindowValues {
public:
    explicit ConfigControls(TMainWindowForm& form) : f_(form), s_(*form.Settings) { }

    void Write(SaveConfigFile& out, int key) override;

private:
    void Int(int key, int value) { out_->WriteInt(key, value, false); }
    void Flag(int key, bool value) { out_->WriteInt(key, value ? 1 : 0, false); }
    void Empty(int key, bool quoted) { out_->WriteString(key, "", quoted); }
    // value := list[index] when the driver supplied the list and the index lies in it.
    void ListEntry(int key, const int* list, int count, const TComboBox* combo, bool hex);
    void Device();
    void Gains();
    void Channels();
    int SyncSource() const;

    TMainWindowForm& f_;
    TSettingsWindowForm& s_;
    SaveConfigFile* out_ = nullptr;
};

void ConfigControls::ListEntry(int key, const int* list, int count, const TComboBox* combo, bool hex)
{
    const int index = combo->ItemIndex();
    if (!list || index < 0 || index >= count) {
        Empty(key, false);
        return;
    }
    out_->WriteInt(key, list[index], hex);
}

void ConfigControls::Device()
{
    const int index = s_.ComboBoxDevice->ItemIndex();
    const bool valid = index >= 0 && index < s_.ComboBoxDevice->ItemCount() && index < MAX_DEVICES;
    out_->WriteString(CfgDevice, valid ? std::string(f_.State.DeviceNames[index]) : std::string(), true);
}

void ConfigControls::Gains()
{
    std::array<int, MAX_CHANNELS> gains;
    gains.fill(1);
    if (f_.State.GainsPerChannelShown && f_.GainsPopup) {
        const int rows = std::min(f_.GainsPopup->RowCount(), MAX_CHANNELS);
        for (int i = 0; i < rows; ++i)
            gains[static_cast<size_t>(i)] = f_.GainsPopup->ShownGain(i);
    } else if (f_.State.GainChoiceShown && f_.ComboBoxGain->isEnabled() && f_.ComboBoxGain->ItemIndex() >= 0) {
        gains[0] = f_.ComboBoxGain->ItemNumber(f_.ComboBoxGain->ItemIndex());
    }
    out_->WriteIntArray(CfgGains, gains.data(), MAX_CHANNELS);
}

void ConfigControls::Channels()
{
    int channels[3] = {0, 0, -1};
    if (f_.ComboBoxCh->ItemCount() > 0) {
        channels[0] = f_.ComboBoxCh->ItemNumber(f_.State.FromChannel);
        channels[1] = f_.ComboBoxCh1->ItemNumber(f_.State.ToChannel);
        channels[2] = f_.State.ViewChannel == 0 ? -1 : f_.ComboBoxView->ItemNumber(f_.State.ViewChannel);
    }
    out_->WriteIntArray(CfgChannel, channels, 3);
}

int ConfigControls::SyncSource() const
{
    const int index = s_.RadioGroupSyncSrc->ItemIndex();
    return index == f_.State.SyncInputCount ? -1 : index;
}

void ConfigControls::Write(SaveConfigFile& out, int key)
{
    out_ = &out;
    switch (key) {
    case CfgDevice: Device(); break;
    case CfgBaseAddress: ListEntry(key, f_.State.BaseList, f_.State.BaseCount, s_.ComboBoxBase, true); break;
    case CfgIRQ: ListEntry(key, f_.State.IrqList, f_.State.IrqCount, s_.ComboBoxIRQ, false); break;
    case CfgDRQ: ListEntry(key, f_.State.DrqList, f_.State.DrqCount, s_.ComboBoxDRQ, false); break;
    case CfgFSW: Int(key, s_.RadioGroupFSW->ItemIndex()); break;
    case CfgChan0State: Int(key, s_.RGISCh0->ItemIndex()); break;
    case CfgChan1State: Int(key, s_.RGISCh1->ItemIndex()); break;
    case CfgChanSyncState: Int(key, s_.RGISSync->ItemIndex()); break;
    case CfgBirstMode: Flag(key, s_.CheckBoxPack->Checked()); break;
    case CfgExternalStart: Flag(key, s_.CBExtStart->Checked()); break;
    case CfgSyncSource: Int(key, SyncSource()); break;
    case CfgTimer0Mode: Int(key, s_.CBMode0->ItemIndex()); break;
    case CfgTimer1Mode: Int(key, s_.CBMode1->ItemIndex()); break;
    case CfgTimer2Mode: Int(key, s_.CBMode2->ItemIndex()); break;
    case CfgUseTimerSettings: Flag(key, s_.CheckBoxUse->Checked()); break;
    case CfgUseMultiRecord: Flag(key, s_.CheckBoxUseMult->Checked()); break;
    case CfgPacketSizeIndex: Int(key, s_.ComboBoxPacketSizeList->ItemIndex()); break;
    case CfgPacketNumber: Int(key, s_.TrackBarPacketNumber->Position()); break;
    case CfgGains: Gains(); break;
    case CfgChannel: Channels(); break;
    case CfgManualInput: Flag(key, s_.CheckBox8->Checked()); break;
    default: break;
    }
}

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
    return kLoadResults[result == 1 || result == 2 ? result : 0];
}

}  // namespace

bool TMainWindowForm::SaveCustomCfg(const char* path)
{
    TraceScope trace("SaveCustomCfg");
    RecordWindowPlaces();
    ConfigControls controls(*this);
    const ConfigSaveOutcome outcome = SaveConfiguration(State, path, controls);
    return ReportConfigSave(outcome.notice, outcome.saved);
}

bool TMainWindowForm::ReportConfigSave(const LocalizedText& notice, bool saved)
{
    State.ConfigSaveNotice = notice ? notice(State.Language) : std::string();
    if (notice) {
        TraceLine("\r\n%s", State.ConfigSaveNotice.c_str());
        SetEngineStatusText(notice);
    }
    return saved;
}

void TMainWindowForm::SaveConfigurationOnClose()
{
    const bool saved = SaveCustomCfg(StartConfigPath.empty() ? nullptr : StartConfigPath.c_str());
    if (!State.ConfigSaveNotice.empty())
        MessageBox(Handle(), State.ConfigSaveNotice.c_str(), AppTitle, MB_OK | (saved ? MB_ICONWARNING : MB_ICONERROR));
}

void TMainWindowForm::SaveConfigClick(QObject*)
{
    FileDialogRequest request = ConfigDialog(Handle());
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
    if (result == 0 && State.ConfigLoadNotice)
        text += "\n" + State.ConfigLoadNotice(State.Language);
    MessageBox(Handle(), text, AppTitle, MB_OK | (result == 1 || result == 2 ? MB_ICONINFORMATION : MB_ICONERROR));
}

void TMainWindowForm::InstallConfigurationHandlers()
{
    InstallConfigurationTexts();
    Settings->BitBtnSaveCfg->OnClick = [this](QObject* sender) { SaveConfigClick(sender); };
    Settings->BitBtnLoadCfg->OnClick = [this](QObject* sender) { LoadConfigClick(sender); };
}
