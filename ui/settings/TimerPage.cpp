/*
 * Builds the timer settings page. A top row holds the use switch and the rate edit. A sunken frame
 * below holds a grid with one column per counter, each with a mode list and a divider edit, and an
 * apply button. Every control's change goes to Report with one of the page's std::function
 * callbacks, and a counter's controls also pass their counter index. Show writes a MainWindowState
 * back into the controls. LanguageTexts lists the texts for the language switch, and AlignLabels
 * re-centres the row labels once those texts have changed.
 */
#include "ui/settings/TimerPage.h"

#include "ui/controls/ShowRecord.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"

#include <QGridLayout>

using namespace settings_layout;

namespace {

// The objectNames of each counter's mode list and divider edit, indexed by counter. Each array has
// three entries, so the loops over kCounters stay in range only while kCounters is 3.
const char* const kModeListNames[] = {"CBMode0", "CBMode1", "CBMode2"};
const char* const kDividerNames[] = {"EditDev0", "EditDev1", "EditDev2"};

}  // namespace

TimerPage::TimerPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* top = Row(this);
    CheckBoxUse = Named(Place(top, new TCheckBox("Use")), "CheckBoxUse");
    LabelTimerSR = Named(Label(top, "Sampling rate(Hz):"), "LabelTimerSR");
    EditSR = Named(Place(top, new TEdit), "EditSR");
    EditSR->setMaximumWidth(80);

    Bevel1 = Named(Place(this, new QFrame), "Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The grid belongs to Bevel1. Row 0 holds the counter numbers, row 1 the mode lists and row 2
    // the divider edits, with the row labels in column 0, so counter c sits in column c + 1.
    auto* counters = new QGridLayout(Bevel1);
    LabelTimerTimer = Named(new QLabel("Timer:"), "LabelTimerTimer");
    LabelTimerMode = Named(new QLabel("Mode:"), "LabelTimerMode");
    LabelTimerDevider = Named(new QLabel("Delay:"), "LabelTimerDevider");
    counters->addWidget(LabelTimerTimer, 0, 0);
    counters->addWidget(LabelTimerMode, 1, 0);
    counters->addWidget(LabelTimerDevider, 2, 0);
    // Item 0 is "off" and item k + 1 is mode k. For example, choosing "3" gives ItemIndex 4, and
    // that list index, not the mode number, is what OnModeChosen receives.
    const QStringList modes{"off", "0", "1", "2", "3", "4", "5"};
    for (int counter = 0; counter < kCounters; ++counter) {
        counters->addWidget(new QLabel(QString::number(counter)), 0, counter + 1, Qt::AlignHCenter);
        ModeLists[counter] = Named(new TComboBox, kModeListNames[counter]);
        ModeLists[counter]->SetItems(modes);
        counters->addWidget(ModeLists[counter], 1, counter + 1);
        Dividers[counter] = Named(new TEdit, kDividerNames[counter]);
        counters->addWidget(Dividers[counter], 2, counter + 1);
    }
    ButtonApplyDevider = Named(new TBitBtn, "ButtonApplyDevider");
    ButtonApplyDevider->setFixedSize(17, 17);
    ButtonApplyDevider->setDefault(true);
    // Row 3, column 3 puts the button under the column of counter 2, right-aligned; it would no
    // longer sit under the last column if kCounters changed.
    counters->addWidget(ButtonApplyDevider, 3, 3, Qt::AlignRight);

    CheckBoxUse->OnClick = [this](QObject*) { Report("CheckBoxUseClick", OnUseSwitched, CheckBoxUse->Checked()); };
    // The rate goes out as the edit's whole text, unparsed.
    EditSR->OnChange = [this](QObject*) { Report("EditSRChange", OnRateTyped, EditSR->Text().toStdString()); };
    for (int counter = 0; counter < kCounters; ++counter) {
        // counter is captured by value, so each lambda keeps its own index. Capturing it by
        // reference would leave all three lambdas reading a loop variable that no longer exists.
        ModeLists[counter]->OnChange = [this, counter](QObject*) {
            // All three lists share the event name "CBModeChange"; the counter argument tells them
            // apart.
            Report("CBModeChange", OnModeChosen, counter, ModeLists[counter]->ItemIndex());
        };
        Dividers[counter]->OnChange = [this, counter](QObject*) {
            Report("EditDevChange", OnDividerTyped, counter, Dividers[counter]->Text().toStdString());
        };
    }
    ButtonApplyDevider->OnClick = [this](QObject*) { Report("ButtonApplyDeviderClick", OnApplyClicked); };
}

void TimerPage::Show(const MainWindowState& state)
{
    // Any nonzero UseTimerRecord checks the box.
    ShowChecked(CheckBoxUse, state.UseTimerRecord != 0);
    ShowText(EditSR, QString::fromStdString(state.TypedTimerRate));
    for (int counter = 0; counter < kCounters; ++counter) {
        // CounterMode[counter] is passed to ShowItem as the list position, in the same encoding
        // where 0 is "off".
        ShowItem(ModeLists[counter], state.CounterMode[counter]);
        ShowText(Dividers[counter], QString::fromStdString(state.TypedTimerDelay[counter]));
    }
}

std::vector<ControlText> TimerPage::LanguageTexts()
{
    // The page itself supplies its caption as PageCaption, and the apply button supplies only a
    // hint.
    std::vector<ControlText> texts = {
        {this, {"Timer", "Таймер"}, TextPart::PageCaption},
        {LabelTimerTimer, {"Timer:", "Таймер:"}},
        {LabelTimerMode, {"Mode:", "Режим:"}},
        {LabelTimerDevider, {"Delay:", "Делитель:"}},
        {LabelTimerSR, {"Sampling rate(Hz):", "Частота дискр.(Гц):"}},
        {CheckBoxUse, {"Use", "Использовать"}},
        {ButtonApplyDevider, {"Apply the typed dividers", "Применить введённые делители"}, TextPart::Hint},
    };
    // Only item 0 ("off") of each mode list is translated; the digit items need no translation.
    for (TComboBox* modes : ModeLists)
        texts.push_back({modes, {"off", "выкл"}, TextPart::Item, 0});
    return texts;
}

void TimerPage::AlignLabels()
{
    // Bevel1's layout is the grid built in the constructor. setAlignment finds each label in it,
    // and activate recomputes the geometry at once rather than on the next layout pass.
    QLayout* grid = Bevel1->layout();
    for (QLabel* label : {LabelTimerTimer, LabelTimerMode, LabelTimerDevider})
        grid->setAlignment(label, Qt::AlignHCenter | Qt::AlignVCenter);
    grid->activate();
}
