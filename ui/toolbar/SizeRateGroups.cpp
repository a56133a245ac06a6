/*
 * Builds two tool-bar groups on one shared base. Each group holds a slider and an editable list,
 * and only one of the two is visible at a time. The base filters double clicks and Enter on the
 * group, the list and its line edit, turning them into OnSwapped or OnTyped. Slider moves and list
 * picks go to OnSlid and OnPicked, all through Report. Each subclass's Show feeds its slider
 * range, visibility and remembered values to ShowParts, and ShowCaption writes the group title,
 * the size title within room kept for its widest text.
 */
#include "ui/toolbar/SizeRateGroups.h"

#include "Classes/engvalue.h"
#include "ui/QtText.h"
#include "ui/RateText.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ShowRecord.h"
#include "ui/controls/TrackBar.h"
#include "ui/settings/PageEvents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The objectNames of each group, its slider and its box.
const char* kSizeNames[3] = {"GroupBoxSize", "TrackBarSize", "ComboBoxSize"};
const char* kRateNames[3] = {"GroupBoxFreq", "TrackBarFreq", "ComboBoxFreq"};

constexpr LocalText kSizeCaption{"Size: ", "Размер:  "};
constexpr LocalText kFreqCaption{"Freq: ", "Частота: "};
// Sizes from here on are written in engineering notation in the size caption; the widest such
// text ("999.9 M") and the widest whole number below them are what the size group keeps room for.
constexpr int kLongBlockSize = 100000;
constexpr int kWidestLongBlockSize = 999900000;

// The size caption's value: the whole number while it is short, else engineering notation
// ("134.2 M"), so that the caption never widens its group past the tool bar.
QString SizeCaptionValue(int language, int size)
{
    // For example, 99999 stays "99999", while 100000 and above go to FormatEngCount.
    if (size < kLongBlockSize)
        return QString::number(size);
    return QString::fromStdString(FormatEngCount(language, size));
}

// One text per entry in list order, count entries long. Sizes are plain integers, and rates go
// through RateText in the language.
QStringList Listed(const MSimpleList<int>& sizes)
{
    QStringList texts;
    for (int i = 0; i < sizes.count; ++i)
        texts << QString::number(sizes[i]);
    return texts;
}

QStringList Listed(const MSimpleList<float>& rates, int language)
{
    QStringList texts;
    for (int i = 0; i < rates.count; ++i)
        texts << RateText(language, rates[i]);
    return texts;
}

}  // namespace

SliderOrBoxGroup::SliderOrBoxGroup(QToolBar& bar, const QString& title, const char* names[3])
    : TGroupBox(title, &bar)
{
    setObjectName(names[0]);
    setLayout(new QVBoxLayout);
    slider_ = new TTrackBar(this);
    slider_->setObjectName(names[1]);
    box_ = new TComboBox(this, true);
    box_->setObjectName(names[2]);
    // With NoInsert, pressing Enter does not add the typed text to the list, so the list holds
    // only the remembered values Show writes.
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->hide();
    layout()->addWidget(slider_);
    layout()->addWidget(box_);
    bar.addWidget(this);
    // The line edit is watched as well as the box, because an editable box's line edit receives
    // the keys and clicks itself.
    for (QObject* watched : {static_cast<QObject*>(this), static_cast<QObject*>(box_),
                             static_cast<QObject*>(box_->lineEdit())})
        watched->installEventFilter(this);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) { Report("SliderChange", OnSlid, position); });
    // activated fires only when a person picks an item, not when SetItems rewrites the list.
    connect(box_, &QComboBox::activated, this, [this](int index) { Report("ComboBoxChange", OnPicked, index); });
}

bool SliderOrBoxGroup::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the group swaps the slider and the box. One on the box or its line edit
    // confirms the current text. Either way the event is consumed, so the widgets' own
    // double-click handling does not run.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == this)
            Report("GroupBoxDblClick", OnSwapped);
        else
            Report("ComboBoxDblClick", OnTyped, box_->currentText().toStdString());
        return true;
    }
    // Return or Enter in the box or its line edit confirms the text and is consumed; other keys
    // pass on, and keys on the group itself are ignored here.
    if (event->type() == QEvent::KeyPress && watched != this) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Report("ComboBoxKeyPress", OnTyped, box_->currentText().toStdString());
            return true;
        }
    }
    return false;
}

// If the list already matches, nothing is rewritten. Otherwise signals are blocked and the typed
// text is saved, so replacing the items neither reports a pick nor loses the text. For example,
// "2500" typed during a refresh is still in the box afterwards.
void SliderOrBoxGroup::ShowParts(int min, int max, int position, bool sliderShown, const QStringList& remembered)
{
    ShowSliderRange(slider_, min, max, position);
    slider_->setVisible(sliderShown);
    box_->setVisible(!sliderShown);
    // The box keeps what a person is typing when its list is written again.
    if (Items(box_) == remembered)
        return;
    const QSignalBlocker quiet(box_);
    const QString typed = box_->currentText();
    box_->SetItems(remembered);
    box_->SetText(typed);
}

void SliderOrBoxGroup::Offer(bool offered)
{
    slider_->setEnabled(offered);
    box_->setEnabled(offered);
}

void SliderOrBoxGroup::ShowInForce(const QString& text)
{
    // The line edit keeps two pixels on either side of its text and one for the cursor.
    const QFontMetrics metrics = box_->fontMetrics();
    // For example, a text 40 pixels wide gives a 45-pixel field. The style adds the frame and
    // arrow, and that total becomes the box's minimum width.
    const int width = metrics.horizontalAdvance(text) + 2 * 2 + 1;
    QStyleOptionComboBox option;
    option.initFrom(box_);
    option.editable = box_->isEditable();
    const QSize field(width, metrics.height());
    box_->setMinimumWidth(box_->style()->sizeFromContents(QStyle::CT_ComboBox, &option, field, box_).width());
    box_->SetText(text);
}

void SliderOrBoxGroup::ShowTicks(int frequency, int step)
{
    slider_->SetFrequency(frequency);
    // A step of 0 or less changes only the tick spacing and leaves the slider's steps as they
    // were.
    if (step <= 0)
        return;
    slider_->setPageStep(step);
    slider_->setSingleStep(step);
}

SizeGroup::SizeGroup(QToolBar& bar) : SliderOrBoxGroup(bar, "Size (samples)", kSizeNames)
{
    ShowTicks(8096);
}

void SizeGroup::Show(const MainWindowState& state)
{
    ShowParts(state.SizeSliderMin, state.SizeSliderMax, state.SizeSliderPosition, state.SizeSliderShown,
              Listed(state.UserBlockSizes));
}

void SizeGroup::ShowCaption(int size, int language)
{
    const QString caption = QText(kSizeCaption, language);
    // The titles for 99999 and 999900000 go to SetWidestTitles as the widest whole-number text and
    // the widest engineering text, before the real title is set.
    SetWidestTitles({caption + SizeCaptionValue(language, kLongBlockSize - 1),
                     caption + SizeCaptionValue(language, kWidestLongBlockSize)});
    setTitle(caption + SizeCaptionValue(language, size));
    repaint();
}

RateGroup::RateGroup(QToolBar& bar) : SliderOrBoxGroup(bar, "Freq (KHz)", kRateNames)
{
    ShowTicks(100);
}

void RateGroup::Show(const MainWindowState& state)
{
    // Rate texts depend on state.Language, so a language change alone makes the list differ, and
    // ShowParts rewrites it.
    ShowParts(state.RateSliderMin, state.RateSliderMax, state.RateSliderPosition, state.RateSliderShown,
              Listed(state.UserRates, state.Language));
}

void RateGroup::ShowCaption(float rate, int language)
{
    setTitle(QText(kFreqCaption, language) + RateText(language, rate));
    repaint();
}
