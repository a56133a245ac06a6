// Setting the loaded board driver up with the chosen base address, DMA channel and
// interrupt, and guarding the choice of resources that another device holds.
#include "engine/DriverSetup.h"

#include "engine/Trace.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/messages.h"
#include "platform/sleep.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/NoticeWindows.h"
#include "ui/QtText.h"

#include <QCoreApplication>

#include <memory>
#include <string>

const DriverErrorText DriverErrorTextsRussian[DRIVER_ERROR_TEXT_COUNT] = {
    {0, "Функция не поддерживается"},
    {-1, "Драйвер не инициализирован (не указан базовый адрес)"},
    {-2, "Недопустимые значения параметров"},
    {-3, "Недопустимый базовый адрес"},
    {-4, "Недопустимый номер IRQ"},
    {-5, "Недопустимый номер DRQ"},
    {-6, "Запрашиваемый DRQ занят"},
    {-7, "Запрашиваемый IRQ занят"},
    {-10, "Возможно плата не обнаружена или нет необходимого драйвера Ferroquad.dll"},
    {-11, "Драйвер Ferroquad.dll есть, но неправильной версии"},
    {-12, "XILINX не загружен"},
    {-20, "Не заданы параметры измерения"},
    {-13, "Драйвер не сконфигурирован"},
    {-14, "Не удалось загрузить логику в XILINX"},
    {-15, "Не удалось загрузить программу в ADSP процессор"},
    {-16, "Плохой или отсутствует файл с программой для ADSP процессора"},
    {1, "Всё функциклирует замечательно!"},
    {-1, "Не определённый код ошибки"},
};

const DriverErrorText DriverErrorTextsEnglish[DRIVER_ERROR_TEXT_COUNT] = {
    {0, "Function is not supported"},
    {-1, "Driver is not initialized (invalid base address)"},
    {-2, "Invalid parameter(s)"},
    {-3, "Invalid base address"},
    {-4, "Invalid IRQ"},
    {-5, "Invalid DRQ"},
    {-6, "The requested DRQ is already in use"},
    {-7, "The requested IRQ is already in use"},
    {-10, "The board may be missing, or the driver Ferroquad.dll is not there"},
    {-11, "The driver Ferroquad.dll is there, but of the wrong version"},
    {-12, "The FPGA is not loaded"},
    {-20, "Parameters of the measurement are not specified"},
    {-13, "The driver has not been configured"},
    {-14, "Failed to load the logic into the FPGA"},
    {-15, "Failed to load the program into the DSP"},
    {-16, "The DSP program file is missing or invalid"},
    {1, "Ok!"},
    {-1, "Unknown error"},
};

const DriverErrorText& FindDriverErrorText(int code, const DriverErrorText* table, int count)
{
    if (!table || count <= 0) {
        table = DriverErrorTextsRussian;
        count = DRIVER_ERROR_TEXT_COUNT;
    }
    for (int i = 0; i < count - 1; ++i) {
        if (table[i].code == code)
            return table[i];
    }
    return table[count - 1];
}

namespace {

constexpr std::size_t kMaxMessageBytes = 255;

constexpr LocalText kIrqBusy{"The chosen interrupt (IRQ) is used by another device.\n"
                             "This could make the program work incorrectly,\n"
                             "so this interrupt will not be used.",
                             "Выбранное прерывание занято другим устройством\n"
                             "Из-за этого возможна некорректная работа программы\n"
                             "Поэтому данное прерывание не будет использовано"};
constexpr LocalText kDrqBusy{"The chosen DMA channel is used by another device.\n"
                             "This could make the program work incorrectly,\n"
                             "so this DMA channel will not be used.",
                             "Выбранный канал ПДП занят другим устройством,\n"
                             "из-за чего возможна некорректная работа программы,\n"
                             "Этот канал ПДП использован не будет."};
constexpr LocalText kNotConnected{"Not connected.\n", "Не подключено.\n"};
constexpr LocalText kLibraryVersion{"Library version: ", "Версия библиотеки: "};
constexpr LocalText kSetupNotice{"Device initialization can take some time. Please wait...",
                                 "Инициализация устройства может занять некоторое время. Пожалуйста, подождите..."};
constexpr LocalText kCheckConnection{"Please check the connection of the external device:\n"
                                     "is its power on, and are all the necessary cables\n"
                                     "plugged in properly?",
                                     "Проверьте подключение внешнего устройства:\n"
                                     "включено ли питание и подключены ли правильно\n"
                                     "все необходимые кабели, пожалуйтса!"};
constexpr LocalText kNoControllerInfo{"Could not get the information about the interface\n"
                                      "controller of the external device. Please check\n"
                                      "the controller's settings in the BIOS.",
                                      "Не удалось получить сведения о контроллере\n"
                                      "интерфейса внешнего устройства. Проверьте,\n"
                                      "пожалуйтса, настройки контроллера в BIOS."};
constexpr LocalText kSetupFailedStatus{"Could not set up the device driver", "Не удалось настроить драйвер"};
// %1 the driver's error text, %2 its code.
constexpr LocalText kSetupFailedMessage{"The driver reported an error:\n\"%1\"\nwith the code %2",
                                        "При настройке драйвера произошла ошибка:\n\"%1\"\nс кодом %2"};
constexpr LocalText kSetupDone{"Device driver setup is ok", "Драйвер настроен успешно"};

// The list entry at a combo's index, or 0 when there is no list or the index is outside it.
int ListEntry(const int* list, int count, int index)
{
    return list && index >= 0 && index < count ? list[index] : 0;
}

bool BitClear(int mask, int bit)
{
    return bit >= 0 && bit < 32 && !(static_cast<unsigned>(mask) & (1u << bit));
}

// At most max bytes, never ending inside a character.
std::string LimitUtf8(std::string text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

}  // namespace

bool TMainWindowForm::GetFreeIRQs(int& mask)
{
    return State.ADC && State.ADC->Param(ADCP_FREE_IRQ_MASK, &mask) > 0;
}

bool TMainWindowForm::GetFreeDRQs(int& mask)
{
    return State.ADC && State.ADC->Param(ADCP_FREE_DRQ_MASK, &mask) > 0;
}

void TMainWindowForm::WarnIRQBusy()
{
    MessageBox(Handle(), kIrqBusy.For(State.Language), AppTitle, MB_ICONWARNING);
}

void TMainWindowForm::ComposeBoardCaption()
{
    State.BoardCaption = State.BoardIdentity.empty() ? kNotConnected.For(State.Language) : State.BoardIdentity;
    if (!State.LibraryVersion.empty())
        State.BoardCaption += kLibraryVersion.For(State.Language) + State.LibraryVersion;
    if (AboutWindow)
        AboutWindow->SetLanguage(State.Language);
}

void TMainWindowForm::SetupDevice(QObject* sender)
{
    if (sender == Settings->ComboBoxIRQ) {
        ChangeIRQ();
    } else if (sender == Settings->ComboBoxDRQ) {
        ChangeDRQ();
    } else {
        const bool light = sender == Settings->ComboBoxBase && !(State.DeviceCaps & ADCCAP_ALL_CHANNELS);
        SetupDevice(light, false);
    }
}

void TMainWindowForm::ChangeIRQ()
{
    TComboBox* combo = Settings->ComboBoxIRQ;
    const int index = combo->ItemIndex();
    if (!State.ADC || !State.IrqList || State.SetupIrqIndex < 0 || index < 0 || index > State.IrqCount || index == State.SetupIrqIndex)
        return;
    const int irq = State.IrqList[index];
    int mask = 0;
    if (irq > 1 && GetFreeIRQs(mask) && BitClear(mask, irq)) {
        WarnIRQBusy();
        if (State.SetupDone || State.DefaultIrqIndex < 0) {
            combo->SetItemIndex(State.SetupIrqIndex);
            return;
        }
        combo->SetItemIndex(State.DefaultIrqIndex);
    }
    SetupDevice(true, true);
}

void TMainWindowForm::ChangeDRQ()
{
    TComboBox* combo = Settings->ComboBoxDRQ;
    const int index = combo->ItemIndex();
    if (!State.ADC || !State.DrqList || State.SetupDrqIndex < 0 || index < 0 || index >= State.DrqCount || index == State.SetupDrqIndex)
        return;
    const int drq = State.DrqList[index];
    int mask = 0;
    if (GetFreeDRQs(mask) && BitClear(mask, drq)) {
        MessageBox(Handle(), kDrqBusy.For(State.Language), AppTitle, MB_ICONWARNING);
        combo->SetItemIndex(State.SetupDrqIndex);
        return;
    }
    SetupDevice(true, false);
}

void TMainWindowForm::SetupDevice(bool light, bool warnOnBusyIrq)
{
    const bool wasRunning = State.Running != 0;
    // A light set-up of a board set up before keeps its name, as it keeps the caption.
    const std::string identityBefore = State.BoardIdentity;
    awaitingBoard_ = 0;
    try {
        State.BoardIdentity.clear();
        ComposeBoardCaption();
        TraceScope trace("SetupDevice");
        if (AcqTimerId) {
            KillTimer(Handle(), AcqTimerId);
            AcqTimerId = 0;
        }
        if (wasRunning) {
            ButtonRunClick(nullptr);
            Sleep(100);
        }
        State.DeviceReady = 0;
        if (State.ADC) {
            const int baseIndex = State.BaseList ? Settings->ComboBoxBase->ItemIndex() : -1;
            const int irqIndex = State.IrqList ? Settings->ComboBoxIRQ->ItemIndex() : -1;
            const int drqIndex = State.DrqList ? Settings->ComboBoxDRQ->ItemIndex() : -1;
            const int base = ListEntry(State.BaseList, State.BaseCount, baseIndex);
            // The IRQ list keeps its closing "no interrupt" entry beyond IrqCount.
            int irq = ListEntry(State.IrqList, State.IrqCount + 1, irqIndex);
            const int drq = ListEntry(State.DrqList, State.DrqCount, drqIndex);
            int mask = 0;
            if (irq > 1 && GetFreeIRQs(mask) && BitClear(mask, irq)) {
                irq = 0;
                State.SetupIrqIndex = State.DefaultIrqIndex;
            } else {
                State.SetupIrqIndex = irqIndex;
            }
            State.SetupDrqIndex = drqIndex;

            if (QWidget* plot = centralWidget())
                plot->repaint();
            int result = 0;
            {
                auto notice = std::make_unique<TBoardLoadScreenForm>(this);
                if (State.Language == 0 || State.Language == 1)
                    notice->LabelSetupMessage->setText(QText(kSetupNotice, State.Language));
                notice->show();
                notice->repaint();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

                if (irq != 0) {
                    const DriverNotifyRecord notify{Handle(), WM_DATA_READY, 0};
                    result = State.ADC->Setup(base, drq, static_cast<std::uint32_t>(irq) | ADC_IRQ_WITH_NOTIFY, &notify);
                    if (result == ADC_SETUP_IRQ_BUSY) {
                        if (warnOnBusyIrq)
                            WarnIRQBusy();
                        irq = 0;
                        result = State.ADC->Setup(base, drq, 0, nullptr);
                    }
                } else {
                    result = State.ADC->Setup(base, drq, 0, nullptr);
                }
                int speed = 0;
                if (State.ADC->Param(ADCP_USB_SPEED, &speed) != 1)
                    speed = 0;
                StatusBar1->SetPanelText(2, speed == 1 ? "USB 1.1" : speed == 2 ? "USB 2.0" : "");
            }

            const float* rates = nullptr;
            if (State.ADC->Param(ADCP_RATE_LIST, &rates) && rates) {
                int count = 0;
                State.RateCount = State.ADC->Param(ADCP_RATE_COUNT, &count) > 0 ? count : 0;
                State.RateList = const_cast<float*>(rates);
                State.MaxRate = rates[0];
            } else {
                float max = 0.0f;
                State.MaxRate = State.ADC->Param(ADCP_RATE_MAX, &max) >= 1 ? max : 1000.0f;
            }
            State.BurstRate = State.MinBurstRate = State.MaxRate * 0.5f;
            MakeInterfaces(2);
            TraceLine("\r\nSetup returned %d", result);
            StartHotPlugTimer();
            State.NotifyMode = irq;

            if (result < 1) {
                State.SetupDone = 0;
                if (result == ADC_SETUP_NOT_CONNECTED && State.HotPlug) {
                    State.DeviceConnected = 0;
                    TWarningWindowForm warning(this);
                    warning.SetLanguage(State.Language);
                    warning.Label1->setText(QText(kCheckConnection, State.Language));
                    ShowModal(warning);
                    // Only now: a check while the warning is up must not set the board up
                    // inside this set-up.
                    awaitingBoard_ = 1;
                } else if (result == ADC_SETUP_NO_CONTROLLER_INFO && State.HotPlug) {
                    State.DeviceConnected = 0;
                    MessageBox(Handle(), kNoControllerInfo.For(State.Language), AppTitle, MB_ICONWARNING);
                } else {
                    ShowEngineStatus(Localized(kSetupFailedStatus));
                    const DriverErrorText& entry = FindDriverErrorText(
                        result, State.Language == 1 ? DriverErrorTextsRussian : DriverErrorTextsEnglish,
                        DRIVER_ERROR_TEXT_COUNT);
                    const QString message =
                        QText(kSetupFailedMessage, State.Language).arg(QString::fromUtf8(entry.text)).arg(result);
                    SetCaption(QString::fromStdString(AppTitle));
                    MessageBox(Handle(), LimitUtf8(message.toStdString(), kMaxMessageBytes), AppTitle, MB_ICONERROR);
                }
            } else if (!Settings->CheckBoxTest->Checked() || State.ADC->Test() != 0) {
                State.DeviceConnected = 1;
                State.DeviceReady = 1;
                if (light && State.SetupDone) {
                    State.BoardIdentity = identityBefore;
                    ComposeBoardCaption();
                } else {
                    const char* name = nullptr;
                    if (!State.ADC->Param(ADCP_BOARD_NAME, &name))
                        name = nullptr;
                    unsigned serial = 0;
                    const bool hasSerial = State.ADC->Param(ADCP_SERIAL_NUMBER, &serial) == 1;
                    if (name && hasSerial) {
                        SetCaption(QString::fromStdString(AppTitle + " [" + name + " s/n " + std::to_string(serial)
                                                          + "]"));
                        State.BoardIdentity = std::string(name) + "\n№ " + std::to_string(serial) + "\n";
                    } else if (name) {
                        SetCaption(QString::fromStdString(AppTitle + " [" + name + "]"));
                        State.BoardIdentity = std::string(name) + "\n";
                    }
                    ComposeBoardCaption();
                    MakeInterfaces(2);
                    if (State.BaseList)
                        Settings->ComboBoxBase->SetItemIndex(baseIndex);
                    if (State.IrqList)
                        Settings->ComboBoxIRQ->SetItemIndex(State.SetupIrqIndex);
                    if (State.DrqList)
                        Settings->ComboBoxDRQ->SetItemIndex(State.SetupDrqIndex);
                    State.SetupDone = 1;
                }
                ShowEngineStatus(Localized(kSetupDone));
                // The configured board is set up at last: from now on its keys follow the window.
                const int device = Settings->ComboBoxDevice->ItemIndex();
                if (device >= 0 && device < MAX_DEVICES && State.ConfiguredBoard.Device() == State.DeviceNames[device])
                    State.ConfiguredBoard.Release();
                if (State.TrelixFactory)
                    State.TrelixFactory->CreateInstance("Setup", reinterpret_cast<std::intptr_t>(State.ADC));
            }
        }
    } catch (...) {
        TraceLine("\r\nException during setup");
        State.SetupDone = 0;
        ShowDriverInitError();
    }
    const bool ready = State.DeviceReady && State.ADC;
    ButtonRun->setEnabled(ready);
    if (ready && wasRunning)
        ButtonRunClick(nullptr);
}
