/*
 * Builds the FFT settings page from top to bottom: a window-function combo, an averaging up-down
 * with a label echoing its position, and a vertical-scale radio group that is created but kept
 * hidden. Each control's handler passes the new value through Report to the matching public
 * callback, so the page holds no settings of its own. Show writes a MainWindowState back into the
 * controls, while LanguageTexts and SetLanguage supply the English and Russian captions and hints.
 */
#include "ui/settings/FftPage.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

using namespace settings_layout;

FftPage::FftPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    GroupBoxWindow = Named(Group(this, "Window function"), "GroupBoxWindow");
    // The items' order is what ItemIndex returns, so reordering them changes the values
    // OnWindowChosen receives and the WindowFunction values Show expects.
    ComboBoxWindow = Named(Combo(GroupBoxWindow, {"NO", "BH 4", "BH 7"}), "ComboBoxWindow");
    GroupBoxAveraging = Named(Group(this, "Averaging", true), "GroupBoxAveraging");
    UpDownAV = Named(UpDown(GroupBoxAveraging, key_range::Averaging), "UpDownAV");
    LabelAV = Named(Label(GroupBoxAveraging, QString()), "LabelAV");
    // Created with -1 as its starting index and then hidden; Show still sets its index and
    // LanguageTexts still names its two items.
    RadioGroupFFTAmpMode =
        Named(RadioGroup(this, "Vertical scale mode...", {"volts", "Log"}, -1), "RadioGroupFFTAmpMode");
    RadioGroupFFTAmpMode->hide();

    ComboBoxWindow->OnChange = [this](QObject*) {
        Report("ComboBoxWindowChange", OnWindowChosen, ComboBoxWindow->ItemIndex());
    };
    UpDownAV->OnChange = [this](QObject*) {
        // The label is set here for a person's change and again in Show for a state change; both
        // paths must set it or the label drifts from the up-down.
        LabelAV->setText(QString::number(UpDownAV->Position()));
        Report("UpDownAVClick", OnAveragingChanged, UpDownAV->Position());
    };
    RadioGroupFFTAmpMode->OnClick = [this](QObject*) {
        Report("FFTAmpModeClick", OnAmplitudeModeChosen, RadioGroupFFTAmpMode->ItemIndex());
    };
}

void FftPage::Show(const MainWindowState& state)
{
    ShowItem(ComboBoxWindow, state.WindowFunction);
    ShowUpDown(UpDownAV, state.Averaging);
    // Read back from the up-down rather than from state.Averaging, so the label shows whatever
    // position ShowUpDown left it at.
    LabelAV->setText(QString::number(UpDownAV->Position()));
    ShowIndex(RadioGroupFFTAmpMode, state.AmplitudeMode);
}

std::vector<ControlText> FftPage::LanguageTexts()
{
    constexpr TextPart Item = TextPart::Item;
    return {
        {this, {"FFT", "БПФ"}, TextPart::PageCaption},
        {GroupBoxWindow, {"Window function", "Оконная функция"}},
        {GroupBoxAveraging, {"Averaging", "Усреднение"}},
        {RadioGroupFFTAmpMode, {"Vertical scale mode...", "Режим вертикальной шкалы..."}},
        {RadioGroupFFTAmpMode, {"Scale in volts", "Шкала в вольтах"}, Item, 0},
        {RadioGroupFFTAmpMode, {"Scale in dB", "Шкала в Дб"}, Item, 1},
    };
}

void FftPage::SetLanguage(int language)
{
    // These hints are written straight to the combo and the up-down for the chosen language,
    // rather than returned with the captions from LanguageTexts.
    const ControlText hints[] = {
        {ComboBoxWindow,
         {"Window function|Window applied to each block before the transform",
          "Оконная функция|Окно, применяемое к блоку перед преобразованием"},
         TextPart::Hint},
        {UpDownAV,
         {"Averaging|Number of blocks the spectrum and the parameters are averaged over (1: none)",
          "Усреднение|Число блоков, по которым усредняются спектр и параметры (1 — без усреднения)"},
         TextPart::Hint},
    };
    for (const ControlText& hint : hints)
        ApplyControlText(hint, language);
}
