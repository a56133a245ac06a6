#pragma once
// The device page: the board, its resources and test, the input range, and the board's option
// menu (the page's context menu).
#include "engine/Capabilities.h"
#include "engine/session/SessionView.h"
#include "engine/state/MainWindowState.h"
#include "ui/LanguageTexts.h"
#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class DevicePage : public QWidget {
    Q_OBJECT
public:
    explicit DevicePage(QWidget* parent = nullptr);

    // The usable boards of DeviceNames with DeviceIndex chosen, the chosen resources, the test
    // after set-up, the manual range switch, the range list of RangeList with ChosenRangeIndex
    // (or TypedRangeText while none is chosen) and the external clock, telling no callback.
    void Show(const MainWindowState& state);
    // The resource lists of the board; a list of interrupts is offered from two entries, one of
    // DMA channels from one. Cleared, the interrupt and DMA lists are not offered.
    void ShowResources(const BoardResources& resources);
    void ClearResources();
    // The test after set-up, offered only while no block is being read.
    void EnableTest(bool enabled);
    // The captions and hints the language switch writes.
    std::vector<ControlText> LanguageTexts();

    // A person's choice of a board in the list, of an entry in a resource list, of the test
    // after set-up, of the manual range switch, of a listed range; a range typed into the list
    // and the button (or Enter) that applies it; an item of the option menu, whose check mark
    // the click has inverted (items 1..4: slave/master base, first/second channel, master/slave
    // mode, internal/external clock).
    std::function<void(int index)> OnBoardChosen;
    std::function<void(BoardResource list, int index)> OnResourceChosen;
    std::function<void(bool test)> OnTestSwitched;
    std::function<void(bool manual)> OnManualRangeSwitched;
    std::function<void(int index)> OnRangeChosen;
    std::function<void(const std::string& text)> OnRangeTyped;
    std::function<void()> OnRangeApplied;
    std::function<void(int item, bool checked)> OnOptionChosen;

private:
    void BuildOptionMenu();
    void TakeTypedRanges();
    void ShowBoardList(const MainWindowState& state);
    void ShowRanges(const MainWindowState& state);

    QGroupBox* GroupBoxDevice;
    TComboBox* ComboBoxDevice;
    QGroupBox* GroupBoxAddress;
    TComboBox* ComboBoxBase;
    TCheckBox* CheckBoxTest;
    QGroupBox* GroupBoxIRQ;
    TComboBox* ComboBoxIRQ;
    QGroupBox* GroupBoxDRQ;
    TComboBox* ComboBoxDRQ;
    QGroupBox* GroupBoxSencivity;
    TComboBox* ComboBoxSencivity;
    TBitBtn* ButtonSetAxis;
    QLabel* LabelSencVlt;
    TCheckBox* CheckBox8;
    QMenu* PopupMenu1;
    QAction* PMUseSlaveBasMaster;
    QAction* PMUseFirstSecondchannel;
    QAction* PMUsemasterslavemode;
    QAction* PMUseinternalExternalclock;
};
