#pragma once
// The scroll bar beside the plot: it moves the traces up and down, 1024 codes a step.
#include "engine/state/MainWindowState.h"

#include <QScrollBar>

#include <functional>

class OffsetScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit OffsetScrollBar(QWidget* parent = nullptr);

    // ScrollOffset, telling no callback; usable outside the spectrum.
    void Show(const MainWindowState& state);

    // The position a person scrolled to, in steps.
    std::function<void(int steps)> OnScrolled;
};
