#pragma once
#include "ui/controls/ControlEvents.h"

#include <QSlider>

// OnChange fires on every change of Position, also when code sets it: a view shows a record's
// position with the slider's signals blocked (ui/controls/ShowRecord.h).
class TTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int min) { setMinimum(min); }
    void SetMax(int max) { setMaximum(max); }
    int Frequency() const { return tickInterval(); }
    void SetFrequency(int ticks) { setTickInterval(ticks); }

    TNotifyEvent OnChange;
};
