#pragma once
#include <QGroupBox>
#include <QStringList>

// A group box that keeps room for the widest of the titles it may show, whichever it shows: a
// title that changes with a value (a block size) then never widens the group past the room its
// tool bar was measured with.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    void SetWidestTitles(const QStringList& titles);
    QSize minimumSizeHint() const override;

private:
    QStringList widestTitles_;
};
