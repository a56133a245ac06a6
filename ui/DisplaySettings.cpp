// The settings window's display choices (grid, zoom, vertical scale, input range) turned
// into the display state, and the zero button.
#include "quorvi/ILUPANEL.h"
#include "ui/MainWindowForm.h"

#include <QLayout>

#include <algorithm>
#include <cmath>

namespace {

// The input range typed into the range combo box ("2,5" or "2.5"); 0 when it is none.
float TypedInputRange(const QString& text)
{
    bool ok = false;
    const float range = QString(text).replace(',', '.').trimmed().toFloat(&ok);
    return ok && std::isfinite(range) && range > 0.0f ? range : 0.0f;
}

}  // namespace

void TMainWindowForm::BindDisplaySettings()
{
    TSettingsWindowForm& s = *Settings;
    for (TUpDown* upDown : {s.UpDownXCells, s.UpDownYCells, s.UpDownZoomPct}) {
        if (!upDown->OnChange)
            upDown->OnChange = [this](QObject* sender) { ApplyDisplaySettings(sender); };
    }
    if (!s.RadioGroupYScale->OnClick)
        s.RadioGroupYScale->OnClick = [this](QObject* sender) { YScaleChange(sender); };
    if (!s.ComboBoxSencivity->OnChange)
        s.ComboBoxSencivity->OnChange = [this](QObject* sender) { SensitivityChange(sender); };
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

void TMainWindowForm::YScaleChange(QObject*)
{
    TSettingsWindowForm& s = *Settings;
    const int scale = s.RadioGroupYScale->ItemIndex();
    if (scale == 0) {
        if (AdcBits > 0 && AdcBits < 32)
            UnitsPerCode = static_cast<float>(1u << (AdcBits - 1));
    } else if (scale == 1 || scale == 2) {
        const int selected = s.ComboBoxSencivity->ItemIndex();
        if (selected < 0 || selected >= RangeCount) {
            const float typed = TypedInputRange(s.ComboBoxSencivity->Text());
            if (typed > 0.0f)
                InputRange = typed;
        } else {
            InputRange = RangeList[selected];
        }
        UnitsPerCode = AppliedGain != 0 && GainList ? InputRange / static_cast<float>(AppliedGain) : InputRange;
        if (scale == 2)
            UnitsPerCode *= 1000.0f;
    }
    update();
}

void TMainWindowForm::SensitivityChange(QObject*)
{
    const int selected = Settings->ComboBoxSencivity->ItemIndex();
    if (selected >= 0 && selected < RangeCount) {
        InputRange = RangeList[selected];
        UnitsPerCode = AppliedGain != 0 && GainList ? InputRange / static_cast<float>(AppliedGain) : InputRange;
    }
    update();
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
