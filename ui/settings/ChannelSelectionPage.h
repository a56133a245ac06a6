#pragma once
// The channel-selection page: with channels grouped by the rate mode, one channel of each group
// is chosen.
#include "engine/state/Limits.h"
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/CheckBox.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class ChannelSelectionPage : public QWidget {
    Q_OBJECT
public:
    explicit ChannelSelectionPage(QWidget* parent = nullptr);

    // A box per channel, "ChannelSelectBox0" and on; may throw std::bad_alloc.
    void CreateBoxes();
    // ChannelSelected, telling no callback.
    void Show(const MainWindowState& state);
    // The first n boxes shown, the rest hidden.
    void ShowChannelCount(int n);
    std::vector<ControlText> LanguageTexts();

    // A person's click on a channel's box, with what the box then shows.
    std::function<void(int channel, bool ticked)> OnChannelClicked;

private:
    std::array<TCheckBox*, MAX_CHANNELS> ChannelSelectBoxes{};
};
