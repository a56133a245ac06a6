/*
 * Runs OnClick on each click, with the button as sender, and gives each kind its picture from the
 * current style; switching to bkCustom clears the picture left by an earlier kind.
 */
#include "ui/controls/BitBtn.h"

#include <QStyle>

TBitBtn::TBitBtn(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { FireEvent(OnClick, this); });
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    kind_ = kind;
    switch (kind) {
    case bkOK: setIcon(style()->standardIcon(QStyle::SP_DialogOkButton)); break;
    case bkCancel: setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton)); break;
    case bkRetry: setIcon(style()->standardIcon(QStyle::SP_BrowserReload)); break;
    case bkCustom: setIcon(QIcon()); break;
    }
}
