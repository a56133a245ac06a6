#pragma once
// Hot plug as the window shows it: the hot-plug window's texts when the board goes away and when
// it is back, and the window shown modally from the event loop.
#include "engine/session/SessionView.h"

class QWidget;
class TFormHotPlug;

// The hot-plug window, made on first use as a child of owner.
TFormHotPlug* HotPlugWindowOf(QWidget& owner, int language);

class HotPlugNotices {
public:
    // language: the records' language, read at each notice.
    HotPlugNotices(QWidget& owner, const int& language);

    void Show(HotPlugNotice notice);
    // Shows the window modally unless it is up (or about to be).
    void ShowWindow();

private:
    QWidget& owner_;
    const int& language_;
    bool showing_ = false;  // shown modally, or about to be
};
