// The measurement-view page: which channels and which statistics the view shows, and the
// channel range offered there and for marker snapping.
#include "ui/MainWindowForm.h"
#include "ui/QtText.h"
#include "ui/SettingsWindowForm.h"
#include "ui/controls/FollowedField.h"
#include "ui/settings/ControlTag.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

namespace {

QScrollArea* ScrollBox(QWidget* parent)
{
    auto* box = Place(parent, new QScrollArea);
    auto* content = new QWidget;
    box->setWidget(content);
    box->setWidgetResizable(false);
    box->setMinimumHeight(110);
    return box;
}

constexpr int kBoxWidth = 110;

}  // namespace

void TSettingsWindowForm::BuildInfoViewPage()
{
    TabSheetInfoView = NewPage();
    AddPage(TabSheetInfoView, "Info View", 4);

    QWidget* top = Row(TabSheetInfoView);
    CheckBoxIVCalc = Place(top, new TCheckBox("Calculate"));
    BitBtnShowExtra = Place(top, new TBitBtn("Show"));
    RadioGroupShowAt = RadioGroup(top, "Show in", {"Oscilloscope", "Window"}, 1);
    FollowIndex(RadioGroupShowAt, State.ShowParamsAt);

    QWidget* lists = Row(TabSheetInfoView);
    GroupBoxIVChannels = Group(lists, "Channels");
    ScrollBoxChannels = ScrollBox(GroupBoxIVChannels);
    GroupBoxIVParams = Group(lists, "Parameters");
    ScrollBoxIVParams = ScrollBox(GroupBoxIVParams);
}

void TSettingsWindowForm::CreateInfoBoxes()
{
    QWidget* channels = ScrollBoxChannels->widget();
    for (int i = 0; i < static_cast<int>(InfoChannelBoxes.size()); ++i) {
        auto* box = new TCheckBox(QString(), channels);
        box->SetChecked(true);
        box->hide();
        box->resize(kBoxWidth, box->sizeHint().height());
        SetControlTag(box, i);
        InfoChannelBoxes[i] = box;
    }
    QWidget* params = ScrollBoxIVParams->widget();
    int top = 0;
    for (int i = 0; i < static_cast<int>(InfoParamBoxes.size()); ++i) {
        auto* box = new TCheckBox(QString(), params);
        box->SetChecked(true);
        box->setGeometry(0, top, kBoxWidth, box->sizeHint().height());
        SetControlTag(box, i);
        top += box->height();
        InfoParamBoxes[i] = box;
    }
    params->resize(kBoxWidth, top);
}

void TSettingsWindowForm::SetChannelRange(int first, int last)
{
    const auto inRange = [](int channel) { return channel >= 0 && channel < 32; };
    if (!inRange(first) || !inRange(last))
        return;
    if (first == InfoShownFirst && last == InfoShownLast)
        return;
    if (first > last)
        std::swap(first, last);
    InfoShownFirst = first;
    InfoShownLast = last;

    const int step = InfoChannelBoxes[0]->height();
    int top = 0;
    for (int i = 0; i < static_cast<int>(InfoChannelBoxes.size()); ++i) {
        TCheckBox* box = InfoChannelBoxes[i];
        const bool shown = i >= first && i <= last;
        box->setVisible(shown);
        if (shown) {
            box->move(0, top);
            top += step;
        }
    }
    ScrollBoxChannels->widget()->resize(kBoxWidth, top);

    for (TComboBox* combo : {CBSnapMkr1, CBSnapMkr2})
        FillSnapCombo(combo);
}

QString TSettingsWindowForm::SnapAutoText() const
{
    constexpr LocalText kAuto{"auto", "авто"};
    return QText(kAuto, Language);
}

void TSettingsWindowForm::FillSnapCombo(TComboBox* combo)
{
    const int previous = combo->ItemIndex();
    QStringList items{SnapAutoText()};
    for (int channel = InfoShownFirst; channel <= InfoShownLast; ++channel)
        items << QString::number(channel);
    combo->SetItems(items);
    combo->SetItemIndex(previous >= 0 && previous < items.size() ? previous : 0);
}

void TSettingsWindowForm::ParamBoxClick(QObject*)
{
    State.InfoLines = 0;
    for (std::size_t i = 0; i < InfoParamBoxes.size(); ++i)
        State.InfoLines |= InfoParamBoxes[i]->Checked() ? 1u << i : 0u;
    if (TMainWindowForm* main = MainForm()) {
        main->update();
        main->InvalidatePlot();
    }
    update();
}
