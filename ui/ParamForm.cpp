/*
 * Lays out a toolbar with the column list above a paint box and two scroll bars, and shows a
 * measurement picture in that box. ShowPicture and ShowMeasurements hand over a picture,
 * FormResize decides which bars are needed and sizes the box, and the box's paint draws the
 * picture moved by the bar values times kScrollStep pixels. A person's choice of columns goes out
 * through Report to OnColumnsChosen as a count from 1, while Show sets the list from ColumnCount
 * without reporting.
 */
#include "ui/ParamForm.h"

#include "engine/ConfigRanges.h"
#include "ui/InfoViewDrawing.h"
#include "ui/settings/PageEvents.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace {

// One step of a scroll bar moves the picture by this many pixels.
constexpr int kScrollStep = 10;
// The column list runs from 1 up to the largest count the configuration allows.
constexpr int kMaxColumns = key_range::ParamColumns.Max();
constexpr int kMinWidth = 120;

// Forwards painting to the form, so the form's PaintBox1Paint does all the drawing.
class ParamPaintBox : public QWidget {
public:
    explicit ParamPaintBox(TParamForm* form) : QWidget(form), form_(form) { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter canvas(this);
        form_->PaintBox1Paint(canvas);
    }

private:
    TParamForm* form_;
};

// Fits a scroll bar to a picture side: shown (at 0 when it was hidden) when the side does not
// fit the room, hidden otherwise.
void FitScrollBar(QScrollBar* bar, int pictureSide, int room)
{
    if (pictureSide <= room) {
        bar->hide();
        return;
    }
    // Example: a picture 300 wide in 250 pixels of room gives a range of 0 to 30 and a page of 25.
    bar->setRange(0, pictureSide / kScrollStep);
    bar->setPageStep(std::max(1, room / kScrollStep));
    // The value is reset only when the bar appears; a shown bar keeps its position.
    if (bar->isHidden()) {
        bar->setValue(0);
        bar->show();
    }
}

}  // namespace

TParamForm::TParamForm(QWidget* owner)
    : QDialog(owner,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint)
{
    setMinimumWidth(kMinWidth);
    ToolBar1 = new QWidget(this);
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(4, 2, 4, 2);
    LabelCols = new QLabel(ToolBar1);
    ComboBox1 = new TComboBox(ToolBar1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->OnChange = [this](QObject*) {
        // Item index 0 is reported as 1 column.
        Report("ParamColumnsChange", OnColumnsChosen, ComboBox1->ItemIndex() + 1);
    };
    LabelCols->setBuddy(ComboBox1);
    row->addWidget(LabelCols);
    row->addWidget(ComboBox1);
    row->addStretch();
    PaintBox1 = new ParamPaintBox(this);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar2 = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        bar->hide();
        // Every move of a bar repaints the picture.
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBarChange(); });
    }
    FillColumns(kMaxColumns);
    SetLanguage(0);
    resize(207, 200);
}

void TParamForm::FillColumns(int n)
{
    QStringList items;
    for (int i = 1; i <= n; ++i)
        items << QString::number(i);
    ComboBox1->SetItems(items);
    ComboBox1->SetItemIndex(0);
}

void TParamForm::Show(const MainWindowState& state)
{
    // Choosing in code fires nothing.
    ComboBox1->SetItemIndex(state.ColumnCount - 1);
}

void TParamForm::ShowMeasurements(const MainWindowState& state)
{
    // No ticked parameter box gives a null picture: the window shows none.
    ShowPicture(InfoViewPicture(state, state.ColumnCount));
}

void TParamForm::FormResize()
{
    // Scroll bar thickness comes from the style.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int top = ToolBar1->sizeHint().height();
    ToolBar1->setGeometry(0, 0, width(), top);
    const QSize room(width(), std::max(0, height() - top));
    bool across = false;
    bool down = false;
    if (!InfoBitmap.isNull()) {
        // A bar that is shown takes room from the other direction.
        for (int pass = 0; pass < 2; ++pass) {
            // Two passes because each bar can force the other. Example: room 200×150, bar 16,
            // picture 190×160. Pass 1 needs only the vertical bar; pass 2 sees 190 > 184 and needs
            // both.
            across = InfoBitmap.width() > room.width() - (down ? bar : 0);
            down = InfoBitmap.height() > room.height() - (across ? bar : 0);
        }
    }
    const QSize box(room.width() - (down ? bar : 0), room.height() - (across ? bar : 0));
    PaintBox1->setGeometry(0, top, box.width(), box.height());
    ScrollBar1->setGeometry(0, top + box.height(), box.width(), bar);
    ScrollBar2->setGeometry(box.width(), top, bar, box.height());
    // A side of 0 hides a bar that is not needed.
    FitScrollBar(ScrollBar1, across ? InfoBitmap.width() : 0, box.width());
    FitScrollBar(ScrollBar2, down ? InfoBitmap.height() : 0, box.height());
}

void TParamForm::SetLanguage(int language)
{
    // Values outside 0 to 2 change nothing.
    if (language < 0 || language > 2)
        return;
    for (const ControlText& text : LanguageTexts())
        ApplyControlText(text, language);
}

std::vector<ControlText> TParamForm::LanguageTexts()
{
    return {
        {this, {"Parameters", "Параметры"}},
        {LabelCols, {"Columns:", "Колонки:"}},
        {ComboBox1,
         {"Channel blocks in one row|How many channel blocks the window shows side by side",
          "Блоков каналов в ряду|Сколько блоков каналов окно показывает рядом"},
         TextPart::Hint},
        {PaintBox1, {"Measured parameters of the channels", "Измеренные параметры каналов"}, TextPart::ToolTip},
        {ScrollBar1, {"Scrolls the parameters", "Прокручивает параметры"}, TextPart::ToolTip},
        {ScrollBar2, {"Scrolls the parameters", "Прокручивает параметры"}, TextPart::ToolTip},
    };
}

void TParamForm::ShowPicture(QImage picture)
{
    // The picture is moved in, then the layout and the bars are fitted to it.
    InfoBitmap = std::move(picture);
    FormResize();
    PaintBox1->update();
}

void TParamForm::PaintBox1Paint(QPainter& canvas)
{
    // What the picture leaves uncovered shows the button face, as the picture's own ground.
    canvas.fillRect(PaintBox1->rect(), palette().color(QPalette::Button));
    if (InfoBitmap.isNull())
        return;
    // A hidden bar counts as 0 whatever value it keeps. Example: value 3 draws the picture 30
    // pixels to the left.
    const int x = !ScrollBar1->isHidden() ? -kScrollStep * ScrollBar1->value() : 0;
    const int y = !ScrollBar2->isHidden() ? -kScrollStep * ScrollBar2->value() : 0;
    canvas.drawImage(x, y, InfoBitmap);
}

void TParamForm::ScrollBarChange()
{
    PaintBox1->update();
}

void TParamForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The children are refitted after the base class handles the resize.
    FormResize();
}
