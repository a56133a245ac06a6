#pragma once
// The upper tool bar's view group: all channels, or the one channel the view shows. It shows
// the records and reports a person's choice.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"

#include <QObject>

#include <functional>
#include <vector>

class QToolBar;
class TComboBox;
class TGroupBox;

class ViewGroup : public QObject {
    Q_OBJECT
public:
    // The group is added to the bar, in its row.
    explicit ViewGroup(QToolBar& bar);

    // "all" in Language, then the ChannelListLength channels, at ViewChannel (empty without
    // channels); telling no callback.
    void Show(const MainWindowState& state);
    // The caption and the first item the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // The item a person chose: 0 all channels, else the channel + 1.
    std::function<void(int view)> OnViewChosen;

private:
    TGroupBox* GroupBoxFFT;
    TComboBox* ComboBoxView;
};
