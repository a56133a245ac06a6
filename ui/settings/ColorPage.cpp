/*
 * Builds the colour page: an element list, an owner-drawn scheme list and four buttons. Show
 * copies the scheme table and the chosen scheme from state. Together with the element from the
 * list, that copy drives the swatch on the change button and the starting colour of the colour
 * dialog. The page never edits the copy. A new colour, scheme or default set goes out through a
 * callback and comes back on the next Show. The element list stays empty until SetLanguage fills
 * it.
 */
#include "ui/settings/ColorPage.h"

#include "platform/qt/dialogs.h"
#include "ui/controls/ShowRecord.h"
#include "ui/settings/ColorConversion.h"
#include "ui/settings/ColorSchemes.h"
#include "ui/settings/PageEvents.h"
#include "ui/settings/PageLayout.h"
#include "ui/settings/SchemeComboBox.h"
#include "ui/settings/SettingsIcons.h"

#include <QApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace settings_layout;

namespace {

constexpr COLORREF kItemNumberBack = 0x808080;
constexpr COLORREF kItemNumberText = 0x00FF00;

}  // namespace

ColorPage::ColorPage(QWidget* parent) : QWidget(parent)
{
    StackFromTop(this);
    QWidget* row = Row(this);
    GBClrsElement = Named(Group(row, "Element"), "GBClrsElement");
    ListBox1 = Named(Place(GBClrsElement, new QListWidget), "ListBox1");
    // The height allows one scheme item plus 40 px of room.
    ListBox1->setMinimumHeight(TSchemeComboBox::ItemHeight + 40);

    QWidget* schemeColumn = new QWidget;
    new QVBoxLayout(schemeColumn);
    Place(row, schemeColumn);
    CBClrScheme = Named(Place(schemeColumn, new TSchemeComboBox), "CBClrScheme");
    // There is one item per scheme, and its index is the scheme number that DrawSchemeItem and
    // OnSchemeChosen use.
    for (int scheme = 0; scheme < COLOR_SCHEME_COUNT; ++scheme)
        CBClrScheme->AddItem("scheme" + QString::number(scheme));
    ShowItem(CBClrScheme, 0);
    CBClrScheme->OnDrawItem = [this](QPainter* painter, int index, const QRect& rect, bool selected) {
        DrawSchemeItem(painter, index, rect, selected);
    };
    QWidget* buttons = Row(schemeColumn);
    BitBtnChangeClrs = Named(Place(buttons, new TBitBtn("Change")), "BitBtnChangeClrs");
    BitBtnApplyClrs = Named(Place(buttons, new TBitBtn("Apply")), "BitBtnApplyClrs");
    BitBtnSetDefClrs = Named(Place(buttons, new TBitBtn), "BitBtnSetDefClrs");
    BitBtnSetDefClrs->setIcon(DrawSettingsPicture(SettingsPicture::Colors));
    BitBtnSetPrnClrs = Named(Place(buttons, new TBitBtn), "BitBtnSetPrnClrs");
    BitBtnSetPrnClrs->setIcon(DrawSettingsPicture(SettingsPicture::Printer));

    // Row changes go through ElementChosen, which clamps the row and ignores a repeat of the
    // current element.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ElementChosen(); });
    CBClrScheme->OnChange = [this](QObject*) { Report("CBClrSchemeChange", OnSchemeChosen, CBClrScheme->ItemIndex()); };
    BitBtnChangeClrs->OnClick = [this](QObject*) { ChangeColourClicked(); };
    BitBtnApplyClrs->OnClick = [this](QObject*) { Report("BitBtnApplyClrsClick", OnApplyClicked); };
    BitBtnSetDefClrs->OnClick = [this](QObject*) { Report("BitBtnSetDefClrsClick", OnScreenColoursChosen); };
    BitBtnSetPrnClrs->OnClick = [this](QObject*) { Report("BitBtnSetPrnClrsClick", OnGreyColoursChosen); };
}

void ColorPage::Show(const MainWindowState& state)
{
    // The page keeps a snapshot of the table here, which later Show calls replace.
    Schemes_ = state.ColorSchemes;
    Scheme_ = state.SelectedColorScheme;
    ShowItem(CBClrScheme, Scheme_);
    ShowColourButton();
    // Repainting the list redraws every preview from the new table.
    CBClrScheme->update();
}

QSize ColorPage::SchemeListSize() const
{
    return CBClrScheme->size();
}

void ColorPage::FillElementList(int language)
{
    // The row is kept so that a language switch leaves the same element chosen. On the first fill
    // the row is -1, so row 0 is chosen instead.
    const int previous = ListBox1->currentRow();
    {
        // With signals blocked, clearing and refilling the list never reaches ElementChosen
        // halfway through. Element_ is therefore set explicitly after the block.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
        for (int element = 0; element < COLOR_ELEMENT_COUNT; ++element)
            ListBox1->addItem(QString::fromStdString(ColorElementName(element, language)));
        ListBox1->setCurrentRow(IsColorElement(previous) ? previous : 0);
    }
    Element_ = ListBox1->currentRow();
    ShowColourButton();
}

// Choosing an element is the page's own business: the change button shows its colour, and a
// channel's element gives the previews' curve its colour.
void ColorPage::ElementChosen()
{
    // A row of -1, as from an empty or cleared list, becomes element 0.
    const int element = std::clamp(ListBox1->currentRow(), 0, COLOR_ELEMENT_COUNT - 1);
    {
        const QSignalBlocker quiet(ListBox1);
        // The clamped row is written back with signals blocked, so the write does not re-enter
        // this method.
        ListBox1->setCurrentRow(element);
    }
    if (element == Element_)
        return;
    Element_ = element;
    ShowColourButton();
    // Only channel elements move the preview channel. CLR_CHANNEL0 itself gives channel 0, and
    // choosing a fixed element leaves the last channel in place.
    if (element >= CLR_CHANNEL0) {
        PreviewChannel_ = element - CLR_CHANNEL0;
        CBClrScheme->update();
    }
}

void ColorPage::ChangeColourClicked()
{
    // Both indexes come from state or the list, so an out-of-range value silently does nothing.
    if (!IsColorScheme(Scheme_) || !IsColorElement(Element_))
        return;
    COLORREF colour = Schemes_[Scheme_][Element_];
    // The dialog starts from the element's current colour. When it returns false, nothing is
    // reported.
    if (!ChooseColor(nullptr, colour))
        return;
    // The top byte is masked off, so only 0x00BBGGRR reaches the callback.
    Report("BitBtnChangeClrsClick", OnElementColourChosen, Element_, colour & 0x00FFFFFF);
}

void ColorPage::ShowColourButton()
{
    if (!IsColorScheme(Scheme_) || !IsColorElement(Element_))
        return;
    // The 16×14 glyph is drawn with dark top and left edges and light bottom and right edges,
    // which gives a sunken frame. Two overlapping rectangles then form a swatch with cut corners:
    // (4,3)-(10,10) is 7×8 and (3,4)-(11,9) is 9×6.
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
    const QColor colour = ToQColor(Schemes_[Scheme_][Element_]);
    painter.fillRect(QRect(QPoint(4, 3), QPoint(10, 10)), colour);
    painter.fillRect(QRect(QPoint(3, 4), QPoint(11, 9)), colour);
    painter.end();
    BitBtnChangeClrs->setIcon(glyph);
    BitBtnChangeClrs->setIconSize(glyph.size());
}

void ColorPage::DrawSchemeItem(QPainter* painter, int index, const QRect& rect, bool selected)
{
    // A null painter or a bad index draws nothing and reports nothing.
    if (!IsColorScheme(index) || !painter)
        return;
    const QString number = QString::number(index);
    const QFontMetrics metrics = painter->fontMetrics();
    const int w = metrics.horizontalAdvance(number);
    // The number label is 1.5 times as wide as the number's text. For an 8 px advance, the label
    // is 12 px wide and the text starts 2 px in.
    const QRect label(rect.left(), rect.top(), w * 3 / 2, rect.height());
    painter->fillRect(label, selected ? QApplication::palette().color(QPalette::Highlight) : ToQColor(kItemNumberBack));
    painter->setPen(ToQColor(kItemNumberText));
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->drawText(QPoint(rect.left() + w / 4, rect.top() + rect.height() / 5 + metrics.ascent()), number);
    // The preview gets what is left of the item rect to the right of the label.
    const QRect preview(label.right() + 1, rect.top(), rect.width() - label.width(), rect.height());
    Report("CBClrSchemeDrawItem", OnDrawPreview, painter, preview, index);
}

std::vector<ControlText> ColorPage::LanguageTexts()
{
    constexpr TextPart Hint = TextPart::Hint;
    return {
        {this, {"Colors", "Цвета"}, TextPart::PageCaption},
        {GBClrsElement, {"Element", "Элемент"}},
        {BitBtnChangeClrs, {"Change", "Изменить"}},
        {BitBtnApplyClrs, {"Apply", "Применить"}},
        {BitBtnSetDefClrs, {"Set default colors", "Установить цвета по умолчанию"}, Hint},
        {BitBtnSetPrnClrs, {"Set grayscale colors", "Установить чёрнобелые цвета"}, Hint},
    };
}

void ColorPage::SetLanguage(int language)
{
    // The element names are refilled first, because their language comes only from this call and
    // not from LanguageTexts.
    FillElementList(language);
    const ControlText hints[] = {
        {ListBox1,
         {"Colour element|The part of the plot whose colour is changed",
          "Элемент|Часть графика, цвет которой изменяется"},
         TextPart::Hint},
        {CBClrScheme,
         {"Colour scheme|The scheme edited here and applied to the plot",
          "Цветовая схема|Схема, которая изменяется здесь и применяется к графику"},
         TextPart::Hint},
        {BitBtnChangeClrs,
         {"Change colour|Choose a new colour for the element", "Изменить цвет|Выбрать новый цвет элемента"},
         TextPart::Hint},
        {BitBtnApplyClrs,
         {"Apply scheme|Draw the plot in the chosen scheme", "Применить схему|Рисовать график в выбранной схеме"},
         TextPart::Hint},
    };
    for (const ControlText& hint : hints)
        ApplyControlText(hint, language);
}
