// Setting the loaded board driver up with the chosen base address, DMA channel and
// interrupt, and guarding the choice of resources that another device holds.
#include "engine/DriverSetup.h"

#include "engine/Trace.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/sleep.h"
#include "quorvi/AdcParamCodes.h"
#include "quorvi/IADCDevice.h"
#include "ui/MainWindowForm.h"
#include "ui/NoticeWindows.h"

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
    {-6, "Requested DRQ already used"},
    {-7, "Requested IRQ already used"},
    {-10, "No virtual driver Ferroquad.dll"},
    {-11, "Invalid version of the virtual driver Ferroquad.dll"},
    {-12, "FPGA chip is not loaded"},
    {-20, "Parameters of the measurement are not specified"},
    {-13, "Driver have not been configured"},
    {-14, "Failed to upload FPGA chip"},
    {-15, "Failed to upload DSP program"},
    {-16, "Invalid or not present DSP program file"},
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
    return ADC && ADC->Param(ADCP_FREE_IRQ_MASK, &mask) > 0;
}

bool TMainWindowForm::GetFreeDRQs(int& mask)
{
    return ADC && ADC->Param(ADCP_FREE_DRQ_MASK, &mask) > 0;
}

void TMainWindowForm::WarnIRQBusy()
{
    MessageBox(Handle(),
               Language == 1 ? "Выбранное прерывание занято другим устройством\n"
                               "Из-за этого возможна некорректная работа программы\n"
                               "Поэтому данное прерывание не будет использовано"
                             : "Selected interrupt request level is used by some\n"
                               "another device. This may cause incorrect functioning\n"
                               "of the application. That is why this interruptwill not be applied.",
               AppTitle, MB_ICONWARNING);
}

void TMainWindowForm::SetupDevice(QObject* sender)
{
    if (sender == Settings->ComboBoxIRQ) {
        ChangeIRQ();
    } else if (sender == Settings->ComboBoxDRQ) {
        ChangeDRQ();
    } else {
        const bool light = sender == Settings->ComboBoxBase && !(DeviceCaps & ADCCAP_ALL_CHANNELS);
        SetupDevice(light, false);
    }
}

void TMainWindowForm::ChangeIRQ()
{
    TComboBox* combo = Settings->ComboBoxIRQ;
    const int index = combo->ItemIndex();
    if (!ADC || !IrqList || SetupIrqIndex < 0 || index < 0 || index > IrqCount || index == SetupIrqIndex)
        return;
    const int irq = IrqList[index];
    int mask = 0;
    if (irq > 1 && GetFreeIRQs(mask) && BitClear(mask, irq)) {
        WarnIRQBusy();
        if (SetupDone || DefaultIrqIndex < 0) {
            combo->SetItemIndex(SetupIrqIndex);
            return;
        }
        combo->SetItemIndex(DefaultIrqIndex);
    }
    SetupDevice(true, true);
}

void TMainWindowForm::ChangeDRQ()
{
    TComboBox* combo = Settings->ComboBoxDRQ;
    const int index = combo->ItemIndex();
    if (!ADC || !DrqList || SetupDrqIndex < 0 || index < 0 || index >= DrqCount || index == SetupDrqIndex)
        return;
    const int drq = DrqList[index];
    int mask = 0;
    if (GetFreeDRQs(mask) && BitClear(mask, drq)) {
        MessageBox(Handle(),
                   Language == 1 ? "Выбранный канал ПДП занят другим устройством,\n"
                                   "из-за чего возможна некорректная работа программы,\n"
                                   "Этот канал ПДП использован не будет."
                                 : "Selected DMA channel is in use by some another\n"
                                   "device. This may cause incorrect functioning of\n"
                                   "the application. So it will not be applied.",
                   AppTitle, MB_ICONWARNING);
        combo->SetItemIndex(SetupDrqIndex);
        return;
    }
    SetupDevice(true, false);
}

void TMainWindowForm::SetupDevice(bool light, bool warnOnBusyIrq)
{
    const bool wasRunning = Running != 0;
    try {
        BoardCaption = Language == 0 ? "Not connected.\n" : "Не подключено.\n";
        BoardCaption += LibraryVersion;
        TraceScope trace("SetupDevice");
        if (AcqTimerId) {
            KillTimer(Handle(), AcqTimerId);
            AcqTimerId = 0;
        }
        if (wasRunning) {
            ButtonRunClick(nullptr);
            Sleep(100);
        }
        DeviceReady = 0;
        if (ADC) {
            const int baseIndex = BaseList ? Settings->ComboBoxBase->ItemIndex() : -1;
            const int irqIndex = IrqList ? Settings->ComboBoxIRQ->ItemIndex() : -1;
            const int drqIndex = DrqList ? Settings->ComboBoxDRQ->ItemIndex() : -1;
            const int base = ListEntry(BaseList, BaseCount, baseIndex);
            // The IRQ list keeps its closing "no interrupt" entry beyond IrqCount.
            int irq = ListEntry(IrqList, IrqCount + 1, irqIndex);
            const int drq = ListEntry(DrqList, DrqCount, drqIndex);
            int mask = 0;
            if (irq > 1 && GetFreeIRQs(mask) && BitClear(mask, irq)) {
                irq = 0;
                SetupIrqIndex = DefaultIrqIndex;
            } else {
                SetupIrqIndex = irqIndex;
            }
            SetupDrqIndex = drqIndex;

            if (QWidget* plot = centralWidget())
                plot->repaint();
            int result = 0;
            {
                auto notice = std::make_unique<TBoardLoadScreenForm>(this);
                if (Language == 0)
                    notice->LabelSetupMessage->setText("Device initialization can take some time. Please wait...");
                else if (Language == 1)
                    notice->LabelSetupMessage->setText(QString::fromUtf8(
                        "Инициализация устройства может занять некоторое время. Пожалуйста, подождите..."));
                notice->show();
                notice->repaint();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

                if (irq != 0) {
                    const DriverNotifyRecord notify{Handle(), WM_DATA_READY, 0};
                    result = ADC->Setup(base, drq, static_cast<std::uint32_t>(irq) | ADC_IRQ_WITH_NOTIFY, &notify);
                    if (result == ADC_SETUP_IRQ_BUSY) {
                        if (warnOnBusyIrq)
                            WarnIRQBusy();
                        irq = 0;
                        result = ADC->Setup(base, drq, 0, nullptr);
                    }
                } else {
                    result = ADC->Setup(base, drq, 0, nullptr);
                }
                int speed = 0;
                if (ADC->Param(ADCP_USB_SPEED, &speed) != 1)
                    speed = 0;
                StatusBar1->SetPanelText(2, speed == 1 ? "USB 1.1" : speed == 2 ? "USB 2.0" : "");
            }

            const float* rates = nullptr;
            if (ADC->Param(ADCP_RATE_LIST, &rates) && rates) {
                int count = 0;
                RateCount = ADC->Param(ADCP_RATE_COUNT, &count) > 0 ? count : 0;
                RateList = const_cast<float*>(rates);
                MaxRate = rates[0];
            } else {
                float max = 0.0f;
                MaxRate = ADC->Param(ADCP_RATE_MAX, &max) >= 1 ? max : 1000.0f;
            }
            BurstRate = MinBurstRate = MaxRate * 0.5f;
            MakeInterfaces(2);
            TraceLine("\r\nSetup returned %d", result);
            StartHotPlugTimer();
            NotifyMode = irq;

            if (result < 1) {
                SetupDone = 0;
                if (result == ADC_SETUP_NOT_CONNECTED && HotPlug) {
                    DeviceConnected = 0;
                    TWarningWindowForm warning(this);
                    warning.Label1->setText(QString::fromUtf8(
                        Language == 1 ? "Проверьте подключение внешнего устройства:\n"
                                        "включено ли питание и подключены ли правильно\n"
                                        "все необходимые кабели, пожалуйтса!"
                                      : "Please check the connection of the external\n"
                                        "device: is the power on or are all of\n"
                                        "the necessary cables plugged in properly"));
                    ShowModal(warning);
                } else if (result == ADC_SETUP_NO_CONTROLLER_INFO && HotPlug) {
                    DeviceConnected = 0;
                    MessageBox(Handle(),
                               Language == 1 ? "Не удалось получить сведения о контроллере\n"
                                               "интерфейса внешнего устройства. Проверьте,\n"
                                               "пожалуйтса, настройки контроллера в BIOS."
                                             : "Device driver failed to acquire information about\n"
                                               "the controller of the external device. Please check\n"
                                               "out settings of the controller in BIOS.",
                               AppTitle, MB_ICONWARNING);
                } else {
                    const bool russian = Language == 1;
                    ShowEngineStatus(russian ? QString::fromUtf8("Не удалось настроить драйвер")
                                             : QString("Can not setup device driver!"));
                    const DriverErrorText& entry = FindDriverErrorText(
                        result, russian ? DriverErrorTextsRussian : DriverErrorTextsEnglish, DRIVER_ERROR_TEXT_COUNT);
                    std::string message = russian ? "При настройке драйвера произошла ошибка:\n\""
                                                  : "Driver's error message:\n\"";
                    message += entry.text;
                    message += russian ? "\"\nс кодом " : "\"\nwith the code ";
                    message += std::to_string(result);
                    setWindowTitle(QString::fromStdString(AppTitle));
                    MessageBox(Handle(), LimitUtf8(message, kMaxMessageBytes), AppTitle, MB_ICONERROR);
                }
            } else if (!Settings->CheckBoxTest->Checked() || ADC->Test() != 0) {
                DeviceConnected = 1;
                DeviceReady = 1;
                if (!(light && SetupDone)) {
                    const char* name = nullptr;
                    if (!ADC->Param(ADCP_BOARD_NAME, &name))
                        name = nullptr;
                    unsigned serial = 0;
                    const bool hasSerial = ADC->Param(ADCP_SERIAL_NUMBER, &serial) == 1;
                    BoardCaption.clear();
                    if (name && hasSerial) {
                        setWindowTitle(QString::fromStdString(AppTitle + " [" + name + " s/n " + std::to_string(serial)
                                                              + "]"));
                        BoardCaption = std::string(name) + "\n№ " + std::to_string(serial) + "\n";
                    } else if (name) {
                        setWindowTitle(QString::fromStdString(AppTitle + " [" + name + "]"));
                        BoardCaption = std::string(name) + "\n";
                    }
                    BoardCaption += LibraryVersion;
                    MakeInterfaces(2);
                    if (BaseList)
                        Settings->ComboBoxBase->SetItemIndex(baseIndex);
                    if (IrqList)
                        Settings->ComboBoxIRQ->SetItemIndex(SetupIrqIndex);
                    if (DrqList)
                        Settings->ComboBoxDRQ->SetItemIndex(SetupDrqIndex);
                    SetupDone = 1;
                }
                ShowEngineStatus(Language == 1 ? QString::fromUtf8("Драйвер настроен успешно")
                                               : QString("Device driver setup is ok"));
                // The configured board is set up at last: from now on its keys follow the window.
                const int device = Settings->ComboBoxDevice->ItemIndex();
                if (device >= 0 && device < MAX_DEVICES && ConfiguredBoard.Device() == DeviceNames[device])
                    ConfiguredBoard.Release();
                if (TrelixFactory)
                    TrelixFactory->CreateInstance("Setup", reinterpret_cast<std::intptr_t>(ADC));
            }
        }
    } catch (...) {
        TraceLine("\r\nException during setup");
        SetupDone = 0;
        ShowDriverInitError();
    }
    const bool ready = DeviceReady && ADC;
    ButtonRun->setEnabled(ready);
    if (ready && wasRunning)
        ButtonRunClick(nullptr);
}
