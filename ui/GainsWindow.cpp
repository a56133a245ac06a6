/*
 * Builds a frameless pop-up that shows one row per board channel inside a scroll area, each row
 * being a label and a gain list drawn in green on grey. SetChannelCount grows or shrinks the rows,
 * tags each list with its channel and gives new lists the change handler. ShowRows hides the rows
 * outside a range and restacks the rest. PlaceAt then sizes the pop-up to at most eight rows and
 * puts it above or below its anchor. Every row has the size of row 0, which all size queries read.
 */
#include "ui/GainsWindow.h"

#include "engine/texts/LocalText.h"
#include "ui/QtText.h"
#include "ui/settings/ControlTag.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>

namespace {

// In the order of GainsText.
constexpr LocalText kTexts[] = {
    {"Channel ", "Канал "},
    {"Gain of channel ", "Коэффициент усиления канала "},
    {"Gain of each channel", "Коэффициенты усиления каналов"},
    {"Opens the gains of the channels in use, one list per channel",
     "Открывает коэффициенты усиления используемых каналов, по списку на канал"},
};

constexpr int kMaxShownRows = 8;   // more rows are reached by scrolling
constexpr int kScreenMargin = 12;  // room kept free at the screen's edge
constexpr int kBorder = 3;         // between the bevel and the rows
constexpr int kRowMargin = 4;
constexpr int kGainListWidth = 63;  // the narrowest gain list
const QColor kListBackground(0x50, 0x50, 0x50);
const QColor kListText(0x00, 0xFF, 0x00);

// Returns the available area of the screen that holds point. It falls back to the primary screen
// and, when there is no screen at all, to a fixed 1024 by 768 rectangle.
QRect ScreenArea(QPoint point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QString GainsWindowText(GainsText id, int language)
{
    return QText(kTexts[static_cast<int>(id)], language);
}

TFrameGains::TFrameGains(QWidget* owner) : QWidget(owner)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ComboBox1 = new TComboBox(this);
    ComboBox1->setMinimumContentsLength(4);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // All three background roles of the list become grey and all three text roles green, so every
    // part that the style paints from these roles gets the same colours.
    QPalette colours = ComboBox1->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        colours.setColor(role, kListBackground);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        colours.setColor(role, kListText);
    ComboBox1->setPalette(colours);

    // Wide enough for the longest label of either language.
    const QFontMetrics metrics(Label1->font());
    // The label width is the longer of the two languages' labels with '31' appended, which leaves
    // room for a two-digit channel number, plus kRowMargin. For example, a 150-pixel label gives
    // 154, and with a list hint of 70 the row is 4 + 154 + 70 + 1 = 229 pixels wide.
    int labelWidth = 0;
    for (int language : {0, 1})
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(GainsWindowText(GainsText::RowLabel, language) + "31"));
    labelWidth += kRowMargin;
    const QSize list = ComboBox1->sizeHint();
    const int listWidth = std::max(kGainListWidth, list.width());
    // The row is two pixels taller than the list, which sits at y 1, leaving one pixel above and
    // one below.
    const int height = list.height() + 2;
    setFixedSize(kRowMargin + labelWidth + listWidth + 1, height);
    Label1->setGeometry(kRowMargin, 0, labelWidth, height);
    ComboBox1->setGeometry(kRowMargin + labelWidth, 1, listWidth, list.height());
}

// Qt::Popup makes the window close when the user presses outside it.
TFormGains::TFormGains(QWidget* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName("GainsPopup");
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Made without a parent; setWidget hands it to the scroll area, which owns it from then on.
    rowArea_ = new QWidget;
    ScrollBox1->setWidget(rowArea_);
}

TFormGains::~TFormGains()
{
    // Nothing is told about a hide while the pop-up goes.
    OnHide = nullptr;
    // The rows are deleted here and the list is emptied, so no pointer left in rows_ outlives its
    // row.
    for (int i = 0; i < rows_.count; ++i)
        delete rows_[i];
    rows_.Truncate(0);
}

TFrameGains* TFormGains::Row(int index) const
{
    return index >= 0 && index < rows_.count ? rows_[index] : nullptr;
}

// Every row is built alike, so row 0 gives the height and width of all rows. Both are 0 when there
// are no rows, which PlaceAt treats as nothing to show.
int TFormGains::RowHeight() const
{
    return rows_.count > 0 ? rows_[0]->height() : 0;
}

int TFormGains::RowWidth() const
{
    return rows_.count > 0 ? rows_[0]->width() : 0;
}

void TFormGains::FitRowArea(int shownRows)
{
    // The scroll area then scrolls over exactly the shown rows; for example, 3 shown rows of 24
    // pixels make the area 72 high.
    rowArea_->resize(RowWidth(), shownRows * RowHeight());
}

void TFormGains::SetChannelCount(int n, const TNotifyEvent& change)
{
    // A negative count is taken as 0, which removes every row.
    n = std::max(n, 0);
    if (n < rows_.count) {
        for (int i = n; i < rows_.count; ++i)
            delete rows_[i];
        rows_.Truncate(n);
    } else {
        // New rows go below the old ones, at i times the row height. The tag lets one shared
        // handler tell which channel changed, and rows kept from before keep the handler they were
        // given.
        for (int i = rows_.count; i < n; ++i) {
            auto* row = new TFrameGains(rowArea_);
            row->move(0, i * row->height());
            row->show();
            SetControlTag(row->ComboBox1, i);
            row->ComboBox1->OnChange = change;
            rows_.Add(row);
            LabelRow(i);
        }
    }
    // The area is sized for all rows, whatever ShowRows hid earlier.
    FitRowArea(rows_.count);
}

void TFormGains::LabelRow(int index)
{
    const QString channel = QString::number(index);
    TFrameGains* row = rows_[index];
    row->Label1->setText(GainsWindowText(GainsText::RowLabel, language_) + channel);
    row->ComboBox1->setToolTip(GainsWindowText(GainsText::RowHint, language_) + channel);
}

void TFormGains::SetLanguage(int language)
{
    // Stored so that rows added later by SetChannelCount are labelled in this language too.
    language_ = language;
    for (int i = 0; i < rows_.count; ++i)
        LabelRow(i);
}

void TFormGains::ShowRows(int first, int count)
{
    // Computed in 64 bits so that first + count cannot overflow int: first 2147483647 with count 1
    // gives an end of 2147483648.
    const std::int64_t end = static_cast<std::int64_t>(first) + count;
    const int h = RowHeight();
    int shown = 0;
    // For example, with 8 rows, first 2 and count 3, rows 2, 3 and 4 move to y 0, h and 2h, the
    // rest are hidden, and the area becomes 3h high.
    for (int i = 0; i < rows_.count; ++i) {
        TFrameGains* row = rows_[i];
        if (i >= first && i < end) {
            row->move(0, shown++ * h);
            row->show();
        } else {
            row->hide();
        }
    }
    FitRowArea(shown);
}

int TFormGains::VisibleRowCount() const
{
    int visible = 0;
    // isHidden reflects each row's own hide by ShowRows, not whether the pop-up is on screen, so
    // the count is right even before the pop-up is shown.
    for (int i = 0; i < rows_.count; ++i)
        visible += rows_[i]->isHidden() ? 0 : 1;
    return visible;
}

bool TFormGains::PlaceAt(QPoint anchor, int anchorWidth, int anchorHeight)
{
    const int h = RowHeight();
    if (!Row(0) || h <= 0)
        return false;
    const int visible = VisibleRowCount();
    const QRect screen = ScreenArea(anchor);
    const int x = anchor.x() - screen.left();
    const int y = anchor.y() - screen.top();

    // The pop-up opens above when anchor.y() - anchorHeight exceeds two row heights, and below
    // otherwise.
    const bool above = y - anchorHeight > 2 * h;
    // Below the anchor the rows take the room down to the screen's bottom.
    const int room = above ? y - kScreenMargin : screen.height() - (y + anchorHeight) - kScreenMargin;
    // For example, with h 24, y 300, anchorHeight 30 and 10 visible rows: 270 > 48, so it opens
    // above. The room of 288 gives 12 rows, capped at 8, and a scroll bar is added since 8 < 10.
    // The list is then 192 high, the pop-up 198, and its top lands at 300 - 198 = 102.
    int rows = std::min({room / h, visible, kMaxShownRows});
    // Even with no room left, one row is shown whenever any row is visible; with none visible, the
    // pop-up is only its border.
    if (visible > 0)
        rows = std::max(rows, 1);
    const int listHeight = rows * h;
    const int scrollBar = rows < visible ? ScrollBox1->verticalScrollBar()->sizeHint().width() : 0;
    ScrollBox1->setGeometry(kBorder, kBorder, RowWidth() + scrollBar, listHeight);
    resize(ScrollBox1->width() + 2 * kBorder, listHeight + 2 * kBorder);
    Bevel1->setGeometry(rect());

    // If a row fits to the right of the anchor's corner, inside the margin, the pop-up starts
    // there. Otherwise it goes to the left, shifted by its own width plus the anchor's.
    const bool fitsRight = screen.width() - kScreenMargin > x + RowWidth();
    const int left = fitsRight ? x : x - width() - anchorWidth;
    const int top = above ? y - height() : y + anchorHeight;
    move(screen.left() + left, screen.top() + top);

    // anchor is the top-right corner, so the button's rectangle starts anchorWidth to its left;
    // mousePressEvent tests clicks against this rectangle.
    anchor_ = QRect(anchor.x() - anchorWidth, anchor.y(), anchorWidth, anchorHeight);
    // Cleared so that an outside click which closed an earlier showing does not keep suppressing
    // the replay of presses.
    setAttribute(Qt::WA_NoMouseReplay, false);
    show();
    raise();
    return true;
}

void TFormGains::FormHide()
{
    FireEvent(OnHide, this);
}

void TFormGains::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // OnHide fires after the base handling, for every hide, including the one Qt::Popup performs
    // on an outside press.
    FormHide();
}

void TFormGains::mousePressEvent(QMouseEvent* event)
{
    // A click elsewhere closes the pop-up and reaches what was clicked, except a click on
    // its own button: that one only closes it, instead of opening it again.
    if (!rect().contains(event->position().toPoint()) && anchor_.contains(event->globalPosition().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    // QWidget's default press handling closes a pop-up when the press lies outside it.
    QWidget::mousePressEvent(event);
}
