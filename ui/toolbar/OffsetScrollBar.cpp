#include "ui/toolbar/OffsetScrollBar.h"

#include "ui/settings/PageEvents.h"

#include <QSignalBlocker>

namespace {

// The steps up and down from the middle, and the steps of a page.
constexpr int kScrollSteps = 128;
constexpr int kPageSteps = 16;
constexpr int kCodesPerStep = 1024;

}  // namespace

OffsetScrollBar::OffsetScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
{
    setObjectName("ScrollBar2");
    setRange(-kScrollSteps, kScrollSteps);
    setPageStep(kPageSteps);
    connect(this, &QScrollBar::valueChanged, this,
            [this](int steps) { Report("ScrollBar2Change", OnScrolled, steps); });
}

void OffsetScrollBar::Show(const MainWindowState& state)
{
    const QSignalBlocker quiet(this);
    setValue(state.ScrollOffset / kCodesPerStep);
    setEnabled(!state.SpectrumMode);
}
