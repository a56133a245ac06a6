/*
 * Declares a push button that keeps a kind, a caption held as the button's own text, and an
 * OnClick handler.
 */
#pragma once
#include "ui/controls/ControlEvents.h"

#include <QPushButton>

// bkCustom is the starting kind and brings no standard picture.
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkRetry };

// A push button whose kind chooses its picture.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(const QString& caption = {}, QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    TNotifyEvent OnClick;

private:
    // Remembered so that Kind reads back the last value given to SetKind.
    TBitBtnKind kind_ = bkCustom;
};
