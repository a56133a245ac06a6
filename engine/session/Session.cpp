// The session's construction and the timers it sets on its window.
#include "engine/session/Session.h"

Session::Session(SessionView& view) : view_(view)
{
}

bool Session::TimerSet(UINT_PTR id) const
{
    return id < 32 && (timers_ & (1u << id));
}

void Session::SetSessionTimer(UINT_PTR id, UINT ms)
{
    view_.SetTimer(id, ms);
    timers_ |= 1u << id;
}

// The window is told even of a timer the session did not set: a kill makes sure it is gone.
void Session::KillSessionTimer(UINT_PTR id)
{
    view_.KillTimer(id);
    timers_ &= ~(1u << id);
}
