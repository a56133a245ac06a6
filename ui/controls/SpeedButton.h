#pragma once
#include "ui/controls/ControlEvents.h"

#include <QToolButton>

// A button that may latch. GroupIndex 0: an ordinary push button. Otherwise a click
// puts it down and raises the buttons of the same parent with the same GroupIndex; a
// click on a down button raises it only when AllowAllUp. OnClick fires on every click,
// after Down has changed; setting Down in code fires nothing.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(const QString& caption = {}, QWidget* parent = nullptr);

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int group);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
    bool Down() const { return isChecked(); }
    void SetDown(bool down);

    TNotifyEvent OnClick;

protected:
    void nextCheckState() override;

private:
    void RaiseGroupSiblings();

    int groupIndex_ = 0;
    bool allowAllUp_ = false;
};
