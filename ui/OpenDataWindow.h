#pragma once
// Asks for the parameters of a sample file that its description does not fully give: channel
// order and number, rate, bits, a data shift, the input range and whether the rate is the
// total over all channels.
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/UpDown.h"
#include "ui/settings/DevicePage.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

#include <vector>

struct MainWindowState;

class TOpenDataWindowForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxChannels = 32;

    // A range typed here becomes the records' input range and the sixth range of the device
    // page's range list, which shows it.
    TOpenDataWindowForm(MainWindowState& state, DevicePage* devicePage, QWidget* owner);

    // Bit 0x1: channel order, 0x2: channel count, 0x4: rate.
    void EnableFields(int mask, bool enable);
    // Only the lowest set bit counts: 0x1 order (int), 0x2 channel count (int), 0x4 rate (float).
    void SetFields(int mask, const void* value);
    // Shows an input range in volts.
    void ShowRange(float range);
    // ChannelCount := the number in Edit1 + step, kept within 1..32; a text that is not a
    // number changes nothing.
    void StepChannelCount(int step);
    void Edit1Change(QObject* sender);
    void UpDown1Click(int step);
    // False (the window stays open) when the rate field holds no rate from 1 mHz to 10 GHz; it
    // then shows 1000.
    bool FormClose();
    void OnChangeRange(QObject* sender);
    // 0 and 2 English, 1 Russian; the numbers shown take the language's decimal point.
    void SetLanguage(int language);
    // The texts of the window's controls in English and Russian.
    std::vector<ControlText> LanguageTexts();

    // The dialog closes only when FormClose allows it.
    void done(int result) override;

    QLabel* Label4;
    TComboBox* ComboBox2;  // 0 descending, 1 ascending
    QLabel* Label2;
    TEdit* Edit1;
    TUpDown* UpDown1;
    QLabel* Label3;
    TEdit* Edit2;
    QLabel* LabelBitNumber;
    TEdit* EditBitNumber;
    TUpDown* UpDownBitNumber;
    QLabel* LabelShift;
    TEdit* EditShift;
    TUpDown* UpDownShift;
    QLabel* LabelRange;
    TComboBox* ComboBoxRange;
    TCheckBox* IsSignedBox;
    TCheckBox* MultiplexBox;
    TBitBtn* BitBtn2;

    int ChannelCount = 1;
    float SamplingRate = 1000.0f;

private:
    void ShowChannelCount();
    void ShowDeviceRange(int entry, float range);

    MainWindowState& state_;
    QPointer<DevicePage> devicePage_;
    bool showingCount_ = false;
    int language_ = 0;
};

// Made with the main window as owner on first use; gone with it.
extern QPointer<TOpenDataWindowForm> OpenDataWindow;

// A number as a person types it: "." or "," as the decimal point, blanks around allowed.
bool ParseTypedNumber(const QString& text, double* value);
