// The channel selector of the lower tool bar: a button showing the channel the channel
// tools edit, its menu of coloured channel items, and the gains pop-up rows.
#include "engine/Processing.h"
#include "ui/GainsWindow.h"
#include "ui/MainWindowForm.h"
#include "ui/toolbar/TriggerBar.h"

#include <QActionGroup>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int kGlyphSize = 16;

QColor ColorOf(COLORREF colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QIcon SwatchIcon(COLORREF colour)
{
    QPixmap swatch(kGlyphSize, kGlyphSize);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    TMainWindowForm::DrawColorBox(painter, QRect(QPoint(0, 2), QPoint(15, 13)), colour);
    return QIcon(swatch);
}

// A sync channel chosen with the channel tools. An extended board takes it as its sync
// source: one counting over all channels triggers on the first channel of its block only,
// another on the channel when it is one of its trigger inputs (a later item of the sync
// source list is the external input or "Master", not a channel). Other boards show that
// channel's prehistory.
void FollowSyncChannel(TMainWindowForm& f, int* slot)
{
    if (f.State.DeviceMode != 1) {
        f.State.Prehistory = f.State.ChannelPrehistory[std::clamp(*slot, 0, MAX_CHANNELS - 1)];
        return;
    }
    const bool firstOfBlock = (f.State.DeviceCaps & 0x08000000u) != 0;
    if (!firstOfBlock && (*slot < 0 || *slot >= f.State.SyncInputCount))
        return;
    const int source = firstOfBlock ? 0 : *slot;
    if (source != f.State.SyncSourceIndex)
        f.session().SyncSourceChosen(source);
    if (firstOfBlock)
        *slot = std::clamp(f.State.AppliedFirstChannel, 0, MAX_CHANNELS - 1);
}

}  // namespace

void TMainWindowForm::BindChannelSelector()
{
    PopupMenu3 = new QMenu(ToolButton8);
    ToolButton8->setMenu(PopupMenu3);
    ToolButton8->setPopupMode(QToolButton::MenuButtonPopup);
    connect(ToolButton8, &QToolButton::clicked, this, [this] { ToolButton8Click(ToolButton8); });
    BuildChannelMenu();

    PopupMenu4 = new QMenu(TBChanType);
    MI_CCTN = PopupMenu4->addAction("Choose channel to &syncronize");
    MI_CCTD = PopupMenu4->addAction("Choose channel to dr&ag");
    MI_CCTDD = PopupMenu4->addAction("Choose channel to &display data of");
    int tag = 0;
    for (QAction* item : {MI_CCTN, MI_CCTD, MI_CCTDD}) {
        item->setData(tag++);
        connect(item, &QAction::triggered, this, [this, item] { MI_CC_Click(item); });
    }
    TBChanType->setMenu(PopupMenu4);
    TBChanType->setPopupMode(QToolButton::MenuButtonPopup);
    connect(TBChanType, &QToolButton::clicked, this, [this] { TBChanTypeClick(TBChanType); });
    UpdateChannelGlyph();
}

void TMainWindowForm::BuildChannelMenu()
{
    auto* group = new QActionGroup(PopupMenu3);
    for (int i = 0; i < MAX_CHANNELS; ++i) {
        QAction* item = PopupMenu3->addAction(SwatchIcon(State.ChannelPalette[i]), QString::number(i));
        item->setData(i);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { ChannelMenuClick(item); });
    }
}

void TMainWindowForm::ShowChannelMenuItems(int first, int count)
{
    if (!PopupMenu3)
        return;
    const QList<QAction*> items = PopupMenu3->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setVisible(i >= first && i < first + count);
}

void TMainWindowForm::ShowGainRows(int first, int count)
{
    if (GainsPopup)
        GainsPopup->ShowRows(first, count);
}

void TMainWindowForm::RecolorChannelMenu()
{
    const QList<QAction*> items = PopupMenu3->actions();
    for (int i = 0; i < items.size() && i < MAX_CHANNELS; ++i)
        items[i]->setIcon(SwatchIcon(State.ChannelPalette[i]));
}

void TMainWindowForm::DrawColorBox(QPainter& canvas, const QRect& rect, COLORREF colour)
{
    const QPalette palette;
    canvas.fillRect(rect, palette.color(QPalette::Button));
    const QRectF ring = QRectF(rect).adjusted(1, 1, -1, -1);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(palette.color(QPalette::Shadow));
    canvas.drawArc(ring, 45 * 16, 180 * 16);
    canvas.setPen(palette.color(QPalette::Light));
    canvas.drawArc(ring, 225 * 16, 180 * 16);
    canvas.setPen(palette.color(QPalette::Window));
    canvas.setBrush(ColorOf(colour));
    canvas.drawEllipse(QRectF(rect).adjusted(2, 2, -2, -2));
}

void TMainWindowForm::DrawChannelGlyph(int channel)
{
    channel = std::clamp(channel, 0, MAX_CHANNELS - 1);
    QImage glyph(kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    DrawColorBox(painter, glyph.rect(), State.ChannelPalette[channel]);
    QFont font("Courier");
    font.setPixelSize(channel < 10 ? 12 : 10);
    painter.setFont(font);
    painter.setPen(ColorOf(ContrastTextColor(State.ChannelPalette[channel])));
    painter.drawText(glyph.rect(), Qt::AlignCenter | Qt::TextDontClip, QString::number(channel));
    painter.end();
    ChannelGlyph = glyph;
    ToolButton8->setIcon(QIcon(QPixmap::fromImage(glyph)));
    ToolButton8->setText(QString::number(channel));
}

int* TMainWindowForm::CurrentChannelSlot()
{
    if (State.ChannelToolType == 0)
        return &State.SyncChannel;
    if (State.ChannelToolType == 1)
        return &State.DragChannel;
    return &State.SelectedChannel;
}

void TMainWindowForm::UpdateChannelGlyph()
{
    DrawChannelGlyph(*CurrentChannelSlot());
}

void TMainWindowForm::ChannelMenuClick(QAction* item)
{
    const int last = State.AppliedFirstChannel + std::max(State.ChannelCount, 1) - 1;
    const int ch = std::clamp(item->data().toInt(), State.AppliedFirstChannel, last);
    int* slot = CurrentChannelSlot();
    *slot = ch;
    if (State.ChannelToolType == 0)
        FollowSyncChannel(*this, slot);
    DrawChannelGlyph(*slot);
    repaint();
}

void TMainWindowForm::ToolButton8Click(QObject*)
{
    int* slot = CurrentChannelSlot();
    *slot += 1;
    if (*slot >= State.AppliedFirstChannel + State.ChannelCount || *slot < State.AppliedFirstChannel)
        *slot = State.AppliedFirstChannel;
    *slot = std::clamp(*slot, 0, MAX_CHANNELS - 1);
    if (State.ChannelToolType == 0)
        FollowSyncChannel(*this, slot);
    DrawChannelGlyph(*slot);
    repaint();
}

void TMainWindowForm::TBChanTypeClick(QObject*)
{
    State.ChannelToolType = State.ChannelToolType >= 2 ? 0 : State.ChannelToolType + 1;
    TBChanTypeImage = State.ChannelToolType + 4;
    ShowChosenImages();
    UpdateChannelGlyph();
}

void TMainWindowForm::MI_CC_Click(QAction* item)
{
    State.ChannelToolType = std::clamp(item->data().toInt(), 0, 2);
    TBChanTypeImage = State.ChannelToolType + 4;
    ShowChosenImages();
    UpdateChannelGlyph();
}

void TMainWindowForm::ShowToolBarPictures()
{
    const std::pair<QAction*, int> items[] = {{MI_CCTN, 4}, {MI_CCTD, 5}, {MI_CCTDD, 6}};
    for (const auto& [item, index] : items)
        if (item)
            item->setIcon(TriggerBar::Image(index));
    ShowChosenImages();
}

void TMainWindowForm::ShowChosenImages()
{
    TBChanType->setIcon(TriggerBar::Image(TBChanTypeImage));
}
