#pragma once
// The per-channel gains pop-up: one row (a label and a gain list) per board channel, opened
// beside the tool bar's gains button of boards that set a gain for each channel.
#include "Classes/mlist.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ControlEvents.h"

#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QWidget>

// The texts of the gains window and of its tool-bar button.
enum class GainsText {
    RowLabel,  // followed by the channel number
    RowHint,   // followed by the channel number
    ButtonHint,
    ButtonStatusTip,
};

// 1 Russian, any other language English.
QString GainsWindowText(GainsText id, int language);

// One channel's row: its label and its gain list.
class TFrameGains : public QWidget {
    Q_OBJECT
public:
    explicit TFrameGains(QWidget* owner);

    QLabel* Label1;
    TComboBox* ComboBox1;  // Tag: the channel of the row
};

// A borderless pop-up that closes when the user clicks elsewhere; it owns its rows.
class TFormGains : public QWidget {
    Q_OBJECT
public:
    explicit TFormGains(QWidget* owner);
    ~TFormGains() override;

    // Rows 0 .. n - 1; new rows call change when the user picks a gain. An equal count
    // changes nothing.
    void SetChannelCount(int n, const TNotifyEvent& change);
    void SetLanguage(int language);
    // Rows first .. first + count - 1 stacked from the top and shown, the others hidden.
    void ShowRows(int first, int count);
    int VisibleRowCount() const;
    // Sizes and shows the pop-up beside an anchor whose top-right corner is the screen point
    // anchor; false when there is nothing to show.
    bool PlaceAt(QPoint anchor, int anchorWidth, int anchorHeight);
    void FormHide();

    int RowCount() const { return rows_.count; }
    TFrameGains* Row(int index) const;  // null outside the rows

    // Called with the pop-up as sender whenever it hides.
    TNotifyEvent OnHide;

    QFrame* Bevel1;
    QScrollArea* ScrollBox1;

protected:
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int RowHeight() const;
    int RowWidth() const;
    void LabelRow(int index);
    void FitRowArea(int shownRows);

    QWidget* rowArea_;
    QRect anchor_;  // screen rectangle of the button the pop-up belongs to
    int language_ = 0;
    MSimpleList<TFrameGains*> rows_;
};
