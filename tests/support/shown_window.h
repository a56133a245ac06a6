#pragma once
// Showing a window in a test as a person sees it: exposed, with what showing it posted (its
// layout, the windows placed beside it) handled.
#include "tests/support/event_loop.h"

#include <QWidget>
#include <QtWidgets/qtestsupport_widgets.h>

inline bool ShowAndSettle(QWidget& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window) && ProcessEventsPostedSoFar();
}
