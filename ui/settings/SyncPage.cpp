/*
 * Builds the Sync page's controls, writes the main window's state into them and passes each edit
 * on through the page's std::function callbacks. The constructor lays out the sources, the
 * external input group and the parameter group, and wires the handlers last, once every control
 * pointer they use is set. Show and its two helpers only write values. ShowNoBoard,
 * OfferPrehistory and AdaptToExtendedCaps only enable, disable, show or hide controls according to
 * the board. The source list and the external trigger's lists get their texts in the state's
 * language when shown.
 */
#include "ui/settings/SyncPage.h"

#include "engine/Capabilities.h"
#include "quorvi/AdcParamCodes.h"
#include "ui/QtText.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

#include <QSignalBlocker>

#include <algorithm>

using namespace settings_layout;

namespace {

// The key code the edits' OnKeyPress handlers compare against to detect Enter.
constexpr int kEnterKey = 13;

// The channel number is appended when the list is built, giving for example "Chan 0".
constexpr LocalText kSyncSourceChannel{"Chan ", "Вход "};  // followed by the channel
constexpr LocalText kSyncSourceExternal{"Ext", "Внешняя"};
constexpr LocalText kSyncSourceMaster{"Master", "Ведущая"};
// Indexed by the filter ids OfferedInputFilters returns, which must lie in 0..2.
constexpr LocalText kFilters[3] = {{"OFF", "Выкл."}, {"High Pass", "ФВЧ"}, {"Low Pass", "ФНЧ"}};
constexpr LocalText kHysteresis[2] = {{"OFF", "Выкл."}, {"ON", "Вкл."}};
constexpr LocalText kSyncInputs[2] = {{"1 MOhm", "1 МОм"}, {"50 Ohm", "50 Ом"}};

// Each number edit starts as "0" and is at most 80 pixels wide.
TEdit* NumberEdit(QWidget* parent, const char* name)
{
    auto* edit = Named(Place(parent, new TEdit), name);
    edit->SetText("0");
    edit->setMaximumWidth(80);
    return edit;
}

void Enable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void Reveal(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

// count must not exceed the array's length; the items keep the array's order.
QStringList Texts(const LocalText* texts, std::size_t count, int language)
{
    QStringList items;
    for (std::size_t i = 0; i < count; ++i)
        items << QText(texts[i], language);
    return items;
}

}  // namespace

SyncPage::SyncPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    BuildSources();
    BuildInputSync();
    BuildParameters();
    // Wiring comes last because the handlers read controls that the builders create.
    ConnectControls();
}

void SyncPage::BuildSources()
{
    QWidget* sources = Row(this);
    // These items are placeholders; ShowSources can replace them with the board's sources in the
    // chosen language.
    RadioGroupSyncSrc =
        Named(RadioGroup(sources, "Src", {"Input 0", "Input 1", "Input 2", "Input 3", "Sync", "Master"}, 0),
              "RadioGroupSyncSrc");
    RGISSync = Named(RadioGroup(sources, "State", {"DC", "AC"}, 0), "RGISSync");
    RadioGroupFSW = Named(RadioGroup(sources, "FSW", {"OFF", "50 MHz", "6.25 MHz"}, 0), "RadioGroupFSW");
}

void SyncPage::BuildInputSync()
{
    GroupBoxInputSync = Named(Group(this, "Input sync", true), "GroupBoxInputSync");
    LabelSyncGain = Named(Label(GroupBoxInputSync, "Gain"), "LabelSyncGain");
    ComboBoxExtSyncGain = Named(Combo(GroupBoxInputSync, {"2", "5"}), "ComboBoxExtSyncGain");
    LabelFilter = Named(Label(GroupBoxInputSync, "Filter"), "LabelFilter");
    ComboBoxExCb1 = Named(Combo(GroupBoxInputSync, {"OFF"}), "ComboBoxExCb1");
    Label1Hister = Named(Label(GroupBoxInputSync, "Histeresis"), "Label1Hister");
    ComboBoxExCb3 = Named(Combo(GroupBoxInputSync, {"OFF", "ON"}), "ComboBoxExCb3");
    SynchroInputLabel = Named(Label(GroupBoxInputSync, "Input"), "SynchroInputLabel");
    SyncroInputBox = Named(Combo(GroupBoxInputSync, {"1 Mom", "50 Om"}), "SyncroInputBox");
    // Starts hidden and disabled; AdaptToExtendedCaps shows and enables it when the state offers
    // an impedance choice.
    SyncroInputBox->setEnabled(false);
    SyncroInputBox->hide();
}

void SyncPage::BuildParameters()
{
    GroupBoxSyncParam = Named(Group(this, "Parameters", true), "GroupBoxSyncParam");
    LabelSyncLevel = Named(Label(GroupBoxSyncParam, "Level"), "LabelSyncLevel");
    EditSyncLevel = NumberEdit(GroupBoxSyncParam, "EditSyncLevel");
    ButtonSetLevel = Named(SliderButton(GroupBoxSyncParam), "ButtonSetLevel");
    LabelSyncBHist = Named(Label(GroupBoxSyncParam, "Prehistory"), "LabelSyncBHist");
    EditPrehist = NumberEdit(GroupBoxSyncParam, "EditPrehist");
    ButtonSetPrehist = Named(SliderButton(GroupBoxSyncParam), "ButtonSetPrehist");
    LabelSyncDelay = Named(Label(GroupBoxSyncParam, "Delay"), "LabelSyncDelay");
    labelKolvex2USBGisterezis = Named(Label(GroupBoxSyncParam, "Histeresis"), "labelKolvex2USBGisterezis");
    // Starts hidden; AdaptToExtendedCaps decides which of this label and LabelSyncDelay is
    // visible.
    labelKolvex2USBGisterezis->hide();
    EditDelay = NumberEdit(GroupBoxSyncParam, "EditDelay");
    ButtonSetDelay = Named(SliderButton(GroupBoxSyncParam), "ButtonSetDelay");
}

void SyncPage::ConnectControls()
{
    // Each handler reads the control's value at the moment of the event, not a value captured at
    // wiring time.
    RadioGroupSyncSrc->OnClick = [this](QObject*) {
        Report("SyncSourceChange", OnSourceChosen, RadioGroupSyncSrc->ItemIndex());
    };
    RadioGroupFSW->OnClick = [this](QObject*) {
        Report("FrequencySwitchClick", OnFrequencySwitchChosen, RadioGroupFSW->ItemIndex());
    };
    // AC is reported as true only for item 1; item 0, DC, gives false.
    RGISSync->OnClick = [this](QObject*) { Report("AcSyncClick", OnAcSyncChosen, RGISSync->ItemIndex() == 1); };
    SyncroInputBox->OnChange = [this](QObject*) {
        const int input = SyncroInputBox->ItemIndex();
        // Coupling stays enabled only for input 0: picking 50 Ohm, item 1, greys out RGISSync
        // before the callback hears of it.
        RGISSync->setEnabled(input == 0);
        Report("SyncroInputBoxChange", OnSyncInputChosen, input);
    };
    // Gain, filter and hysteresis share one event name, but each reports to its own callback.
    ComboBoxExtSyncGain->OnChange = [this](QObject*) {
        Report("ExtSyncParamChange", OnExtSyncGainChosen, ComboBoxExtSyncGain->ItemIndex());
    };
    // The item index reported is a position in the offered list, not a filter id.
    ComboBoxExCb1->OnChange = [this](QObject*) {
        Report("ExtSyncParamChange", OnFilterChosen, ComboBoxExCb1->ItemIndex());
    };
    ComboBoxExCb3->OnChange = [this](QObject*) {
        Report("ExtSyncParamChange", OnHysteresisChosen, ComboBoxExCb3->ItemIndex());
    };
    EditSyncLevel->OnChange = [this](QObject*) {
        Report("EditSyncLevelChange", OnLevelTyped, EditSyncLevel->Text().toStdString());
    };
    EditPrehist->OnChange = [this](QObject*) {
        Report("EditPrehistChange", OnPrehistoryTyped, EditPrehist->Text().toStdString());
    };
    EditDelay->OnChange = [this](QObject*) {
        Report("EditDelayChange", OnDelayTyped, EditDelay->Text().toStdString());
    };
    // Each edit gets its own handler, and all of them report the same Enter; any other key is
    // ignored.
    for (TEdit* edit : {EditSyncLevel, EditPrehist, EditDelay})
        edit->OnKeyPress = [this](QObject*, int key) {
            if (key == kEnterKey)
                Report("SettingsEditKeyPress", OnEntered);
        };
    const std::pair<TBitBtn*, TriggerValue> sliders[] = {{ButtonSetLevel, TriggerValue::Level},
                                                         {ButtonSetPrehist, TriggerValue::Prehistory},
                                                         {ButtonSetDelay, TriggerValue::Delay}};
    // button and value are captured by copy, so each lambda keeps its own pair after the loop
    // ends.
    for (const auto& [button, value] : sliders)
        button->OnClick = [this, button, value](QObject*) { Report("ShowHorSlider", OnSliderClicked, value, button); };
}

void SyncPage::Show(const MainWindowState& state)
{
    ShowSources(state);
    ShowIndex(RadioGroupFSW, state.FrequencySwitch);
    ShowIndex(RGISSync, state.AcSync);
    ShowInputSyncLists(state);
    ShowText(EditSyncLevel, QString::fromStdString(state.TypedSyncLevel));
    ShowText(EditPrehist, QString::fromStdString(state.TypedPrehistory));
    ShowText(EditDelay, QString::fromStdString(state.TypedSyncDelayText));
}

// The board's sources, once a board has listed them; until then the page's own.
void SyncPage::ShowSources(const MainWindowState& state)
{
    const int language = state.Language;
    // With 2 inputs and master sync the list is "Chan 0", "Chan 1", "Ext", "Master"; the channel
    // count is clamped to 0..MAX_CHANNELS.
    if (state.SyncSourceChoices == SyncSourceCount(state)) {
        QStringList items;
        for (int i = 0; i < std::clamp(state.SyncInputCount, 0, MAX_CHANNELS); ++i)
            items << QText(kSyncSourceChannel, language) + QString::number(i);
        items << QText(kSyncSourceExternal, language);
        if (state.HasMasterSync)
            items << QText(kSyncSourceMaster, language);
        QStringList shown;
        for (int i = 0; i < RadioGroupSyncSrc->ItemCount(); ++i)
            shown << RadioGroupSyncSrc->Item(i);
        // SetItems runs only when the texts differ, for example after a language change or with
        // another input count, so an unchanged list is left alone.
        if (shown != items)
            RadioGroupSyncSrc->SetItems(items);
    }
    ShowIndex(RadioGroupSyncSrc, state.SyncSourceIndex);
    // The external item directly follows the channels, so with 2 inputs index 2 shows the input
    // sync group. A negative index is treated as 0, which counts as external only when there are
    // no inputs.
    const bool external = std::max(state.SyncSourceIndex, 0) == state.SyncInputCount;
    GroupBoxInputSync->setEnabled(external);
    GroupBoxInputSync->setVisible(external);
}

void SyncPage::ShowInputSyncLists(const MainWindowState& state)
{
    const int language = state.Language;
    // Without a gain table the combo keeps its current items, and only the selection moves.
    if (state.ExtSyncGain && state.ExtSyncGainCount > 0) {
        QStringList gains;
        for (int i = 0; i < state.ExtSyncGainCount; ++i)
            gains << QString::number(state.ExtSyncGain[i]);
        ShowItems(ComboBoxExtSyncGain, gains, state.ExtSyncGainIndex);
    } else {
        ShowItem(ComboBoxExtSyncGain, state.ExtSyncGainIndex);
    }
    const std::vector<int> offered = OfferedInputFilters(state.ExtCaps);
    QStringList filters;
    for (const int filter : offered)
        filters << QText(kFilters[filter], language);
    // A filter that is not offered falls back to item 0; with offered ids {0, 2} and InputFilter
    // 2, item 1 is selected.
    const auto chosen = std::find(offered.begin(), offered.end(), state.InputFilter);
    ShowItems(ComboBoxExCb1, filters, chosen == offered.end() ? 0 : static_cast<int>(chosen - offered.begin()));
    // Both lists have two fixed items, so SyncHysteresis and SyncInputIndex are item indexes
    // directly.
    ShowItems(ComboBoxExCb3, Texts(kHysteresis, std::size(kHysteresis), language), state.SyncHysteresis);
    ShowItems(SyncroInputBox, Texts(kSyncInputs, std::size(kSyncInputs), language), state.SyncInputIndex);
}

void SyncPage::ShowNoBoard()
{
    // Only the external trigger's lists and the delay are disabled; sources, coupling, level and
    // prehistory keep their state.
    Enable({ComboBoxExtSyncGain, ComboBoxExCb1, ComboBoxExCb3, EditDelay, ButtonSetDelay}, false);
}

void SyncPage::OfferPrehistory(bool offered)
{
    Enable({EditPrehist, ButtonSetPrehist}, offered);
}

// ext must hold at least 12 bytes, because the word is read from it and bytes 8, 9 and 11 are
// indexed directly.
void SyncPage::AdaptToExtendedCaps(const std::uint8_t* ext, const MainWindowState& state)
{
    const std::uint32_t word = ExtendedWord(ext);
    RadioGroupFSW->setEnabled(state.FrequencySwitchOffered);

    // The filter list is shown when either pass bit is set.
    const bool filter = (word & (ADCEXT_HIGH_PASS | ADCEXT_LOW_PASS)) != 0;
    Enable({ComboBoxExCb1, LabelFilter}, filter);
    Reveal({ComboBoxExCb1, LabelFilter}, filter);

    const bool impedance = state.ImpedanceOffered;
    Reveal({SynchroInputLabel, SyncroInputBox}, impedance);
    SyncroInputBox->setEnabled(impedance);
    ComboBoxExtSyncGain->setEnabled(ext[8] & 0x08);
    // The SyncroInputBox handler can later change this again when the input changes.
    RGISSync->setEnabled(ext[11] & 0x01);

    const bool hysteresis = ext[8] & 0x80;
    const bool delay = ext[9] & 0x80;
    // Hysteresis alone, both bits, or neither bit show the hysteresis label, and only delay alone
    // shows LabelSyncDelay; the delay edit and button stay disabled when neither bit is set.
    labelKolvex2USBGisterezis->setVisible(!delay || hysteresis);
    LabelSyncDelay->setVisible(delay && !hysteresis);
    Enable({EditDelay, ButtonSetDelay}, hysteresis || delay);
    // The hysteresis combo and its label are hidden and disabled whatever the bits say.
    Enable({ComboBoxExCb3, Label1Hister}, false);
    Reveal({ComboBoxExCb3, Label1Hister}, false);
}

std::vector<ControlText> SyncPage::LanguageTexts()
{
    constexpr TextPart Item = TextPart::Item;
    constexpr TextPart Hint = TextPart::Hint;
    // The source group gets only its caption here, because ShowSources builds its items in the
    // state's language.
    return {
        {this, {"Sync", "Синхр"}, TextPart::PageCaption},
        {GroupBoxSyncParam, {"Parameters", "Параметры"}},
        {GroupBoxInputSync, {"Input sync", "Вход синхронизации"}},
        {GroupBoxInputSync, {"Input sync", "Вход синхронизации"}, Hint},
        {LabelSyncLevel, {"Level", "Уровень"}},
        {LabelSyncBHist, {"Prehistory", "Предыстория"}},
        {SynchroInputLabel, {"Input", "Вход"}},
        {labelKolvex2USBGisterezis, {"Hysteresis", "Гистерезис"}},
        {ButtonSetLevel, {"Set the trigger level with a slider", "Задать уровень синхронизации движком"}, Hint},
        {ButtonSetPrehist, {"Set the prehistory with a slider", "Задать предысторию движком"}, Hint},
        {ButtonSetDelay, {"Set the trigger delay with a slider", "Задать задержку синхронизации движком"}, Hint},
        {RGISSync, {"Sync", "Синхр"}},
        {RGISSync, {"DC", "Откр"}, Item, 0},
        {RGISSync, {"AC", "Закр"}, Item, 1},
        {RadioGroupFSW, {"FSW", "ПЧД"}},
        {RadioGroupFSW, {"OFF", "ВЫКЛ"}, Item, 0},
        {RadioGroupFSW, {"50 MHz", "50 МГц"}, Item, 1},
        {RadioGroupFSW, {"6.25 MHz", "6.25 МГц"}, Item, 2},
        {RadioGroupSyncSrc, {"Src", "Источник"}},
    };
}

std::vector<ControlText> SyncPage::OwnLanguageTexts()
{
    // None of these four labels are in LanguageTexts.
    return {
        {LabelSyncDelay, {"Delay", "Задержка"}},
        {LabelFilter, {"Filter", "Фильтр"}},
        {Label1Hister, {"Hysteresis", "Гистерезис"}},
        {LabelSyncGain, {"Gain", "Коэф. усил"}},
    };
}
