#include "ui/FileFormatWindows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

QPointer<TAscFileFmtForm> AscFileFmtForm;
QPointer<TFormAsciiFmt> FormAsciiFmt;

namespace {

TBitBtn* DialogButton(QDialog* dialog, TBitBtnKind kind, const QString& caption, int result)
{
    auto* button = new TBitBtn(caption, dialog);
    button->SetKind(kind);
    button->OnClick = [dialog, result](QObject*) { dialog->done(result); };
    return button;
}

QFrame* Bevel(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// New texts for a group's items, keeping which one is chosen.
void RenameItems(TRadioGroup* group, const QStringList& items)
{
    const int chosen = group->ItemIndex();
    group->SetItems(items);
    group->SetItemIndex(chosen);
}

QSpinBox* SpinEdit(int min, int max, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setValue(value);
    return spin;
}

}  // namespace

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
    if (language < 0 || language > 2)
        return;
    const bool russian = language == 1;
    setWindowTitle(russian ? "Формат" : "Format");
    Label1->setText(russian ? "Укажите формат данных, пожалуйста:" : "Specify format of the file, please:");
    BitBtn2->SetCaption(russian ? "Так" : "OK");
    BitBtn1->SetCaption(russian ? "Отмена" : "Cancel");
}

TFormAsciiFmt::TFormAsciiFmt(QWidget* owner) : QDialog(owner)
{
    setObjectName("FormAsciiFmt");
    setWindowTitle("ASCII file settings...");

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

    RadioGroupModeWriteTime = new TRadioGroup({}, this);
    RadioGroupValues = new TRadioGroup({}, this);
    LabelCntCharAfter = new QLabel(this);
    CSpinEditCntCharAfter = SpinEdit(0, 100, 4, this);
    LabelSeparatorFloatingVal = new QLabel(this);
    ComboBoxSeparatorInFloatingValue = new TComboBox(this);
    ComboBoxSeparatorInFloatingValue->SetItems({".", ","});
    ComboBoxSeparatorInFloatingValue->SetItemIndex(0);

    PageControl1 = new QStackedWidget(this);
    TabSheetCSV = new QWidget;
    TabSheetTXT = new QWidget;
    TabSheetASC = new QWidget;
    RadioGroupCSVSeparatorType = new TRadioGroup({}, TabSheetCSV);
    (new QVBoxLayout(TabSheetCSV))->addWidget(RadioGroupCSVSeparatorType);
    LabelTXTFieldTime = new QLabel(TabSheetTXT);
    CSpinEditTXTLngthTime = SpinEdit(5, 100, 18, TabSheetTXT);
    LabelTXTFieldData = new QLabel(TabSheetTXT);
    CSpinEditTXTLgthData = SpinEdit(6, 100, 12, TabSheetTXT);
    RadioGroupTXTSeparatorType = new TRadioGroup({}, TabSheetTXT);
    auto* txt = new QGridLayout(TabSheetTXT);
    txt->addWidget(LabelTXTFieldTime, 0, 0);
    txt->addWidget(CSpinEditTXTLngthTime, 0, 1);
    txt->addWidget(LabelTXTFieldData, 1, 0);
    txt->addWidget(CSpinEditTXTLgthData, 1, 1);
    txt->addWidget(RadioGroupTXTSeparatorType, 2, 0, 1, 2);
    RadioGroupASCSeparatorType = new TRadioGroup({}, TabSheetASC);
    (new QVBoxLayout(TabSheetASC))->addWidget(RadioGroupASCSeparatorType);
    PageControl1->addWidget(TabSheetCSV);
    PageControl1->addWidget(TabSheetTXT);
    PageControl1->addWidget(TabSheetASC);

    CheckBoxSaveFragment = new TCheckBox({}, this);
    CheckBoxVirtualOffs = new TCheckBox({}, this);
    CheckBoxVirtualOffs->setEnabled(false);
    CheckBoxWriteFFT = new TCheckBox("Write FFT data", this);
    CheckBoxSaveFragment->OnClick = [this](QObject* sender) { CheckBoxSaveFragmentClick(sender); };
    CheckBoxWriteFFT->OnClick = [this](QObject* sender) { CheckBoxWriteFFTClick(sender); };

    BitBtnOk = DialogButton(this, bkOK, "OK", QDialog::Accepted);
    BitBtnCancel = DialogButton(this, bkCancel, "Cancel", QDialog::Rejected);
    BitBtnCancel->setDefault(true);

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

    SetLanguage(0);
    RadioGroupModeWriteTime->SetItemIndex(5);
    RadioGroupValues->SetItemIndex(0);
    RadioGroupCSVSeparatorType->SetItemIndex(0);
    RadioGroupTXTSeparatorType->SetItemIndex(1);
    RadioGroupASCSeparatorType->SetItemIndex(0);
    ToolButtonTXT->setChecked(true);
    ToolButtonTXTClick(ToolButtonTXT);
}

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
    CheckBoxVirtualOffs->setEnabled(CheckBoxSaveFragment->Checked());
}

void TFormAsciiFmt::CheckBoxWriteFFTClick(QObject*)
{
    const bool samples = !CheckBoxWriteFFT->Checked();
    RadioGroupModeWriteTime->setEnabled(samples);
    RadioGroupValues->setEnabled(samples);
}

void TFormAsciiFmt::FormShow()
{
    ComboBoxSeparatorInFloatingValue->SetItemIndex(0);
}

void TFormAsciiFmt::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormAsciiFmt::SetLanguage(int language)
{
    const bool russian = language == 1;
    auto text = [russian](const char* ru, const char* en) { return QString::fromUtf8(russian ? ru : en); };
    setWindowTitle(text("ASCII файл - настройки...", "ASCII file settings..."));
    RadioGroupModeWriteTime->setTitle(text(" Режим записи поля времени ", " Mode of writing a time "));
    RenameItems(RadioGroupModeWriteTime,
                {text("Не писать", "Not to write"), text("В штуках", "In pieces"), "00:00", "00:00:00",
                 "00:00:00.000", "00:00:00.000.000", text("Колич. в минутах", "Amount of minutes"),
                 text("Колич. в секундах", "Amount of seconds"), text("Колич. в миллисекундах", "Amount of milliseconds"),
                 text("Колич. в микросекундах", "Amount of microseconds"),
                 text("Колич. в наносекундах", "Amount of nanoseconds")});
    RadioGroupValues->setTitle(text(" Писать данные как... ", " Put values in... "));
    RenameItems(RadioGroupValues, {text("Коды АЦП", "A/D codes"), text("Вольты", "Volts")});
    LabelTXTFieldTime->setText(text("Размер поля времени:", "Size of field a time :"));
    LabelTXTFieldData->setText(text("Размер поля данных:", "Size of field a data :"));
    RadioGroupTXTSeparatorType->setTitle(text(" Тип разделителя... ", " Type separator... "));
    RenameItems(RadioGroupTXTSeparatorType,
                {text("Колонки", "Columns"), text("Колонки с '  |  '", "Columns with char '  |  '"),
                 text("Колонки с '  ,  '", "Columns with char '  ,  '"), text("Колонки с пробелами", "Through gap")});
    RadioGroupASCSeparatorType->setTitle(text(" Тип разделителя... ", " Type separator... "));
    RenameItems(RadioGroupASCSeparatorType, {text("Пробел", "Simbol space"), text("Табуляция", "Simbol tab")});
    RadioGroupCSVSeparatorType->setTitle(text(" Тип разделителя... ", " Type separator... "));
    RenameItems(RadioGroupCSVSeparatorType,
                {text("Символ '  ,  '", "Simbol '  ,  '"), text("Символ '  ;  '", "Simbol '  ;  '")});
    LabelCntCharAfter->setText(text("Колич. знаков после запятой:", "Amount of signs after comma:"));
    BitBtnCancel->SetCaption(text("Отмена", "Cancel"));
    CheckBoxSaveFragment->setText(text("Запись выбранного фрагмента", "Writing a chosen fragment"));
    CheckBoxVirtualOffs->setText(text("Учитывать смещение блока...", "To take offset of block into account"));
    LabelSeparatorFloatingVal->setText(text("Разделитель в плав. значении:", "Separator in floating value:"));
}
