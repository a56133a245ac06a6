// The colour page: choosing a scheme and an element, changing the element's colour, and
// loading the screen or printer defaults into the scheme.
#include "ui/SettingsWindowForm.h"
#include "ui/controls/FollowedField.h"
#include "ui/settings/ColorConversion.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/SchemeComboBox.h"
#include "ui/settings/SettingsIcons.h"

#include <QPainter>
#include <QSignalBlocker>

using namespace settings_layout;

void TSettingsWindowForm::BuildColorPage()
{
    TabSheetLupan = NewPage();
    PageControl1->addTab(TabSheetLupan, "Colors");
    TabImageIndexes.emplace_back(TabSheetLupan, 6);

    QWidget* row = Row(TabSheetLupan);
    GBClrsElement = Group(row, "Element");
    ListBox1 = Place(GBClrsElement, new QListWidget);
    ListBox1->setMinimumHeight(TSchemeComboBox::ItemHeight + 40);

    QWidget* schemeColumn = new QWidget;
    new QVBoxLayout(schemeColumn);
    Place(row, schemeColumn);
    CBClrScheme = Place(schemeColumn, new TSchemeComboBox);
    FollowIndex(CBClrScheme, State.SelectedColorScheme);
    CBClrScheme->OnDrawItem = [this](QPainter* painter, int index, const QRect& rect, bool selected) {
        Guarded("CBClrSchemeDrawItem", [&] { CBClrSchemeDrawItem(painter, index, rect, selected); });
    };
    QWidget* buttons = Row(schemeColumn);
    BitBtnChangeClrs = Place(buttons, new TBitBtn("Change"));
    BitBtnApplyClrs = Place(buttons, new TBitBtn("Apply"));
    BitBtnSetDefClrs = Place(buttons, new TBitBtn);
    BitBtnSetDefClrs->setIcon(DrawSettingsPicture(SettingsPicture::Colors));
    BitBtnSetPrnClrs = Place(buttons, new TBitBtn);
    BitBtnSetPrnClrs->setIcon(DrawSettingsPicture(SettingsPicture::Printer));
}

int TSettingsWindowForm::SelectedScheme() const
{
    return State.SelectedColorScheme;
}

COLORREF TSettingsWindowForm::SchemeColor(int scheme, int element) const
{
    return State.ColorSchemes[scheme][element];
}

void TSettingsWindowForm::SetSchemeColors(const ColorScheme& colors, int scheme)
{
    if (scheme < 0)
        scheme = SelectedScheme();
    if (IsColorScheme(scheme))
        State.ColorSchemes[scheme] = colors;
}

void TSettingsWindowForm::FillColorElementList()
{
    const int previous = ListBox1->currentRow();
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
        for (int element = 0; element < COLOR_ELEMENT_COUNT; ++element)
            ListBox1->addItem(QString::fromStdString(ColorElementName(element, Language)));
        ListBox1->setCurrentRow(IsColorElement(previous) ? previous : 0);
    }
    SelectedElement = ListBox1->currentRow();
    UpdateColorButton(SelectedElement);
}

void TSettingsWindowForm::UpdateColorButton(int element)
{
    const int scheme = SelectedScheme();
    if (!IsColorScheme(scheme) || !IsColorElement(element))
        return;
    QPixmap glyph(16, 14);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const QPalette& palette = BitBtnChangeClrs->palette();
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(0, 0, 15, 0);
    painter.drawLine(0, 0, 0, 13);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(1, 13, 15, 13);
    painter.drawLine(15, 1, 15, 13);
    const QColor color = ToQColor(SchemeColor(scheme, element));
    painter.fillRect(QRect(QPoint(4, 3), QPoint(10, 10)), color);
    painter.fillRect(QRect(QPoint(3, 4), QPoint(11, 9)), color);
    painter.end();
    BitBtnChangeClrs->setIcon(glyph);
    BitBtnChangeClrs->setIconSize(glyph.size());
}

void TSettingsWindowForm::ListBox1Click(QObject*)
{
    const int element = std::clamp(ListBox1->currentRow(), 0, COLOR_ELEMENT_COUNT - 1);
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(element);
    }
    if (element == SelectedElement)
        return;
    UpdateColorButton(element);
    SelectedElement = element;
    if (element >= CLR_CHANNEL0) {
        PreviewChannel = element - CLR_CHANNEL0;
        CBClrScheme->update();
    }
}

void TSettingsWindowForm::CBClrSchemeChange(QObject*)
{
    UpdateColorButton(std::clamp(ListBox1->currentRow(), 0, COLOR_ELEMENT_COUNT - 1));
}

void TSettingsWindowForm::BitBtnChangeClrsClick(QObject*)
{
    const int scheme = SelectedScheme();
    const int element = ListBox1->currentRow();
    if (!IsColorScheme(scheme) || !IsColorElement(element))
        return;
    COLORREF color = State.ColorSchemes[scheme][element];
    if (!ChooseColor(nullptr, color))
        return;
    State.ColorSchemes[scheme][element] = color & 0x00FFFFFF;
    UpdateColorButton(element);
    CBClrScheme->update();
}

void TSettingsWindowForm::BitBtnSetDefClrsClick(QObject*)
{
    SetSchemeColors(ScreenColors, -1);
    CBClrScheme->update();
}

void TSettingsWindowForm::BitBtnSetPrnClrsClick(QObject*)
{
    SetSchemeColors(PrinterColorScheme(), -1);
    CBClrScheme->update();
}
