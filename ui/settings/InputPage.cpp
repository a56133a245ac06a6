/*
 * Builds the input page, which shows one pair of board channels at a time: a pair combo, impedance
 * and per-channel coupling groups, offset edits with slider buttons, and burst, external-start and
 * differential boxes. Show picks the pair from MainWindowState and maps the page's two slots onto
 * channels 2*pair and 2*pair+1, retitling them; coupling, offset and slider events report the
 * slot, 0 or 1, not the board channel. ShowChannelPairs sets how many pairs the combo lists and
 * takes effect at the next Show. The Offer methods enable control groups from outside, and
 * BurstRateSliderCorner places the burst-rate slider.
 */
#include "ui/settings/InputPage.h"

#include "engine/ConfigKeys.h"
#include "ui/QtText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/SettingsTexts.h"

#include <QScreen>

using namespace settings_layout;

namespace {

// Compared with the key OnKeyPress receives; any other key passes without a report.
constexpr int kEnterKey = 13;

QStringList PairItems(int pairCount, int language)
{
    const QString prefix = QText(ChannelPairPrefix, language);
    QStringList items;
    for (int i = 0; i < pairCount; ++i)
        items << prefix + QString::number(2 * i) + "-" + QString::number(2 * i + 1);
    return items;
}

}  // namespace

InputPage::InputPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* front = Row(this);
    RadioGroupInResistance = Named(RadioGroup(front, "In-resist", {"1M", "50"}, 0), "RadioGroupInResistance");
    // Impedance and coupling start disabled; OfferImpedance and OfferCoupling turn them on from
    // outside.
    RadioGroupInResistance->setEnabled(false);
    cbChannelPairSelect = Named(Combo(front, {}), "cbChannelPairSelect");
    RGISCh0 = Named(RadioGroup(front, "Ch0", {"DC", "AC"}, 0), "RGISCh0");
    RGISCh1 = Named(RadioGroup(front, "Ch1", {"DC", "AC"}, 0), "RGISCh1");
    RGISCh0->setEnabled(false);
    RGISCh1->setEnabled(false);

    GroupBoxOffset = Named(Group(this, "Offset", true), "GroupBoxOffset");
    LabelOffset0 = Named(Label(GroupBoxOffset, "0"), "LabelOffset0");
    EditOfs0 = Named(Place(GroupBoxOffset, new TEdit), "EditOfs0");
    EditOfs0->SetText("0");
    ButtonSetOfs0 = Named(SliderButton(GroupBoxOffset), "ButtonSetOfs0");
    LabelOffset1 = Named(Label(GroupBoxOffset, "1"), "LabelOffset1");
    EditOfs1 = Named(Place(GroupBoxOffset, new TEdit), "EditOfs1");
    EditOfs1->SetText("0");
    ButtonSetOfs1 = Named(SliderButton(GroupBoxOffset), "ButtonSetOfs1");

    GroupBoxMode = Named(Group(this, "Mode", true), "GroupBoxMode");
    CheckBoxPack = Named(Place(GroupBoxMode, new TCheckBox("Birst")), "CheckBoxPack");
    SpeedButtonBirstFreq = Named(Place(GroupBoxMode, new TSpeedButton("F")), "SpeedButtonBirstFreq");
    SpeedButtonBirstFreq->SetGroupIndex(1);
    SpeedButtonBirstFreq->SetAllowAllUp(true);
    // Starts disabled until OfferBurstRate turns it on; RaiseBurstRateButton releases it with
    // SetDown(false).
    SpeedButtonBirstFreq->setEnabled(false);
    CBExtStart = Named(Place(GroupBoxMode, new TCheckBox("Ext. Start")), "CBExtStart");
    CBDifferential = Named(Place(GroupBoxMode, new TCheckBox("Differential")), "CBDifferential");

    cbChannelPairSelect->OnChange = [this](QObject*) {
        Report("ChannelPairChange", OnPairChosen, cbChannelPairSelect->ItemIndex());
    };
    // The slot, 0 or 1, is reported with the index; the board channel is 2*pair plus this slot.
    RGISCh0->OnClick = [this](QObject*) { Report("Input0Change", OnCouplingChosen, 0, RGISCh0->ItemIndex()); };
    RGISCh1->OnClick = [this](QObject*) { Report("Input1Change", OnCouplingChosen, 1, RGISCh1->ItemIndex()); };
    RadioGroupInResistance->OnClick = [this](QObject*) {
        Report("ResistChange", OnImpedanceChosen, RadioGroupInResistance->ItemIndex());
    };
    CheckBoxPack->OnClick = [this](QObject*) { Report("CheckBoxPackClick", OnBurstSwitched, CheckBoxPack->Checked()); };
    SpeedButtonBirstFreq->OnClick = [this](QObject*) { Report("BurstFreqClick", OnBurstRateClicked); };
    CBExtStart->OnClick = [this](QObject*) { Report("ExtStartClick", OnExternalStartSwitched, CBExtStart->Checked()); };
    CBDifferential->OnClick = [this](QObject*) {
        Report("DifferentialClick", OnDifferentialSwitched, CBDifferential->Checked());
    };
    ConnectEdits();
}

void InputPage::ConnectEdits()
{
    TEdit* edits[] = {EditOfs0, EditOfs1};
    TBitBtn* buttons[] = {ButtonSetOfs0, ButtonSetOfs1};
    // One loop wires both offset rows alike; each lambda captures its own slot index, edit and
    // button.
    for (int input = 0; input < 2; ++input) {
        TEdit* edit = edits[input];
        edit->OnChange = [this, input, edit](QObject*) {
            Report("OffsetChange", OnOffsetTyped, input, edit->Text().toStdString());
        };
        // Only Enter reports, and with neither slot nor text.
        edit->OnKeyPress = [this](QObject*, int key) {
            if (key == kEnterKey)
                Report("OffsetKeyPress", OnOffsetEntered);
        };
        TBitBtn* button = buttons[input];
        button->OnClick = [this, input, button](QObject*) {
            Report("OffsetSliderClick", OnOffsetSliderClicked, input, button);
        };
    }
}

void InputPage::Show(const MainWindowState& state)
{
    // Slots, captions and the combo all follow this one pair: pair 1 fills the page from channels
    // 2 and 3.
    const int pair = ShownChannelPair(state);
    ShowPairList(state.Language, pair);
    ShowCaptions(state.Language, pair);
    ShowIndex(RGISCh0, state.InputCoupling[2 * pair]);
    ShowIndex(RGISCh1, state.InputCoupling[2 * pair + 1]);
    // A single impedance group is shown from the pair's first channel only.
    ShowIndex(RadioGroupInResistance, state.InputImpedance[2 * pair]);
    // The tool tip changes only when ImpedanceHint gives a hint; otherwise the earlier tip stays.
    if (const LocalText* hint = ImpedanceHint(state.DefaultImpedance))
        RadioGroupInResistance->setToolTip(QText(*hint, state.Language));
    ShowText(EditOfs0, QString::number(state.InputOffset[2 * pair]));
    ShowText(EditOfs1, QString::number(state.InputOffset[2 * pair + 1]));
    ShowChecked(CheckBoxPack, state.PackMode != 0);
    ShowChecked(CBExtStart, state.ExternalStart != 0);
    ShowChecked(CBDifferential, state.Differential != 0);
}

void InputPage::ShowPairList(int language, int pair)
{
    ShowItems(cbChannelPairSelect, PairItems(pairCount_, language));
    // A pair beyond the count from ShowChannelPairs selects nothing (-1): pair 2 with two pairs
    // listed leaves the combo empty.
    ShowItem(cbChannelPairSelect, pair < pairCount_ ? pair : -1);
}

void InputPage::ShowCaptions(int language, int pair)
{
    const QString channel = QText(InputChannelCaption, language);
    const QString offset = QText(InputOffsetCaption, language);
    RGISCh0->setTitle(channel + QString::number(2 * pair));
    RGISCh1->setTitle(channel + QString::number(2 * pair + 1));
    LabelOffset0->setText(offset + QString::number(2 * pair));
    LabelOffset1->setText(offset + QString::number(2 * pair + 1));
}

void InputPage::ShowChannelPairs(int pairCount)
{
    pairCount_ = pairCount;
    // Choosing is offered only with more than one pair; the list itself is rebuilt at the next
    // Show.
    cbChannelPairSelect->setEnabled(pairCount > 1);
}

void InputPage::ClearOffsets()
{
    ShowText(EditOfs0, QString());
    ShowText(EditOfs1, QString());
    // Blanks the edits and disables both rows; a later Show refills the numbers, but the rows stay
    // disabled until OfferOffsets enables them.
    OfferOffsets(false, false);
}

void InputPage::OfferImpedance(bool offered)
{
    RadioGroupInResistance->setEnabled(offered);
}

void InputPage::OfferCoupling(bool offered)
{
    RGISCh0->setEnabled(offered);
    RGISCh1->setEnabled(offered);
}

void InputPage::OfferOffsets(bool first, bool second)
{
    // The casts give the initializer list one element type across the label, edit and button.
    for (QWidget* control : {static_cast<QWidget*>(LabelOffset0), static_cast<QWidget*>(EditOfs0),
                             static_cast<QWidget*>(ButtonSetOfs0)})
        control->setEnabled(first);
    for (QWidget* control : {static_cast<QWidget*>(LabelOffset1), static_cast<QWidget*>(EditOfs1),
                             static_cast<QWidget*>(ButtonSetOfs1)})
        control->setEnabled(second);
}

void InputPage::OfferBurst(bool offered)
{
    CheckBoxPack->setEnabled(offered);
}

void InputPage::OfferBurstRate(bool offered)
{
    SpeedButtonBirstFreq->setEnabled(offered);
}

void InputPage::OfferExternalStart(bool offered)
{
    CBExtStart->setEnabled(offered);
}

void InputPage::OfferDifferential(bool offered)
{
    CBDifferential->setEnabled(offered);
}

void InputPage::RaiseBurstRateButton()
{
    SpeedButtonBirstFreq->SetDown(false);
}

QPoint InputPage::BurstRateSliderCorner(int sliderHeight) const
{
    const TSpeedButton* button = SpeedButtonBirstFreq;
    int y = button->y();
    const QScreen* screen = button->screen();
    // Room is the distance in screen coordinates from the button's top to the top of its screen,
    // measured from 0 when the button has no screen.
    const int room = GroupBoxMode->mapToGlobal(button->pos()).y() - (screen ? screen->geometry().top() : 0);
    // Showing lifts the slider by its own height.
    if (room < sliderHeight)
        y = sliderHeight + button->y() + button->height();
    // The corner sits just right of the button and is returned in screen coordinates.
    return GroupBoxMode->mapToGlobal(QPoint(button->geometry().right() + 1, y));
}

std::vector<ControlText> InputPage::LanguageTexts()
{
    constexpr TextPart Hint = TextPart::Hint;
    constexpr TextPart Item = TextPart::Item;
    // The coupling items are listed for both groups but their titles are not, since ShowCaptions
    // titles them with the channel number.
    return {
        {this, {"Input", "Вход"}, TextPart::PageCaption},
        {GroupBoxMode, {"Mode", "Режим"}},
        {GroupBoxOffset, {"Offset", "Смещение"}},
        {CheckBoxPack, {"Burst", "Кадр"}},
        {CBExtStart, {"Ext. Start", "Внеш. Зап."}},
        {CBDifferential, {"Differential", "Дифф. вход"}},
        {SpeedButtonBirstFreq, {"Sampling rate within a burst", "Частота выборок внутри кадра"}, Hint},
        {ButtonSetOfs0,
         {"Set the offset of the first input with a slider", "Задать смещение первого входа движком"},
         Hint},
        {ButtonSetOfs1,
         {"Set the offset of the second input with a slider", "Задать смещение второго входа движком"},
         Hint},
        {RadioGroupInResistance, {"Input", "Вход"}},
        {RadioGroupInResistance, {"1MOhm", "1МОм"}, Item, 0},
        {RadioGroupInResistance, {"50Ohm", "50Ом"}, Item, 1},
        {RGISCh0, {"DC", "Откр"}, Item, 0},
        {RGISCh0, {"AC", "Закр"}, Item, 1},
        {RGISCh1, {"DC", "Откр"}, Item, 0},
        {RGISCh1, {"AC", "Закр"}, Item, 1},
    };
}
