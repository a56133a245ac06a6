// The settings window's display choices (grid, fonts, zoom, spectrum floor, vertical scale,
// input range) turned into the display state, and the zero button.
#include "Classes/engvalue.h"
#include "engine/LocalText.h"
#include "platform/qt/dialogs.h"
#include "quorvi/ILUPANEL.h"
#include "ui/MainWindowForm.h"

#include <QLayout>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxRanges = 32;
// A full range list makes room by dropping this entry; the ones before it always stay.
constexpr int kFirstDroppedRange = 5;

constexpr LocalText kNotARangeText{"'%1' is not a valid input range in volts",
                                  "'%1' не является допустимым входным диапазоном в вольтах"};

// The input range typed into the range combo box ("2,5" or "2.5"); 0 when it is no range
// above 0.
float TypedInputRange(const QString& text)
{
    bool ok = false;
    const float range = QString(text).replace(',', '.').trimmed().toFloat(&ok);
    return ok && std::isfinite(range) && range > 0.0f ? range : 0.0f;
}

// Volts (or, times 1000, millivolts) at the top of the Y axis for an input range.
float UnitsOfRange(const TMainWindowForm& f, float range)
{
    return f.AppliedGain != 0 && f.GainList ? range / static_cast<float>(f.AppliedGain) : range;
}

bool IsListedRange(const TMainWindowForm& f, int index)
{
    return index >= 0 && index < std::clamp(f.RangeCount, 0, kMaxRanges);
}

// The range chosen in the combo box: a listed one, or a new entry at the end of the list (a
// full list drops its sixth entry first).
void ChooseRange(TMainWindowForm& f, float range)
{
    TComboBox* combo = f.Settings->ComboBoxSencivity;
    int count = std::clamp(f.RangeCount, 0, kMaxRanges);
    for (int i = 0; i < count; ++i) {
        if (f.RangeList[i] == range) {
            combo->SetItemIndex(i);
            return;
        }
    }
    if (count < kMaxRanges) {
        ++count;
    } else {
        if (combo->ItemCount() > kFirstDroppedRange)
            combo->removeItem(kFirstDroppedRange);
        std::copy(f.RangeList + kFirstDroppedRange + 1, f.RangeList + kMaxRanges, f.RangeList + kFirstDroppedRange);
    }
    f.RangeCount = count;
    f.RangeList[count - 1] = range;
    combo->insertItem(count - 1, QString::fromStdString(FormatWithPicture(range, "#####.###")));
    combo->SetItemIndex(count - 1);
}

// The range box as a typed range: editing its text leaves no list item chosen, and Enter
// presses ButtonSetAxis, which takes the text; Enter never adds an item of its own.
void TakeTypedRanges(TComboBox* combo, TBitBtn* setButton)
{
    combo->setInsertPolicy(QComboBox::NoInsert);
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return;
    QObject::connect(edit, &QLineEdit::returnPressed, setButton, &QPushButton::click);
    QObject::connect(edit, &QLineEdit::textEdited, combo, [combo, edit](const QString& text) {
        if (combo->ItemIndex() < 0)
            return;
        const int cursor = edit->cursorPosition();
        combo->SetItemIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    });
}

}  // namespace

void TMainWindowForm::BindDisplaySettings()
{
    TSettingsWindowForm& s = *Settings;
    const auto handler = [this](void (TMainWindowForm::*method)(QObject*)) {
        return [this, method](QObject* sender) { (this->*method)(sender); };
    };
    for (TUpDown* upDown : {s.UpDownXCells, s.UpDownYCells, s.UpDownZoomPct})
        upDown->OnChange = handler(&TMainWindowForm::ApplyDisplaySettings);
    s.UpDownFont->OnChange = handler(&TMainWindowForm::UpDownFontClick);
    s.UpDownDB->OnChange = handler(&TMainWindowForm::UpDownDBClick);
    s.RadioGroupYScale->OnClick = handler(&TMainWindowForm::YScaleChange);
    s.ComboBoxSencivity->OnChange = handler(&TMainWindowForm::SensitivityChange);
    s.ButtonSetAxis->OnClick = handler(&TMainWindowForm::SetManualInputRange);
    TakeTypedRanges(s.ComboBoxSencivity, s.ButtonSetAxis);

    s.ComboBoxWindow->OnChange = handler(&TMainWindowForm::ComboBoxWindowChange);
    s.UpDownAV->OnChange = handler(&TMainWindowForm::UpDownAVClick);
    s.RadioGroupFFTAmpMode->OnClick = handler(&TMainWindowForm::FFTAmpModeClick);
    s.CheckBoxIVCalc->OnClick = handler(&TMainWindowForm::CheckBoxIVCalcClick);
    s.BitBtnM1Hide->OnClick = handler(&TMainWindowForm::HideMarker1Click);
    s.BitBtnM2Hide->OnClick = handler(&TMainWindowForm::HideMarker2Click);
    s.BitBtnApplyClrs->OnClick = handler(&TMainWindowForm::BitBtnApplyClrsClick);
    s.OnSaveDataAsReadyChange = [this](bool flag, int mode) { SaveDataAsReadyChange(flag, mode); };
}

void TMainWindowForm::ApplyDisplaySettings(QObject*)
{
    TSettingsWindowForm& s = *Settings;
    YCells = s.UpDownYCells->Position();
    DisplayStyle.YCells = YCells;
    s.LabelYCells->setText(QString::number(YCells));
    XCells = s.UpDownXCells->Position();
    DisplayStyle.XCells = XCells;
    s.LabelXCells->setText(QString::number(XCells));
    int zoom = s.UpDownZoomPct->Position();
    if (!LabelZoomPct) {
        LabelZoomPct = new QLabel(s.GroupBoxZoomPct);
        if (s.GroupBoxZoomPct->layout())
            s.GroupBoxZoomPct->layout()->addWidget(LabelZoomPct);
    }
    LabelZoomPct->setText(QString::number(100 - zoom) + "%");
    for (ILUPANEL* display : {Display, DisplayAA}) {
        if (!display)
            continue;
        display->SetStyle(&DisplayStyle);
        display->Param(DISP_ZOOM_PERCENT, &zoom);
    }
    repaint();
}

void TMainWindowForm::UpDownFontClick(QObject*)
{
    if (!Display && !DisplayAA)
        return;
    const TUpDown* font = Settings->UpDownFont;
    DisplayStyle.FontSize = std::clamp(font->Position(), font->minimum(), font->maximum());
    for (ILUPANEL* display : {Display, DisplayAA})
        if (display)
            display->SetStyle(&DisplayStyle);
    Settings->LabelAxisFont->setText(QString::number(DisplayStyle.FontSize));
    InvalidatePlotArea();
}

void TMainWindowForm::UpDownDBClick(QObject*)
{
    Settings->LabelDB->setText(QString::number(Settings->UpDownDB->Position()) + "db");
    if (SpectrumMode)
        TrackBarChange(nullptr);
}

void TMainWindowForm::YScaleChange(QObject*)
{
    TSettingsWindowForm& s = *Settings;
    const int scale = s.RadioGroupYScale->ItemIndex();
    if (scale == 0) {
        if (AdcBits > 0 && AdcBits < 32)
            UnitsPerCode = static_cast<float>(1u << (AdcBits - 1));
    } else if (scale == 1 || scale == 2) {
        const int selected = s.ComboBoxSencivity->ItemIndex();
        if (IsListedRange(*this, selected))
            InputRange = RangeList[selected];
        else
            SetManualInputRange(nullptr);
        UnitsPerCode = UnitsOfRange(*this, InputRange);
        if (scale == 2)
            UnitsPerCode *= 1000.0f;
    }
    InvalidatePlotArea();
}

void TMainWindowForm::SensitivityChange(QObject*)
{
    const int selected = Settings->ComboBoxSencivity->ItemIndex();
    if (IsListedRange(*this, selected)) {
        InputRange = RangeList[selected];
        UnitsPerCode = UnitsOfRange(*this, InputRange);
    }
    InvalidatePlotArea();
}

void TMainWindowForm::SetManualInputRange(QObject* sender)
{
    TSettingsWindowForm& s = *Settings;
    if (IsListedRange(*this, s.ComboBoxSencivity->ItemIndex()))
        return;
    const QString text = s.ComboBoxSencivity->Text();
    const float range = TypedInputRange(text);
    if (range <= 0.0f) {
        if (sender == s.ButtonSetAxis) {
            const QString message = kNotARangeText.Text(Language).arg(text);
            MessageBox(Handle(), message.toStdString(), AppTitle, MB_OK | MB_ICONERROR);
        }
        return;
    }
    InputRange = range;
    const int scale = s.RadioGroupYScale->ItemIndex();
    if (scale == 1 || scale == 2)
        UnitsPerCode = UnitsOfRange(*this, range) * (scale == 2 ? 1000.0f : 1.0f);
    ChooseRange(*this, range);
    InvalidatePlotArea();
}

void TMainWindowForm::XScaleChange(QObject*)
{
}

void TMainWindowForm::SpdBtnZeroClick(QObject*)
{
    if (DragMode && DragAllChannels) {
        std::fill(std::begin(ChannelOffset), std::end(ChannelOffset), 0.0f);
        std::fill(std::begin(ChannelOffsetShown), std::end(ChannelOffsetShown), 0.0f);
    } else if (DragMode) {
        if (DragChannel >= 0 && DragChannel < MAX_CHANNELS)
            ChannelOffset[DragChannel] = 0.0f;
        const int position = ReverseChannels ? AppliedFirstChannel + ChannelCount - 1 - DragChannel
                                             : DragChannel - AppliedFirstChannel;
        if (position >= 0 && position < MAX_CHANNELS)
            ChannelOffsetShown[position] = 0.0f;
    } else {
        ScrollOffset = 0;
        ScrollBar2->setValue(0);
    }
    RefreshPlot();
}
