#pragma once
// The device page connected to the session: a person's choice of a board, a resource, the test
// after set-up, the manual range or an item of the board's option menu goes to the session, and
// the page shows the records it leaves.
#include "engine/session/Session.h"
#include "ui/settings/DevicePage.h"

#include <string>

class BoardPagesControls {
public:
    BoardPagesControls(Session& session, DevicePage& device);

private:
    Session& session_;
    DevicePage& device_;
};
