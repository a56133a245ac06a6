// Changing the board: the current driver released, the chosen one loaded and, when asked,
// set up.
#include "engine/Components.h"
#include "ui/MarkersWindow.h"
#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "platform/sleep.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"

#include <string>

namespace {

constexpr LocalText kCannotLoadDriver{"Cannot load the driver!", "Не грузится драйвер!"};
constexpr LocalText kDriverNotLoaded{"Failed to load the chosen device driver",
                                     "Не удалось загрузить выбранный драйвер устройства"};
constexpr LocalText kDriverInitError{"An internal error happened while the driver was initialised:\n"
                                     "restart the program, and contact the developer\n"
                                     "if this message keeps appearing",
                                     "Произошла внутренняя ошибка при инициализации драйвера:\n"
                                     "перезапустите программу и обратитесь к разработчику,\n"
                                     "если это сообщение будет регулярно появляться"};

// The library version a.b.c.d when all four parts answer exactly 1, else empty.
std::string DriverLibraryVersion(IADCDevice* device)
{
    unsigned parts[4] = {};
    const int codes[4] = {ADCP_VERSION1, ADCP_VERSION2, ADCP_VERSION3, ADCP_VERSION4};
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        if (device->Param(codes[i], &value) != 1)
            return {};
        parts[i] = static_cast<unsigned>(value);
    }
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text += ".";
        text += std::to_string(parts[i]);
    }
    return text;
}

}  // namespace

void TMainWindowForm::ComboBoxDeviceChange(QObject*)
{
    // The user's choice replaces the board a configuration named.
    State.ConfiguredBoard.Release();
    DoDeviceChange(true);
}

// Everything a driver hands out by pointer goes with it when it is released.
void TMainWindowForm::ForgetDriverLists()
{
    State.BaseList = State.IrqList = State.DrqList = nullptr;
    State.BaseCount = State.IrqCount = State.DrqCount = 0;
    State.RateList = nullptr;
    State.RateCount = 0;
    State.SizeList = nullptr;
    State.SizeCount = 0;
    State.GainList = nullptr;
    State.GainCount = 0;
    DropGainRows();
    State.PacketSizeList = nullptr;
    State.PacketSizeCount = 0;
    State.ExtCaps = nullptr;
    State.ExtSyncGain = nullptr;
    State.ExtSyncGainCount = 0;
}

void TMainWindowForm::ReleaseDriver()
{
    if (!State.ADC)
        return;
    TraceLine("\r\nReleasing driver");
    State.ADC->Stop();
    if (State.TrelixFactory)
        State.TrelixFactory->CreateInstance("SETUP", 0);
    State.ADC->Release();
    State.ADC = nullptr;
    FreeComponentSlot(State.DriverSlot);
    ForgetDriverLists();
    // Nothing is applied any more: the next board's first apply sets its own gain and scale.
    State.AppliedGain = 0;
    State.HasExtCaps = 0;
    State.SetupDone = 0;
    State.DeviceConnected = 0;
    State.HotPlug = 0;
    awaitingBoard_ = 0;
    if (HotPlugTimerId) {
        KillTimer(Handle(), TIMER_HOTPLUG);
        HotPlugTimerId = 0;
    }
}

void TMainWindowForm::DoDeviceChange(bool doSetup)
{
    TraceScope trace("DoDeviceChange");
    try {
        if (State.Running) {
            ButtonRunClick(nullptr);
            Sleep(100);
        }
        if (State.ADC) {
            ReleaseDriver();
            MakeInterfaces(1);
            MakeInterfaces(2);
        }
        State.DeviceReady = 0;
        ButtonRun->SetKind(bkRetry);
        ButtonRun->SetCaption(RunCaption(false));
        ButtonRun->setEnabled(false);
        State.DataValid = 0;
        // A rate typed for the old board is not carried over to the new one's rates.
        State.TypedRate = 0.0f;
        // The readouts were the old board's: nothing is read out until the new board's first block.
        ClearMarkersInfo();

        TraceLine("\r\nLoading driver");
        const int index = Settings->ComboBoxDevice->ItemIndex();
        std::string why;
        if (index >= 0 && index < Settings->ComboBoxDevice->ItemCount() && index < MAX_DEVICES) {
            IComponentFactory* factory =
                LoadComponentFactory(State.DriverSlot, COMPONENT_FIRM, "Drivers", "1.0", State.DeviceNames[index]);
            why = factory ? std::string(State.DeviceNames[index]) + ": the factory gave no IADCDevice object"
                          : ComponentLoadError();
            State.ADC = factory ? static_cast<IADCDevice*>(factory->CreateInstance("IADCDevice", 0)) : nullptr;
        }
        if (!State.ADC) {
            TraceLine("\r\nCould not load driver %s", why.c_str());
            ShowEngineStatus([why](int language) {
                const std::string status = kCannotLoadDriver.For(language);
                return why.empty() ? status : status + " " + why;
            });
            MessageBox(Handle(), kDriverNotLoaded.For(State.Language), AppTitle, MB_ICONERROR);
            return;
        }
        TraceLine("\r\nDriver's loaded successfully");
        State.LibraryVersion.clear();
        try {
            State.LibraryVersion = DriverLibraryVersion(State.ADC);
        } catch (...) {
            State.LibraryVersion.clear();
        }
        MakeInterfaces(1);
        if (doSetup)
            SetupDevice(false, false);
    } catch (...) {
        TraceLine("\r\nException during configuring the new driver");
        State.SetupDone = 0;
        ShowDriverInitError();
    }
}

void TMainWindowForm::ShowDriverInitError()
{
    MessageBox(Handle(), kDriverInitError.For(State.Language), AppTitle, MB_ICONERROR);
}
