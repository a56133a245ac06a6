/*
 * Builds the measurement-view page: a Calculate box, a Show button and a place radio group on top,
 * then two scrolled lists of check boxes, one per board channel and one per statistics line.
 * CreateBoxes makes all boxes once; OfferChannels later shows only a range of channel boxes and
 * repacks them, while the statistics boxes keep their places. Each box reports through Report with
 * its channel or line index, and Show ticks boxes from MainWindowState, reading InfoLines as one
 * bit per statistics line. The list boxes get their texts only when SetLanguage runs.
 */
#include "ui/settings/InfoViewPage.h"

#include "ui/QtText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

namespace {

constexpr LocalText kChannelWord{" Channel", " Канал"};
// One name per statistics line, indexed like InfoParamBoxes and the bits of InfoLines.
constexpr LocalText kParamNames[kInfoStatisticsLines] = {
    {"Min", "Мин"}, {"Max", "Макс"}, {"Avg", "Среднее"}, {"RMS", "СКО"}, {"Ueff", "Uэфф"}};

// Width of every list box and of both scrolled contents, which are sized by hand because no layout
// places the boxes.
constexpr int kBoxWidth = 110;

QScrollArea* ScrollBox(QWidget* parent, const char* name)
{
    auto* box = Named(Place(parent, new QScrollArea), name);
    auto* content = new QWidget;
    box->setWidget(content);
    // Not resizable: the content keeps the size CreateBoxes and OfferChannels give it, so scroll
    // bars appear once the boxes outgrow the scroll area.
    box->setWidgetResizable(false);
    box->setMinimumHeight(110);
    return box;
}

TCheckBox* ListBox(QWidget* list, const QString& name)
{
    auto* box = new TCheckBox(QString(), list);
    box->setObjectName(name);
    // Starts ticked; Show overwrites the tick from the state.
    box->SetChecked(true);
    box->resize(kBoxWidth, box->sizeHint().height());
    return box;
}

}  // namespace

InfoViewPage::InfoViewPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* top = Row(this);
    CheckBoxIVCalc = Named(Place(top, new TCheckBox("Calculate")), "CheckBoxIVCalc");
    BitBtnShowExtra = Named(Place(top, new TBitBtn("Show")), "BitBtnShowExtra");
    RadioGroupShowAt = Named(RadioGroup(top, "Show in", {"Oscilloscope", "Window"}, 1), "RadioGroupShowAt");

    QWidget* lists = Row(this);
    GroupBoxIVChannels = Named(Group(lists, "Channels"), "GroupBoxIVChannels");
    ScrollBoxChannels = ScrollBox(GroupBoxIVChannels, "ScrollBoxChannels");
    GroupBoxIVParams = Named(Group(lists, "Parameters"), "GroupBoxIVParams");
    ScrollBoxIVParams = ScrollBox(GroupBoxIVParams, "ScrollBoxIVParams");
    CreateBoxes();

    CheckBoxIVCalc->OnClick = [this](QObject*) {
        Report("CheckBoxIVCalcClick", OnCalculateSwitched, CheckBoxIVCalc->Checked());
    };
    RadioGroupShowAt->OnClick = [this](QObject*) {
        Report("RadioGroupShowAtClick", OnShowAtChosen, RadioGroupShowAt->ItemIndex());
    };
    BitBtnShowExtra->OnClick = [this](QObject*) { Report("BitBtnShowExtraClick", OnShowExtraClicked); };
}

void InfoViewPage::CreateBoxes()
{
    for (int channel = 0; channel < MAX_CHANNELS; ++channel) {
        TCheckBox* box = ListBox(ScrollBoxChannels->widget(), QString("InfoChannelBox%1").arg(channel));
        // Hidden and left unplaced here; OfferChannels decides which channel boxes show and where.
        box->hide();
        // Channel is captured by value, so each box reports its own channel with its current tick.
        box->OnClick = [this, box, channel](QObject*) {
            Report("InfoChannelBoxClick", OnChannelSwitched, channel, box->Checked());
        };
        InfoChannelBoxes[static_cast<std::size_t>(channel)] = box;
    }
    QWidget* params = ScrollBoxIVParams->widget();
    int top = 0;
    for (int line = 0; line < kInfoStatisticsLines; ++line) {
        TCheckBox* box = ListBox(params, QString("InfoParamBox%1").arg(line));
        // Stacked at the running top: boxes 20 pixels tall sit at 0, 20, 40 and so on, and top
        // ends as the total height given to the content below.
        box->move(0, top);
        top += box->height();
        box->OnClick = [this, box, line](QObject*) { Report("ParamBoxClick", OnLineSwitched, line, box->Checked()); };
        InfoParamBoxes[static_cast<std::size_t>(line)] = box;
    }
    params->resize(kBoxWidth, top);
}

void InfoViewPage::Show(const MainWindowState& state)
{
    ShowChecked(CheckBoxIVCalc, state.CalcParams != 0);
    ShowIndex(RadioGroupShowAt, state.ShowParamsAt);
    for (int channel = 0; channel < MAX_CHANNELS; ++channel)
        ShowChecked(InfoChannelBoxes[static_cast<std::size_t>(channel)], state.InfoChannelTicked(channel));
    for (int line = 0; line < kInfoStatisticsLines; ++line)
        ShowChecked(InfoParamBoxes[static_cast<std::size_t>(line)], (state.InfoLines >> line & 1u) != 0);
}

void InfoViewPage::OfferChannels(int first, int last)
{
    // Every box uses the first box's height as the step, so CreateBoxes must have run first.
    const int step = InfoChannelBoxes[0]->height();
    int top = 0;
    for (int channel = 0; channel < MAX_CHANNELS; ++channel) {
        TCheckBox* box = InfoChannelBoxes[static_cast<std::size_t>(channel)];
        // With first 2 and last 3, channels 2 and 3 show at tops 0 and one step, every other box
        // is hidden, and the content shrinks to two steps.
        const bool offered = channel >= first && channel <= last;
        box->setVisible(offered);
        if (offered) {
            box->move(0, top);
            top += step;
        }
    }
    ScrollBoxChannels->widget()->resize(kBoxWidth, top);
}

std::vector<ControlText> InfoViewPage::LanguageTexts()
{
    constexpr TextPart Item = TextPart::Item;
    constexpr TextPart Hint = TextPart::Hint;
    return {
        {this, {"Info View", "Параметры"}, TextPart::PageCaption},
        {GroupBoxIVChannels, {"Channels", "Каналы"}},
        {GroupBoxIVParams, {"Parameters", "Параметры"}},
        {CheckBoxIVCalc, {"Calculate", "Вычислять"}},
        {BitBtnShowExtra, {"Show", "Окно"}},
        {BitBtnShowExtra, {"Show extra information", "Показать дополнительную информацию"}, Hint},
        {RadioGroupShowAt, {"Show in", "Показывать в"}},
        {RadioGroupShowAt, {"Oscilloscope", "Осциллографе"}, Item, 0},
        {RadioGroupShowAt, {"Window", "Окне"}, Item, 1},
    };
}

void InfoViewPage::SetLanguage(int language)
{
    for (int channel = 0; channel < MAX_CHANNELS; ++channel)
        InfoChannelBoxes[static_cast<std::size_t>(channel)]->setText(QString::number(channel)
                                                                     + QText(kChannelWord, language));
    for (int line = 0; line < kInfoStatisticsLines; ++line)
        InfoParamBoxes[static_cast<std::size_t>(line)]->setText(QText(kParamNames[line], language));
    const ControlText hints[] = {
        {CheckBoxIVCalc,
         {"Calculate parameters|Measure the signal parameters of every block",
          "Вычислять параметры|Измерять параметры сигнала в каждом блоке"},
         TextPart::Hint},
        {RadioGroupShowAt,
         {"Where to show|Show the parameters over the plot or in their own window",
          "Где показывать|Показывать параметры поверх графика или в отдельном окне"},
         TextPart::Hint},
    };
    for (const ControlText& hint : hints)
        ApplyControlText(hint, language);
}
