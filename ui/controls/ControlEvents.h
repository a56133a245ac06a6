#pragma once
// Handlers of the control layer: the sender is the control that fired, or null when a
// handler is called directly.
#include <QObject>

#include <functional>

using TNotifyEvent = std::function<void(QObject* sender)>;

inline void FireEvent(const TNotifyEvent& event, QObject* sender)
{
    if (event)
        event(sender);
}
