/*
 * A dialog collects how to read a raw data file: channel order, channel count, sampling rate, bit
 * number, data shift and input range. The count and rate are kept in the public ChannelCount and
 * SamplingRate, and a chosen range is written straight into the shared MainWindowState range list
 * and shown on the device page. The caller can preset and lock fields by a bit mask. Closing goes
 * through FormClose, which refuses an out-of-range rate and resets it to 1000. A language change
 * re-applies texts and rewrites the typed numbers for that language.
 */
#include "ui/OpenDataWindow.h"

#include "engine/DataDescription.h"
#include "engine/state/MainWindowState.h"
#include "ui/QtText.h"
#include "ui/settings/FloatText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QLineEdit>

#include <algorithm>
#include <cmath>

// As a QPointer, this becomes null on its own once the window is destroyed.
QPointer<TOpenDataWindowForm> OpenDataWindow;

bool ParseTypedNumber(const QString& text, double* value)
{
    // The text is trimmed and commas are turned into points, so "2,5" and "2.5" both give 2.5.
    // Non-numbers, infinities and NaN are rejected, and *value is left untouched on failure.
    QString plain = text.trimmed();
    plain.replace(',', '.');
    bool ok = false;
    const double number = plain.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

namespace {

// The range a bad one falls back to: the first of the list.
constexpr LocalText kFirstRange{"1.0", "1,0"};
constexpr int kFileRangeEntry = 5;  // the entry of the device page's range list a file's range takes

QWidget* EditWithUpDown(QWidget* parent, TEdit* edit, TUpDown* upDown)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edit and its up-down sit flush side by side, with no margin or gap.
    layout->setSpacing(0);
    upDown->setFixedWidth(18);
    upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    layout->addWidget(edit);
    layout->addWidget(upDown);
    return row;
}

}  // namespace

TOpenDataWindowForm::TOpenDataWindowForm(MainWindowState& state, DevicePage* devicePage, QWidget* owner)
    : QDialog(owner), state_(state), devicePage_(devicePage)
{
    setObjectName("OpenDataWindow");
    setWindowTitle("Open Data");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);

    Label4 = new QLabel(this);
    ComboBox2 = new TComboBox(this);
    ComboBox2->SetItems({"Descending", "Ascending"});
    Label2 = new QLabel(this);
    Edit1 = new TEdit(this);
    UpDown1 = new TUpDown(this);
    UpDown1->SetRange(1, MaxChannels);
    Label3 = new QLabel(this);
    Edit2 = new TEdit(this);
    LabelBitNumber = new QLabel(this);
    EditBitNumber = new TEdit(this);
    // Bit number and shift cannot be typed; only their up-downs change them, through the OnChange
    // handlers set below.
    EditBitNumber->setReadOnly(true);
    UpDownBitNumber = new TUpDown(this);
    UpDownBitNumber->SetRange(4, 16);
    LabelShift = new QLabel(this);
    EditShift = new TEdit(this);
    EditShift->setReadOnly(true);
    UpDownShift = new TUpDown(this);
    UpDownShift->SetRange(-16, 16);
    LabelRange = new QLabel(this);
    ComboBoxRange = new TComboBox(this, true);
    ComboBoxRange->SetItems({"1", "2", "2.048", "2.5", "5", "10"});
    IsSignedBox = new TCheckBox(QString::fromUtf8("Знаковые"), this);
    IsSignedBox->SetChecked(true);
    // The sign box is created ticked but never shown.
    IsSignedBox->hide();
    MultiplexBox = new TCheckBox(QString::fromUtf8("Суммарная / на канал"), this);
    MultiplexBox->SetChecked(true);
    BitBtn2 = new TBitBtn("OK", this);
    BitBtn2->SetKind(bkOK);
    BitBtn2->OnClick = [this](QObject*) { done(QDialog::Accepted); };

    auto* fields = new QFormLayout;
    fields->addRow(Label4, ComboBox2);
    fields->addRow(Label2, EditWithUpDown(this, Edit1, UpDown1));
    fields->addRow(Label3, Edit2);
    fields->addRow(LabelBitNumber, EditWithUpDown(this, EditBitNumber, UpDownBitNumber));
    fields->addRow(LabelShift, EditWithUpDown(this, EditShift, UpDownShift));
    fields->addRow(LabelRange, ComboBoxRange);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(IsSignedBox);
    layout->addWidget(MultiplexBox);
    layout->addWidget(BitBtn2, 0, Qt::AlignRight);

    UpDownBitNumber->OnChange = [this](QObject*) {
        EditBitNumber->SetText(QString::number(UpDownBitNumber->Position()));
    };
    UpDownShift->OnChange = [this](QObject*) { EditShift->SetText(QString::number(UpDownShift->Position())); };
    UpDownBitNumber->SetPosition(8);
    EditBitNumber->SetText("8");
    EditShift->SetText("0");

    SamplingRate = 1000.0f;
    Edit2->SetText("1000");
    ChannelCount = 1;
    Edit1->SetText("1");
    UpDown1->SetPosition(1);
    ComboBox2->SetItemIndex(0);
    ComboBoxRange->SetItemIndex(0);
    Edit1->OnChange = [this](QObject* sender) { Edit1Change(sender); };
    UpDown1->OnChange = [this](QObject*) {
        // The direction is read by comparing the new position with ChannelCount and is applied to
        // the typed count. For example, with ChannelCount 3 the up arrow gives position 4, so the
        // step is +1 and "3" becomes 4. showingCount_ stops ShowChannelCount's own SetPosition
        // from stepping again.
        if (!showingCount_)
            UpDown1Click(UpDown1->Position() > ChannelCount ? 1 : -1);
    };
    ComboBoxRange->OnChange = [this](QObject* sender) { OnChangeRange(sender); };
    // textEdited fires only on typing, not on SetText, so the fallback text written in
    // OnChangeRange does not re-enter it.
    connect(ComboBoxRange->lineEdit(), &QLineEdit::textEdited, this, [this] { OnChangeRange(ComboBoxRange); });
    SetLanguage(0);
}

// Bit 0x1 is the order combo, 0x2 the count edit and its up-down, and 0x4 the rate edit; several
// bits may be given at once.
void TOpenDataWindowForm::EnableFields(int mask, bool enable)
{
    if (mask & 0x1)
        ComboBox2->setEnabled(enable);
    if (mask & 0x2) {
        Edit1->setEnabled(enable);
        UpDown1->setEnabled(enable);
    }
    if (mask & 0x4)
        Edit2->setEnabled(enable);
}

void TOpenDataWindowForm::SetFields(int mask, const void* value)
{
    // Unlike EnableFields, only the lowest set bit acts. value must point to an int for 0x1 and
    // 0x2, and to a float for 0x4.
    if (mask & 0x1) {
        ComboBox2->SetItemIndex(*static_cast<const int*>(value));
    } else if (mask & 0x2) {
        Edit1->SetText(QString::number(*static_cast<const int*>(value)));
        // Stepping by 0 clamps the count just written into 1..MaxChannels and moves the up-down to
        // it.
        StepChannelCount(0);
    } else if (mask & 0x4) {
        SamplingRate = *static_cast<const float*>(value);
        Edit2->SetText(ReadableFloatText(SamplingRate, language_));
    }
}

void TOpenDataWindowForm::ShowRange(float range)
{
    ComboBoxRange->SetText(ReadableFloatText(range, language_));
}

void TOpenDataWindowForm::ShowChannelCount()
{
    showingCount_ = true;
    UpDown1->SetPosition(ChannelCount);
    // For example, "03" parses as 3 and is rewritten as "3".
    if (Edit1->Text() != QString::number(ChannelCount))
        Edit1->SetText(QString::number(ChannelCount));
    showingCount_ = false;
}

void TOpenDataWindowForm::StepChannelCount(int step)
{
    bool ok = false;
    const int typed = Edit1->Text().trimmed().toInt(&ok);
    // Text that is not a whole number, such as empty text or letters, leaves ChannelCount and the
    // edit as they are.
    if (!ok)
        return;
    ChannelCount = std::clamp(typed + step, 1, MaxChannels);
    ShowChannelCount();
}

void TOpenDataWindowForm::Edit1Change(QObject*)
{
    if (!showingCount_)
        StepChannelCount(0);
}

void TOpenDataWindowForm::UpDown1Click(int step)
{
    StepChannelCount(step);
}

bool TOpenDataWindowForm::FormClose()
{
    // When the rate edit is disabled there is nothing to check, and SamplingRate keeps what
    // SetFields gave it.
    if (!Edit2->isEnabled())
        return true;
    double rate = 0.0;
    // The rate must parse and lie between kLowestFileRate and kHighestFileRate. Otherwise it
    // resets to 1000 and the close is refused.
    if (ParseTypedNumber(Edit2->Text(), &rate) && rate >= kLowestFileRate && rate <= kHighestFileRate) {
        SamplingRate = static_cast<float>(rate);
        return true;
    }
    SamplingRate = 1000.0f;
    Edit2->SetText("1000");
    return false;
}

void TOpenDataWindowForm::done(int result)
{
    // Every close through done, rejection as well as OK, passes the rate check; a refused rate
    // keeps the dialog open showing 1000.
    if (FormClose())
        QDialog::done(result);
}

void TOpenDataWindowForm::OnChangeRange(QObject*)
{
    double range = 0.0;
    if (!ParseTypedNumber(ComboBoxRange->Text(), &range) || range <= 0.0 || range > kLargestFileRange) {
        // Nothing usable typed: fall back to the first range, without answering our own change.
        ShowDeviceRange(0, 0.0f);
        ComboBoxRange->SetText(QText(kFirstRange, language_));
        return;
    }
    // A usable range replaces the file entry of the list, which then becomes the chosen range.
    ShowDeviceRange(kFileRangeEntry, static_cast<float>(range));
}

// The range list of the device page chooses the entry, which a range other than 0 replaces;
// the file is shown in that range.
void TOpenDataWindowForm::ShowDeviceRange(int entry, float range)
{
    // A range of 0 keeps the entry's listed value; the fallback uses this to pick the first range
    // unchanged.
    if (range != 0.0f) {
        // For example, with RangeCount 4 and entry 5 the count becomes 6, so the file entry
        // becomes part of the list.
        state_.RangeCount = std::max(state_.RangeCount, entry + 1);
        state_.RangeList[entry] = range;
    }
    state_.InputRange = state_.RangeList[entry];
    state_.ChosenRangeIndex = entry;
    // Without a device page only the shared state changes.
    if (devicePage_)
        devicePage_->Show(state_);
}

void TOpenDataWindowForm::SetLanguage(int language)
{
    language_ = language;
    for (const ControlText& text : LanguageTexts())
        ApplyControlText(text, language);
    // The rate and range texts are re-parsed and rewritten in the form ReadableFloatText gives for
    // the new language.
    double number = 0.0;
    if (ParseTypedNumber(Edit2->Text(), &number))
        Edit2->SetText(ReadableFloatText(static_cast<float>(number), language));
    if (ParseTypedNumber(ComboBoxRange->Text(), &number))
        ShowRange(static_cast<float>(number));
}

std::vector<ControlText> TOpenDataWindowForm::LanguageTexts()
{
    // Each entry pairs a control with its English and Russian text. Item entries rename only the
    // list items whose text differs between languages, such as the decimal separator in 2.048 and
    // 2.5.
    return {
        {this, {"Open Data", "Открыть Данные"}},
        {Label4, {"Channels order:", "Порядок каналов:"}},
        {Label3, {"Sampling rate ( Hz ):", "Частота дискр.(Гц):"}},
        {Label2, {"Channels number:", "Количество каналов:"}},
        {LabelBitNumber, {"Bit number", "Разрядность"}},
        {LabelShift, {"Data shift <<", "Сдвиг данных <<"}},
        {LabelRange, {"Range, V", "Диапазон, В"}},
        {ComboBox2, {"Descending", "Убывающий"}, TextPart::Item, 0},
        {ComboBox2, {"Ascending", "Возрастающий"}, TextPart::Item, 1},
        {ComboBoxRange, {"2.048", "2,048"}, TextPart::Item, 2},
        {ComboBoxRange, {"2.5", "2,5"}, TextPart::Item, 3},
        {IsSignedBox, {"Signed", "Знаковые"}},
        {MultiplexBox, {"Total / per channel", "Суммарная / на канал"}},
    };
}
