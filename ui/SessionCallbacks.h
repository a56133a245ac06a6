#pragma once
// A view's callback that runs a session operation with the values the view reports, then shows
// the records as the operation left them.
#include "engine/session/Session.h"

#include <utility>

template <class Operation, class Show> auto ThenShow(Session& session, Operation operation, Show show)
{
    return [&session, operation, show = std::move(show)](auto... values) {
        (session.*operation)(values...);
        show();
    };
}
