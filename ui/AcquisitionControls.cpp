// The acquisition-parameter controls of the upper tool bar: block size and sampling rate, which
// hand their choices to the session.
#include "engine/ConfigKeys.h"
#include "engine/Parameters.h"
#include "engine/ToolBarSliders.h"
#include "engine/TypedValues.h"
#include "platform/qt/dialogs.h"
#include "ui/MainWindowForm.h"
#include "ui/StatusTexts.h"
#include "ui/RateText.h"
#include "ui/controls/ShowRecord.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>


namespace {

constexpr int kEnterKey = 13;
constexpr float kRateListBias = 0.1f;

constexpr LocalText kSizeSetByMultiRecord{"Multi-record mode is in use.\nThe size cannot be set here.",
                                          "Используется режим мультизаписи.\nНевозможно установить размер здесь."};
constexpr LocalText kSizeSetByMultiRecordCaption{"Attention", "Предупреждение"};
constexpr LocalText kSizeNotTaken{"Block size not changed: \"%1\" is no number of samples above 256",
                                  "Размер блока не изменён: «%1» не является числом отсчётов больше 256"};
constexpr LocalText kRateNotTaken{
    "Sampling rate not changed: \"%1\" is no rate (for example 100k, 2.5 kHz)",
    "Частота дискретизации не изменена: «%1» не является частотой (например, 100k, 2,5 кГц)"};
constexpr LocalText kSizeCorrected{"Block size \"%1\" set by the board to %2",
                                   "Размер блока «%1» изменён платой на %2"};
constexpr LocalText kRateCorrected{"Sampling rate \"%1\" set by the board to %2",
                                   "Частота дискретизации «%1» изменена платой на %2"};

// Double clicks on the size and rate groups and their combo boxes, and Enter in the
// combo boxes' edit fields, reach the main window's handlers.
class ComboGroupEvents : public QObject {
public:
    ComboGroupEvents(TMainWindowForm* form, QGroupBox* group, TComboBox* combo,
                     void (TMainWindowForm::*groupDblClick)(QObject*), void (TMainWindowForm::*comboDblClick)(QObject*),
                     void (TMainWindowForm::*comboKeyPress)(QObject*, int))
        : QObject(group), form_(form), group_(group), combo_(combo), groupDblClick_(groupDblClick),
          comboDblClick_(comboDblClick), comboKeyPress_(comboKeyPress)
    {
        group->installEventFilter(this);
        combo->installEventFilter(this);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (watched == group_)
                (form_->*groupDblClick_)(group_);
            else
                (form_->*comboDblClick_)(combo_);
            return true;
        }
        if (event->type() == QEvent::KeyPress && watched != group_) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                (form_->*comboKeyPress_)(combo_, kEnterKey);
                return true;
            }
        }
        return false;
    }

private:
    TMainWindowForm* form_;
    QGroupBox* group_;
    TComboBox* combo_;
    void (TMainWindowForm::*groupDblClick_)(QObject*);
    void (TMainWindowForm::*comboDblClick_)(QObject*);
    void (TMainWindowForm::*comboKeyPress_)(QObject*, int);
};

template <typename T> bool Contains(const MSimpleList<T>& list, T value)
{
    for (int i = 0; i < list.count; ++i) {
        if (list[i] == value)
            return true;
    }
    return false;
}

// New values enter at the front; the oldest drops out beyond the limit.
template <typename T> void Remember(MSimpleList<T>& list, TComboBox* combo, T value, const QString& text)
{
    list.Insert(0, value);
    combo->insertItem(0, text);
    if (list.count > RecentListLength) {
        list.Delete(list.count - 1);
        combo->removeItem(combo->count() - 1);
    }
}

// The rate in force as the rate box takes it: on an extended board the rate asked of the board
// (over all channels where the board counts so), elsewhere the rate per channel that the caption
// shows, also for file data.
float BoxRate(const MainWindowState& state)
{
    if (state.DeviceMode != 1 && state.HeaderRate > 0.0f)
        return state.HeaderRate;
    return state.SamplingRate;
}

// A typed value reaches a board that checks it; without one (file data, no board ready) the
// value in force stays, and no board set anything.
bool BoardChecks(const MainWindowState& state)
{
    return state.ADC && state.DeviceReady;
}

// The box shows the text, never narrower than the whole text needs.
void ShowWhole(TComboBox* box, const QString& text)
{
    // The line edit keeps two pixels on either side of its text and one for the cursor.
    const QFontMetrics metrics = box->fontMetrics();
    const int width = metrics.horizontalAdvance(text) + 2 * 2 + 1;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QSize field(width, metrics.height());
    box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, field, box).width());
    box->SetText(text);
}

}  // namespace

void TMainWindowForm::BindMainWindowControls()
{
    TrackBarSize->OnChange = [this](QObject* sender) { TrackBarChange1(sender); };
    // A typed rate stays in force until the rate slider moves.
    TrackBarFreq->OnChange = [this](QObject* sender) {
        State.RateSliderPosition = TrackBarFreq->Position();
        State.TypedRate = 0.0f;
        TrackBarChange(sender);
    };
    ComboBoxSize->OnChange = [this](QObject* sender) { ComboBoxSizeChange(sender); };
    ComboBoxFreq->OnChange = [this](QObject* sender) { ComboBoxFreqChange(sender); };
    new ComboGroupEvents(this, GroupBoxSize, ComboBoxSize, &TMainWindowForm::GroupBoxSizeDblClick,
                         &TMainWindowForm::ComboBoxSizeDblClick, &TMainWindowForm::ComboBoxSizeKeyPress);
    new ComboGroupEvents(this, GroupBoxFreq, ComboBoxFreq, &TMainWindowForm::GroupBoxFreqDblClick,
                         &TMainWindowForm::ComboBoxFreqDblClick, &TMainWindowForm::ComboBoxFreqKeyPress);
    BindChannelSelector();
    ShowToolBarPictures();
    ApplyToolBarHints();
    InstallShortCuts();
    BindDisplaySettings();
}

void TMainWindowForm::TrackBarChange(QObject* sender)
{
    session_.ParametersChanged(sender == TrackBarSize);
}

void TMainWindowForm::TrackBarChange1(QObject* sender)
{
    State.SizeSliderPosition = TrackBarSize->Position();
    HorSliderRanges[1].Max = State.SizeSliderPosition == State.SizeSliderMin ? 14 : 15;
    if (State.TrackBarGuard)
        return;
    State.ParamsDirty = 1;
    State.TrackBarGuard = 1;
    TSettingsWindowForm& s = *Settings;
    if (!State.MultiRecord) {
        State.TrackBarGuard = 0;
        TrackBarChange(sender);
        return;
    }
    MessageBox(Handle(), kSizeSetByMultiRecord.For(State.Language), kSizeSetByMultiRecordCaption.For(State.Language),
               MB_OK);
    s.PageControl1->setCurrentWidget(s.TabSheetMultiRecord);
    const int size = MultiRecordBlockSize(State);
    if (State.SizeList && State.SizeCount > 0) {
        const int index = ListedSizeHolding(State, size).value_or(State.SizeSliderMax);
        TrackBarSize->SetPosition(index);
        if (State.Language == 1)
            ComboBoxSize->SetItemIndex(index);
        else
            ComboBoxSize->SetText(QString::number(size));
    }
    State.TrackBarGuard = 0;
    session_.ShowBlockSizeAndRate(size, 0.0f);
}

void TMainWindowForm::ComboBoxSizeChange(QObject*)
{
    const int index = ComboBoxSize->ItemIndex();
    if (index < 0 || index >= State.UserBlockSizes.count)
        return;
    State.TypedBlockSize = State.UserBlockSizes[index];
    TrackBarChange1(nullptr);
}

void TMainWindowForm::ComboBoxSizeKeyPress(QObject*, int key)
{
    if (key == kEnterKey)
        ApplyComboBoxSize();
}

void TMainWindowForm::ComboBoxSizeDblClick(QObject*)
{
    ApplyComboBoxSize();
}

void TMainWindowForm::ApplyComboBoxSize()
{
    const QString typed = ComboBoxSize->Text();
    const int size = LeadingBlockSize(typed.toStdString());
    if (size <= kTypedBlockSizeFloor) {
        ReportTypedValue(kSizeNotTaken, typed);
        ShowBlockSizeInForce();
        return;
    }
    State.TypedBlockSize = size;
    EndTypedValueNotice();
    session_.Check(true);
    if (!Contains(State.UserBlockSizes, State.BlockSize))
        Remember(State.UserBlockSizes, ComboBoxSize, State.BlockSize, QString::number(State.BlockSize));
    TrackBarChange1(nullptr);
    // In multi-record mode the packets make the size, and the step above has shown it.
    if (State.MultiRecord)
        return;
    ShowBlockSizeInForce();
    if (BoardChecks(State) && State.BlockSize != size) {
        const std::string inForce = std::to_string(State.BlockSize);
        ReportTypedValue(kSizeCorrected, typed, [inForce](int) { return inForce; });
    }
}

void TMainWindowForm::ShowBlockSizeInForce()
{
    ShowWhole(ComboBoxSize, QString::number(State.BlockSize));
}

void TMainWindowForm::GroupBoxSizeDblClick(QObject*)
{
    if (State.SizeSliderShown) {
        TrackBarSize->hide();
        State.SizeSliderShown = 0;
        ComboBoxSize->show();
        ShowBlockSizeInForce();
    } else {
        ComboBoxSize->hide();
        TrackBarSize->show();
        State.SizeSliderShown = 1;
    }
}

void TMainWindowForm::ComboBoxFreqChange(QObject*)
{
    const int index = ComboBoxFreq->ItemIndex();
    if (index < 0 || index >= State.UserRates.count)
        return;
    State.TypedRate = State.UserRates[index] - (State.RateList ? kRateListBias : 0.0f);
    TrackBarChange(nullptr);
    ShowRateOnTrackBar();
}

void TMainWindowForm::ComboBoxFreqKeyPress(QObject*, int key)
{
    if (key == kEnterKey)
        ApplyComboBoxFreq();
}

void TMainWindowForm::ComboBoxFreqDblClick(QObject*)
{
    ApplyComboBoxFreq();
}

void TMainWindowForm::ApplyComboBoxFreq()
{
    const QString typed = ComboBoxFreq->Text();
    const float rate = TypedSamplingRate(typed.toStdString());
    if (rate <= 0.0f) {
        ReportTypedValue(kRateNotTaken, typed);
        ShowRateInForce();
        return;
    }
    State.TypedRate = rate;
    EndTypedValueNotice();
    if (State.ExternalStart) {
        TrackBarChange(nullptr);
        ShowRateInForce();
        return;
    }
    if (State.RateList)
        State.TypedRate -= kRateListBias;
    session_.Check(true);
    if (!Contains(State.UserRates, State.SamplingRate))
        Remember(State.UserRates, ComboBoxFreq, State.SamplingRate, RateText(State.Language, State.SamplingRate));
    TrackBarChange(nullptr);
    ShowRateOnTrackBar();
    ShowRateInForce();
    // Told when the rate in force reads otherwise than the typed rate would.
    const float inForce = BoxRate(State);
    if (BoardChecks(State) && RateText(State.Language, inForce) != RateText(State.Language, rate)) {
        ReportTypedValue(kRateCorrected, typed,
                         [inForce](int language) { return RateText(language, inForce).toStdString(); });
    }
}

void TMainWindowForm::ShowRateInForce()
{
    ShowWhole(ComboBoxFreq, RateText(State.Language, BoxRate(State)));
}

void TMainWindowForm::ShowRateOnTrackBar()
{
    State.RateSliderPosition = RateSliderPositionInForce(State);
    ShowSlider(TrackBarFreq, State.RateSliderPosition);
}

void TMainWindowForm::ReportTypedValue(const LocalText& text, const QString& typed, const LocalizedText& inForce)
{
    status_->SetEngineStatusText([text, typed = typed.toStdString(), inForce](int language) {
        return FormatText(text, language, {typed, inForce ? inForce(language) : std::string()});
    });
    TypedValueNotice = StatusBar1->PanelText(1);
}

void TMainWindowForm::EndTypedValueNotice()
{
    if (!TypedValueNotice.isEmpty() && StatusBar1->PanelText(1) == TypedValueNotice)
        status_->SetEngineStatusText(QString());
    TypedValueNotice.clear();
}

void TMainWindowForm::GroupBoxFreqDblClick(QObject*)
{
    const bool comboShown = !State.RateSliderShown;
    if (State.ExternalStart && comboShown)
        return;
    if (!comboShown) {
        TrackBarFreq->hide();
        State.RateSliderShown = 0;
        ComboBoxFreq->show();
        ShowRateInForce();
    } else {
        ComboBoxFreq->hide();
        TrackBarFreq->show();
        State.RateSliderShown = 1;
    }
}
