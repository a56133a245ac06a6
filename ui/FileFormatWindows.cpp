/*
 * Builds two modal dialogs about data files: a small prompt that picks RAW or WAV for a file of
 * unknown kind, and a larger window of settings for writing data as CSV, TXT or ASC text. Both
 * close through buttons whose click ends the dialog with Accepted or Rejected, so exec returns
 * that value and the controls' state can be read afterwards. Texts come from LanguageTexts tables
 * of English and Russian pairs, which SetLanguage hands to ApplyControlText one entry at a time.
 * In the settings window, three exclusive tool buttons choose the page of a stacked widget, and
 * ShowFormatPage leaves only the page of the target format usable.
 */
#include "ui/FileFormatWindows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Guarded pointers: each becomes null by itself once its dialog is destroyed, so a null check
// tells whether the dialog has to be made again.
QPointer<TAscFileFmtForm> AscFileFmtForm;
QPointer<TFormAsciiFmt> FormAsciiFmt;

namespace {

// Makes a button of the given kind, with the dialog as parent, whose click calls done(result);
// QDialog::exec then returns result.
TBitBtn* DialogButton(QDialog* dialog, TBitBtnKind kind, const QString& caption, int result)
{
    auto* button = new TBitBtn(caption, dialog);
    button->SetKind(kind);
    button->OnClick = [dialog, result](QObject*) { dialog->done(result); };
    return button;
}

// A sunken panel used as a grouping box; callers give it its own layout.
QFrame* Bevel(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// New texts for a group's items, keeping which one is chosen.
// Items 2 .. 5 of the time field are patterns, the same in both languages.
const QStringList kTimeModes{{}, {}, "00:00", "00:00:00", "00:00:00.000", "00:00:00.000.000", {}, {}, {}, {}, {}};

// The range is set before the value so that the value is checked against the new range and not
// against QSpinBox's default 0 .. 99, which would clamp a value such as 100 down to 99.
QSpinBox* SpinEdit(int min, int max, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setValue(value);
    return spin;
}

}  // namespace

// The two bevels stack vertically: the first holds the prompt and the format list, preselected on
// item 0 (RAW), and the second holds OK and Cancel. The texts here are the English ones until
// SetLanguage replaces them.
TAscFileFmtForm::TAscFileFmtForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("AscFileFmtForm");
    setWindowTitle("Format");
    resize(230, 141);
    Bevel1 = Bevel(this);
    Bevel2 = Bevel(this);
    Label1 = new QLabel("Specify format of the file, please:", Bevel1);
    ComboBox1 = new TComboBox(Bevel1);
    ComboBox1->SetItems({"RAW", "WAV"});
    ComboBox1->SetItemIndex(0);
    auto* prompt = new QVBoxLayout(Bevel1);
    prompt->addWidget(Label1, 0, Qt::AlignHCenter);
    prompt->addWidget(ComboBox1);
    BitBtn2 = DialogButton(this, bkOK, "OK", QDialog::Accepted);
    BitBtn1 = DialogButton(this, bkCancel, "Cancel", QDialog::Rejected);
    auto* buttons = new QHBoxLayout(Bevel2);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1);
    layout->addWidget(Bevel2);
}

void TAscFileFmtForm::SetLanguage(int language)
{
    // A language outside 0 .. 2 returns before any text is touched, so the window keeps whatever
    // texts it had.
    if (language < 0 || language > 2)
        return;
    for (const ControlText& text : LanguageTexts())
        ApplyControlText(text, language);
}

std::vector<ControlText> TAscFileFmtForm::LanguageTexts()
{
    // Built fresh on each call because the entries point at the window's current controls; each
    // pair is English first, then Russian.
    return {
        {this, {"Format", "Формат"}},
        {Label1, {"Specify format of the file, please:", "Укажите формат данных, пожалуйста:"}},
        {BitBtn2, {"OK", "Так"}},
        {BitBtn1, {"Cancel", "Отмена"}},
    };
}

TFormAsciiFmt::TFormAsciiFmt(QWidget* owner) : QDialog(owner)
{
    setObjectName("FormAsciiFmt");
    setWindowTitle("ASCII file settings...");

    // A QButtonGroup is exclusive by default, so checking one tool button unchecks the other two.
    // The group does not switch pages itself; the clicked connections below do that.
    auto* pages = new QButtonGroup(this);
    auto pageButton = [&](const QString& text) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setCheckable(true);
        pages->addButton(button);
        return button;
    };
    ToolButtonCSV = pageButton("CSV");
    ToolButtonTXT = pageButton("TXT");
    ToolButtonASC = pageButton("ASC");
    connect(ToolButtonCSV, &QToolButton::clicked, this, [this] { ToolButtonCSVClick(ToolButtonCSV); });
    connect(ToolButtonTXT, &QToolButton::clicked, this, [this] { ToolButtonTXTClick(ToolButtonTXT); });
    connect(ToolButtonASC, &QToolButton::clicked, this, [this] { ToolButtonASCClick(ToolButtonASC); });

    // The groups start with empty items, and each item count must cover the Item indexes in
    // LanguageTexts (11 for the time field, 2 for values, 2 for CSV, 4 for TXT and 2 for ASC),
    // because SetLanguage fills them in by index.
    RadioGroupModeWriteTime = new TRadioGroup({}, this);
    RadioGroupModeWriteTime->SetItems(kTimeModes);
    RadioGroupValues = new TRadioGroup({}, this);
    RadioGroupValues->SetItems({{}, {}});
    LabelCntCharAfter = new QLabel(this);
    // Digits after the point, 0 .. 100, starting at 4.
    CSpinEditCntCharAfter = SpinEdit(0, 100, 4, this);
    LabelSeparatorFloatingVal = new QLabel(this);
    ComboBoxSeparatorInFloatingValue = new TComboBox(this);
    ComboBoxSeparatorInFloatingValue->SetItems({".", ","});
    ComboBoxSeparatorInFloatingValue->SetItemIndex(0);

    PageControl1 = new QStackedWidget(this);
    // The sheets are made without a parent; addWidget further down reparents them into the stacked
    // widget, which then owns them.
    TabSheetCSV = new QWidget;
    TabSheetTXT = new QWidget;
    TabSheetASC = new QWidget;
    RadioGroupCSVSeparatorType = new TRadioGroup({}, TabSheetCSV);
    RadioGroupCSVSeparatorType->SetItems({{}, {}});
    (new QVBoxLayout(TabSheetCSV))->addWidget(RadioGroupCSVSeparatorType);
    LabelTXTFieldTime = new QLabel(TabSheetTXT);
    // Widths of the TXT fields: the time field is 5 .. 100 and starts at 18; the data field is 6
    // .. 100 and starts at 12.
    CSpinEditTXTLngthTime = SpinEdit(5, 100, 18, TabSheetTXT);
    LabelTXTFieldData = new QLabel(TabSheetTXT);
    CSpinEditTXTLgthData = SpinEdit(6, 100, 12, TabSheetTXT);
    RadioGroupTXTSeparatorType = new TRadioGroup({}, TabSheetTXT);
    RadioGroupTXTSeparatorType->SetItems({{}, {}, {}, {}});
    auto* txt = new QGridLayout(TabSheetTXT);
    txt->addWidget(LabelTXTFieldTime, 0, 0);
    txt->addWidget(CSpinEditTXTLngthTime, 0, 1);
    txt->addWidget(LabelTXTFieldData, 1, 0);
    txt->addWidget(CSpinEditTXTLgthData, 1, 1);
    txt->addWidget(RadioGroupTXTSeparatorType, 2, 0, 1, 2);
    RadioGroupASCSeparatorType = new TRadioGroup({}, TabSheetASC);
    RadioGroupASCSeparatorType->SetItems({{}, {}});
    (new QVBoxLayout(TabSheetASC))->addWidget(RadioGroupASCSeparatorType);
    // The click handlers select pages by widget, not by index, so this CSV, TXT, ASC order matters
    // only to the stack.
    PageControl1->addWidget(TabSheetCSV);
    PageControl1->addWidget(TabSheetTXT);
    PageControl1->addWidget(TabSheetASC);

    CheckBoxSaveFragment = new TCheckBox({}, this);
    CheckBoxVirtualOffs = new TCheckBox({}, this);
    // Stays disabled until the fragment box is ticked; CheckBoxSaveFragmentClick keeps the two in
    // step.
    CheckBoxVirtualOffs->setEnabled(false);
    CheckBoxWriteFFT = new TCheckBox("Write FFT data", this);
    CheckBoxSaveFragment->OnClick = [this](QObject* sender) { CheckBoxSaveFragmentClick(sender); };
    CheckBoxWriteFFT->OnClick = [this](QObject* sender) { CheckBoxWriteFFTClick(sender); };

    BitBtnOk = DialogButton(this, bkOK, "OK", QDialog::Accepted);
    BitBtnCancel = DialogButton(this, bkCancel, "Cancel", QDialog::Rejected);
    // Cancel is the default button, so pressing Enter rejects the dialog instead of accepting it.
    BitBtnCancel->setDefault(true);

    // A grid of ten rows: the tool buttons on top, then the time group spanning rows 1 .. 4 on the
    // left, beside the values group, the digits and the page stack. Below come the decimal
    // separator, the three check boxes and the buttons.
    auto* layout = new QGridLayout(this);
    auto* toolBar = new QHBoxLayout;
    toolBar->addWidget(ToolButtonCSV);
    toolBar->addWidget(ToolButtonTXT);
    toolBar->addWidget(ToolButtonASC);
    toolBar->addStretch();
    layout->addLayout(toolBar, 0, 0, 1, 2);
    layout->addWidget(RadioGroupModeWriteTime, 1, 0, 4, 1);
    layout->addWidget(RadioGroupValues, 1, 1);
    layout->addWidget(LabelCntCharAfter, 2, 1);
    layout->addWidget(CSpinEditCntCharAfter, 3, 1);
    layout->addWidget(PageControl1, 4, 1);
    layout->addWidget(LabelSeparatorFloatingVal, 5, 0);
    layout->addWidget(ComboBoxSeparatorInFloatingValue, 5, 1);
    layout->addWidget(CheckBoxSaveFragment, 6, 0, 1, 2);
    layout->addWidget(CheckBoxVirtualOffs, 7, 0, 1, 2);
    layout->addWidget(CheckBoxWriteFFT, 8, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnCancel);
    layout->addLayout(buttons, 9, 0, 1, 2);

    // English texts first, then the initial choices: time mode 5 is the pattern 00:00:00.000.000,
    // values are A/D codes, CSV uses a comma, TXT uses item 1 (columns with '  |  ') and ASC uses
    // a space.
    SetLanguage(0);
    RadioGroupModeWriteTime->SetItemIndex(5);
    RadioGroupValues->SetItemIndex(0);
    RadioGroupCSVSeparatorType->SetItemIndex(0);
    RadioGroupTXTSeparatorType->SetItemIndex(1);
    RadioGroupASCSeparatorType->SetItemIndex(0);
    // setChecked does not emit clicked, so the TXT page is brought forward by calling its handler
    // directly.
    ToolButtonTXT->setChecked(true);
    ToolButtonTXTClick(ToolButtonTXT);
}

// Walks the three pages and enables each button only when its format is the one given; the
// matching button is checked and its click handler is called to show its sheet. A format that
// matches none of the three leaves all buttons disabled and the current page unchanged.
void TFormAsciiFmt::ShowFormatPage(DataFileFormat format)
{
    const struct {
        QToolButton* button;
        void (TFormAsciiFmt::*click)(QObject*);
        DataFileFormat format;
    } pages[] = {
        {ToolButtonCSV, &TFormAsciiFmt::ToolButtonCSVClick, DataFileFormat::Csv},
        {ToolButtonTXT, &TFormAsciiFmt::ToolButtonTXTClick, DataFileFormat::Text},
        {ToolButtonASC, &TFormAsciiFmt::ToolButtonASCClick, DataFileFormat::Asc},
    };
    for (const auto& page : pages) {
        page.button->setEnabled(page.format == format);
        if (page.format != format)
            continue;
        page.button->setChecked(true);
        (this->*page.click)(page.button);
    }
}

// The CSV, TXT and ASC handlers ignore the sender and only bring their own sheet to the front of
// the stack.
void TFormAsciiFmt::ToolButtonCSVClick(QObject*)
{
    PageControl1->setCurrentWidget(TabSheetCSV);
}

void TFormAsciiFmt::ToolButtonTXTClick(QObject*)
{
    PageControl1->setCurrentWidget(TabSheetTXT);
}

void TFormAsciiFmt::ToolButtonASCClick(QObject*)
{
    PageControl1->setCurrentWidget(TabSheetASC);
}

void TFormAsciiFmt::CheckBoxSaveFragmentClick(QObject*)
{
    // Unticking the fragment box disables the offset box, but its checked state stays as it was.
    CheckBoxVirtualOffs->setEnabled(CheckBoxSaveFragment->Checked());
}

void TFormAsciiFmt::CheckBoxWriteFFTClick(QObject*)
{
    // When FFT data is written, the time mode and the value kind do not apply, so both groups are
    // disabled; unticking enables them again.
    const bool samples = !CheckBoxWriteFFT->Checked();
    RadioGroupModeWriteTime->setEnabled(samples);
    RadioGroupValues->setEnabled(samples);
}

void TFormAsciiFmt::FormShow()
{
    // Each showing resets the decimal separator to '.', so a ',' chosen earlier does not carry
    // over to the next use.
    ComboBoxSeparatorInFloatingValue->SetItemIndex(0);
}

void TFormAsciiFmt::showEvent(QShowEvent* event)
{
    // FormShow runs before the base handler, so the reset is already in place when the window
    // appears.
    FormShow();
    QDialog::showEvent(event);
}

void TFormAsciiFmt::SetLanguage(int language)
{
    // Unlike TAscFileFmtForm::SetLanguage, any value is passed on to ApplyControlText without a
    // range check.
    for (const ControlText& text : LanguageTexts())
        ApplyControlText(text, language);
}

std::vector<ControlText> TFormAsciiFmt::LanguageTexts()
{
    // Entries with Item and an index set that item of a radio group; entries without them set the
    // control's title or caption. The three separator groups share the kSeparator title. Time
    // field items 2 .. 5 are absent because they keep their patterns from kTimeModes.
    constexpr TextPart Item = TextPart::Item;
    constexpr LocalText kSeparator{" Separator... ", " Тип разделителя... "};
    return {
        {this, {"ASCII file settings...", "ASCII файл - настройки..."}},
        {RadioGroupModeWriteTime, {" Time field ", " Режим записи поля времени "}},
        {RadioGroupModeWriteTime, {"None", "Не писать"}, Item, 0},
        {RadioGroupModeWriteTime, {"Sample number", "В штуках"}, Item, 1},
        {RadioGroupModeWriteTime, {"Time in minutes", "Колич. в минутах"}, Item, 6},
        {RadioGroupModeWriteTime, {"Time in seconds", "Колич. в секундах"}, Item, 7},
        {RadioGroupModeWriteTime, {"Time in milliseconds", "Колич. в миллисекундах"}, Item, 8},
        {RadioGroupModeWriteTime, {"Time in microseconds", "Колич. в микросекундах"}, Item, 9},
        {RadioGroupModeWriteTime, {"Time in nanoseconds", "Колич. в наносекундах"}, Item, 10},
        {RadioGroupValues, {" Write values as... ", " Писать данные как... "}},
        {RadioGroupValues, {"A/D codes", "Коды АЦП"}, Item, 0},
        {RadioGroupValues, {"Volts", "Вольты"}, Item, 1},
        {LabelTXTFieldTime, {"Width of the time field:", "Размер поля времени:"}},
        {LabelTXTFieldData, {"Width of the data field:", "Размер поля данных:"}},
        {RadioGroupTXTSeparatorType, kSeparator},
        {RadioGroupTXTSeparatorType, {"Columns", "Колонки"}, Item, 0},
        {RadioGroupTXTSeparatorType, {"Columns with '  |  '", "Колонки с '  |  '"}, Item, 1},
        {RadioGroupTXTSeparatorType, {"Columns with '  ,  '", "Колонки с '  ,  '"}, Item, 2},
        {RadioGroupTXTSeparatorType, {"Columns with spaces", "Колонки с пробелами"}, Item, 3},
        {RadioGroupASCSeparatorType, kSeparator},
        {RadioGroupASCSeparatorType, {"Space", "Пробел"}, Item, 0},
        {RadioGroupASCSeparatorType, {"Tab", "Табуляция"}, Item, 1},
        {RadioGroupCSVSeparatorType, kSeparator},
        {RadioGroupCSVSeparatorType, {"Character '  ,  '", "Символ '  ,  '"}, Item, 0},
        {RadioGroupCSVSeparatorType, {"Character '  ;  '", "Символ '  ;  '"}, Item, 1},
        {LabelCntCharAfter, {"Digits after the decimal point:", "Колич. знаков после запятой:"}},
        {BitBtnCancel, {"Cancel", "Отмена"}},
        {CheckBoxSaveFragment, {"Write the selected fragment", "Запись выбранного фрагмента"}},
        {CheckBoxVirtualOffs, {"Take the block's offset into account", "Учитывать смещение блока..."}},
        {LabelSeparatorFloatingVal, {"Decimal separator:", "Разделитель в плав. значении:"}},
    };
}
