#pragma once
// The upper tool bar's channel group: the first and the last channel of the range read. It
// shows the records and reports a person's choice.
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"

#include <QObject>

#include <functional>
#include <vector>

class QToolBar;
class TComboBox;
class TGroupBox;

class ChannelGroup : public QObject {
    Q_OBJECT
public:
    // The group is added to the bar, in its row.
    explicit ChannelGroup(QToolBar& bar);

    // Both lists of ChannelListLength channels at FromChannel and ToChannel, telling no callback;
    // the first channel is chosen only where the board reads from any (no extended board).
    void Show(const MainWindowState& state);
    // The caption the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // The range a person chose: the first and the last channel as the lists show them.
    std::function<void(int from, int to)> OnRangeChosen;

private:
    TGroupBox* GroupBoxCh;
    TComboBox* ComboBoxCh;
    TComboBox* ComboBoxCh1;
};
